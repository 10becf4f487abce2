#include "platform/window.h"

#include <vector>

Window::~Window() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool Window::create_window(const char* class_name, const char* title, DWORD style, DWORD ex_style, int x,
                           int y, int width, int height, HWND parent) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA existing;
    if (!GetClassInfoA(instance, class_name, &existing)) {
        WNDCLASSA wc = {};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = class_name;
        if (!RegisterClassA(&wc)) return false;
    }
    return CreateWindowExA(ex_style, class_name, title, style, x, y, width, height, parent, nullptr, instance,
                           this) != nullptr;
}

LRESULT Window::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd_, message, wparam, lparam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* self;
    if (message == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcA(hwnd, message, wparam, lparam);
    LRESULT result = self->handle_message(message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

HWND create_control(HWND parent, const char* class_name, const char* text, DWORD style, int id, int x,
                    int y, int width, int height) {
    DWORD ex_style = lstrcmpiA(class_name, "EDIT") == 0 ? WS_EX_CLIENTEDGE : 0;
    HWND control = CreateWindowExA(ex_style, class_name, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                   height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleA(nullptr), nullptr);
    if (control) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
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
    int n = GetWindowTextLengthA(window);
    if (n <= 0) return Text();
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    int got = GetWindowTextA(window, buffer.data(), n + 1);
    return Text(buffer.data(), got > 0 ? static_cast<size_t>(got) : 0);
}

void set_window_text(HWND window, const Text& text) { SetWindowTextA(window, text.c_str()); }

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
    HWND parent = (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
    if (parent) ScreenToClient(parent, &p);
    return p;
}

void set_window_enabled(HWND window, bool enabled) { EnableWindow(window, enabled ? TRUE : FALSE); }

bool window_enabled(HWND window) { return IsWindowEnabled(window) != FALSE; }

bool process_events() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}
