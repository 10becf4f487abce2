// Small window toolkit: a window whose messages go to a C++ object, plain
// operations on window handles, and message processing.
//
// The windows are Unicode windows, so that typed text reaches them whatever
// the keyboard layout (an ANSI window gets characters converted by the
// layout's code page: "?" for Chinese under a Western layout). The program
// keeps its texts in the ANSI code page: the text operations here convert.
#pragma once
#include <windows.h>

#include <string>

#include "platform/text.h"

// Between the ANSI code page and UTF-16.
std::wstring ansi_to_wide(const Text& text);
Text wide_to_ansi(const wchar_t* text, int length);

// Base of the program's own windows. The object must outlive its window and
// be destroyed on the thread that created the window.
class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return hwnd_; }

protected:
    // Registers class_name on first use (one class per window kind).
    bool create_window(const char* class_name, const char* title, DWORD style, DWORD ex_style, int x, int y, int width,
                       int height, HWND parent);
    // Messages not handled here go to DefWindowProcW.
    virtual LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    HWND hwnd_ = nullptr;
};

// A child control of a standard class ("EDIT", "BUTTON", "STATIC") with the
// dialog font; a Unicode window.
HWND create_control(HWND parent, const char* class_name, const char* text, DWORD style, int id, int x, int y, int width,
                    int height);

// Shows a created window (non-modal: returns at once); false without one.
bool load_window(HWND window);
bool is_component_created(HWND window);
// Asks the window to close; safe from any thread (the window goes on its own
// thread).
void destroy_component(HWND window);

Text window_text(HWND window);
void set_window_text(HWND window, const Text& text);
// Outer size of a window or control.
int window_width(HWND window);
int window_height(HWND window);
void set_window_size(HWND window, int width, int height);
// Position of a control in its parent's client area (a top-level window's on
// the screen).
POINT window_position(HWND window);
void set_window_enabled(HWND window, bool enabled);
bool window_enabled(HWND window);

// Processes every message waiting for the calling thread. A WM_QUIT met on
// the way is posted again and ends the processing, so the message loop still
// sees it; the result is false then.
bool process_events();
