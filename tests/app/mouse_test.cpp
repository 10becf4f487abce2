/*
 * Checks which window messages PostMouseAction posts for each button and action by installing a
 * seam that records every post instead of sending it. Record installs the seam, runs one action,
 * removes the seam and returns the recorded messages along with the window they went to. The table
 * test drives every case at client point 10, 20 and compares the whole sequence, so both the order
 * and the count of messages matter. The last test omits the window and the point.
 */
#include "app/mouse.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Message {
    unsigned message;
    int wparam, lparam;
    bool operator==(const Message& o) const { return message == o.message && wparam == o.wparam && lparam == o.lparam; }
};

// The seam lambda captures out and target by reference, so it is removed before out is returned.
std::vector<Message> Record(HWND window, std::optional<int> x, std::optional<int> y, int button, int action,
                            HWND* target = nullptr) {
    std::vector<Message> out;
    SetPostWindowMessageSeam([&](HWND w, unsigned m, int wp, int lp) {
        if (target) *target = w;
        out.push_back({m, wp, lp});
    });
    PostMouseAction(window, x, y, button, action);
    // Clearing the seam keeps later calls from recording into a vector that no longer exists.
    SetPostWindowMessageSeam(nullptr);
    return out;
}

TEST(PostMouseAction, MessageTable) {
    const int p = 10 + 20 * 65536;        // client point 10, 20
    // Worked through, x goes from 10 to 595 and y from 20 to 403.
    const int s = p + 383 * 65536 + 585;  // the same moved for wheel and context menu
    const Message move{WM_MOUSEMOVE, 2, p};
    using V = std::vector<Message>;
    struct Case {
        int button, action;
        // In the wheel cases, 120 in the high word of wparam is one notch forward, while 0xFF88
        // there is -120 as a signed 16-bit value.
        V expected;
    } cases[] = {
        {0, 0, V{move, {WM_LBUTTONDOWN, 1, p}, {WM_LBUTTONUP, 0, p}}},
        {1, 1, V{move, {WM_LBUTTONDOWN, 1, p}, {WM_LBUTTONUP, 0, p}}},
        {1, 2, V{move, {WM_LBUTTONDOWN, 1, p}, {WM_LBUTTONUP, 0, p}, {WM_LBUTTONDBLCLK, 0, p}}},
        {1, 3, V{move, {WM_LBUTTONDOWN, 1, p}}},
        {1, 4, V{move, {WM_LBUTTONUP, 0, p}}},
        {2, 1, V{move, {WM_RBUTTONDOWN, 2, p}, {WM_RBUTTONUP, 2, p}, {WM_CONTEXTMENU, 132782, s}}},
        {2, 2,
         V{move, {WM_RBUTTONDOWN, 2, p}, {WM_RBUTTONUP, 2, p}, {WM_RBUTTONDBLCLK, 0, p}, {WM_CONTEXTMENU, 132782, s}}},
        {2, 3, V{move, {WM_RBUTTONDOWN, 2, p}, {WM_CONTEXTMENU, 132782, s}}},
        {2, 4, V{move, {WM_RBUTTONUP, 2, p}, {WM_CONTEXTMENU, 132782, s}}},
        {2, 9, V{move, {WM_CONTEXTMENU, 132782, s}}},
        {3, 0, V{move, {WM_MBUTTONDOWN, 0x10, p}, {WM_MBUTTONUP, 0, p}}},
        {3, 2, V{move, {WM_MBUTTONDOWN, 0x10, p}, {WM_MBUTTONUP, 0, p}, {WM_MBUTTONDBLCLK, 0, p}}},
        {3, 3, V{move, {WM_MBUTTONDOWN, 0x10, p}}},
        {3, 4, V{move, {WM_MBUTTONUP, 0, p}}},
        {1, 7, V{move}},
        {6, 1, V{move}},
        {-1, 1, V{move}},
        {4, 1, V{{WM_MOUSEWHEEL, 120 * 65536 + 0x10, s}}},
        {5, 3, V{{WM_MOUSEWHEEL, static_cast<int>(0xFF880010u), s}}},
    };
    HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " action " << c.action);
        HWND target = nullptr;
        // Unknown actions such as 7, and buttons such as 6 or -1, post only the move.
        EXPECT_EQ(Record(window, 10, 20, c.button, c.action, &target), c.expected);
        EXPECT_EQ(target, window);
    }
}

TEST(PostMouseAction, DefaultsToPoint2x2AndTheDesktop) {
    HWND target = nullptr;
    std::vector<Message> got = Record(nullptr, std::nullopt, std::nullopt, 1, 4, &target);
    // 0x20002 packs x = 2 in the low word and y = 2 in the high word.
    EXPECT_EQ(got, (std::vector<Message>{{WM_MOUSEMOVE, 2, 0x20002}, {WM_LBUTTONUP, 0, 0x20002}}));
    // A null window is replaced by the desktop window.
    EXPECT_EQ(target, GetDesktopWindow());
}

}  // namespace
