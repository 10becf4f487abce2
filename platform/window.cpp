/*
 * Converts texts between the ANSI code page and UTF-16, and ties each Window object to its Unicode
 * window. create_window registers the class once and passes the object's address as the creation
 * parameter. WindowProc stores that address in the window's user data at WM_NCCREATE, sends every
 * later message to handle_message, and detaches the object at WM_NCDESTROY. The free functions act
 * on plain handles, and their text goes through the two converters.
 */
#include "platform/window.h"

#include <vector>

std::wstring ansi_to_wide(const Text& text) {
    if (text.empty()) return std::wstring();
    // The first call, with no buffer, asks for the length; the second fills it. A failed first
    // call gives 0, and so an empty string.
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

Text wide_to_ansi(const wchar_t* text, int length) {
    if (!text || length <= 0) return Text();
    int n = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    Text ansi(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, text, length, &ansi[0], n, nullptr, nullptr);
    return ansi;
}

Window::~Window() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool Window::create_window(const char* class_name, const char* title, DWORD style, DWORD ex_style, int x, int y,
                           int width, int height, HWND parent) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    std::wstring klass = ansi_to_wide(class_name);
    WNDCLASSW existing;
    // Only the first window of a kind registers the class; later ones reuse it with WindowProc
    // already set.
    if (!GetClassInfoW(instance, klass.c_str(), &existing)) {
        WNDCLASSW wc = {};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // A system colour index plus one is the Win32 form for a class background brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = klass.c_str();
        if (!RegisterClassW(&wc)) return false;
    }
    // Passing this as the creation parameter is how WindowProc finds the object at WM_NCCREATE.
    return CreateWindowExW(ex_style, klass.c_str(), ansi_to_wide(title).c_str(), style, x, y, width, height, parent,
                           nullptr, instance, this) != nullptr;
}

LRESULT Window::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* self;
    // Messages sent before WM_NCCREATE find no pointer in the user data yet and go to
    // DefWindowProcW below.
    if (message == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
    LRESULT result = self->handle_message(message, wparam, lparam);
    // WM_NCDESTROY is the window's last message. Clearing both sides stops later lookups from
    // reaching the object, and stops the destructor from destroying a window that is already gone.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

HWND create_control(HWND parent, const char* class_name, const char* text, DWORD style, int id, int x, int y, int width,
                    int height) {
    // Edit controls get the sunken client edge; other classes get none.
    DWORD ex_style = lstrcmpiA(class_name, "EDIT") == 0 ? WS_EX_CLIENTEDGE : 0;
    HWND control = CreateWindowExW(
        ex_style, ansi_to_wide(class_name).c_str(), ansi_to_wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, x, y,
        width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // An lparam of 0 sets the font without redrawing the control.
    if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    return control;
}

bool load_window(HWND window) {
    if (!window) return false;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return true;
}

bool is_component_created(HWND window) { return window && IsWindow(window); }

void destroy_component(HWND window) {
    if (window) PostMessageA(window, WM_CLOSE, 0, 0);
}

Text window_text(HWND window) {
    int n = GetWindowTextLengthW(window);
    if (n <= 0) return Text();
    // One extra element holds the terminating null; the count returned excludes it.
    std::vector<wchar_t> buffer(static_cast<size_t>(n) + 1);
    int got = GetWindowTextW(window, buffer.data(), n + 1);
    return wide_to_ansi(buffer.data(), got);
}

void set_window_text(HWND window, const Text& text) { SetWindowTextW(window, ansi_to_wide(text).c_str()); }

int window_width(HWND window) {
    RECT r;
    return GetWindowRect(window, &r) ? r.right - r.left : 0;
}

int window_height(HWND window) {
    RECT r;
    return GetWindowRect(window, &r) ? r.bottom - r.top : 0;
}

void set_window_size(HWND window, int width, int height) {
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

POINT window_position(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    POINT p = {r.left, r.top};
    // Only child windows convert to the parent's client area. A top-level window that has an owner
    // also gets a handle from GetParent, but keeps screen coordinates.
    HWND parent = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
    if (parent) ScreenToClient(parent, &p);
    return p;
}

void set_window_enabled(HWND window, bool enabled) { EnableWindow(window, enabled ? TRUE : FALSE); }

bool window_enabled(HWND window) { return IsWindowEnabled(window) != FALSE; }

bool process_events() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Posting WM_QUIT again leaves it in the queue for the caller's message loop, with the
            // same exit code.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}
