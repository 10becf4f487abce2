#include "app/mouse.h"

namespace {

PostWindowMessageSeam& post_seam() {
    static PostWindowMessageSeam seam;
    return seam;
}

struct ButtonMessages {
    unsigned down, up, double_click;
    int down_wparam, up_wparam;
};

// Wheel and context-menu messages carry the point moved by this much.
const unsigned kScreenShift = 383 * 65536 + 585;

}  // namespace

void SetPostWindowMessageSeam(PostWindowMessageSeam seam) { post_seam() = std::move(seam); }

void PostWindowMessage(HWND window, unsigned message, int wparam, int lparam) {
    if (post_seam()) {
        post_seam()(window, message, wparam, lparam);
        return;
    }
    PostMessageA(window, message, static_cast<WPARAM>(static_cast<unsigned>(wparam)), static_cast<LPARAM>(lparam));
}

void PostMouseAction(HWND window, std::optional<int> x, std::optional<int> y, int button, int action) {
    if (!window) window = GetDesktopWindow();
    // Packed as a mouse message's lParam; wraps like the 32-bit sum it is.
    unsigned packed = static_cast<unsigned>(x.value_or(2)) + static_cast<unsigned>(y.value_or(2)) * 65536u;
    int point = static_cast<int>(packed);
    int shifted = static_cast<int>(packed + kScreenShift);
    if (button == 4 || button == 5) {
        int delta = button == 4 ? 120 : -120;
        int wparam = static_cast<int>((static_cast<unsigned>(delta) << 16) | 0x0010u);
        PostWindowMessage(window, WM_MOUSEWHEEL, wparam, shifted);
        return;
    }
    PostWindowMessage(window, WM_MOUSEMOVE, 2, point);
    ButtonMessages b;
    switch (button) {
    case 0:
    case 1: b = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, 1, 0}; break;
    case 2: b = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, 2, 2}; break;
    case 3: b = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, 0x10, 0}; break;
    default: return;
    }
    switch (action) {
    case 0:
    case 1:
        PostWindowMessage(window, b.down, b.down_wparam, point);
        PostWindowMessage(window, b.up, b.up_wparam, point);
        break;
    case 2:
        PostWindowMessage(window, b.down, b.down_wparam, point);
        PostWindowMessage(window, b.up, b.up_wparam, point);
        PostWindowMessage(window, b.double_click, 0, point);
        break;
    case 3: PostWindowMessage(window, b.down, b.down_wparam, point); break;
    case 4: PostWindowMessage(window, b.up, b.up_wparam, point); break;
    default: break;
    }
    if (button == 2) PostWindowMessage(window, WM_CONTEXTMENU, 132782, shifted);
}
