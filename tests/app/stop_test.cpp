// The stop window on its own thread, as a search runs it.
#include "app/stop.h"

#include <gtest/gtest.h>

#include "app/mouse.h"
#include "app/pump.h"
#include "tests/support/test_support.h"

namespace {

struct Started {
    DWORD id = 0;
    HANDLE thread = nullptr;
    HWND window = nullptr;
};

// What a search does first: clear the flag, start the thread.
Started StartSearchThread() {
    Started s;
    StopFlag = 0;
    s.id = StartStopWindowThread(nullptr);
    s.thread = OpenThread(SYNCHRONIZE, FALSE, s.id);
    PumpUntil([&] { return (s.window = StopWindowHandle()) != nullptr && IsWindowVisible(s.window); });
    return s;
}

// Whether the window is gone within ms milliseconds.
bool GoneWithin(HWND window, DWORD ms) {
    return PumpUntil([&] { return !IsWindow(window); }, ms);
}

class StopWindowTest : public testing::Test {
protected:
    void TearDown() override { StopFlag = 1; }
};

TEST_F(StopWindowTest, StopButtonSetsTheFlagAndTheWindowGoes) {
    Started s = StartSearchThread();
    ASSERT_TRUE(s.window);
    ASSERT_TRUE(s.thread);
    EXPECT_EQ(GetWindowThreadProcessId(s.window, nullptr), s.id);
    EXPECT_NE(s.id, GetCurrentThreadId());
    EXPECT_TRUE(IsWindowVisible(s.window));
    EXPECT_EQ(window_text(s.window), "");
    EXPECT_EQ(window_position(s.window).x, 50);
    EXPECT_EQ(window_position(s.window).y, 50);
    EXPECT_EQ(window_width(s.window), 369);
    EXPECT_EQ(window_height(s.window), 115);
    HWND button = FindWindowExA(s.window, nullptr, "Button", nullptr);
    ASSERT_TRUE(button);
    EXPECT_EQ(window_text(button), "点击停止搜索");
    EXPECT_EQ(window_position(button).x, 40);
    EXPECT_EQ(window_position(button).y, 24);
    EXPECT_EQ(window_width(button), 296);
    EXPECT_EQ(window_height(button), 64);

    // The thread keeps its window while the flag stays 0.
    DelayWithEvents(250);
    EXPECT_TRUE(IsWindow(s.window));
    EXPECT_EQ(StopFlag, 0);

    PostMouseAction(button, 20, 20, 1, 1);
    EXPECT_TRUE(PumpUntil([] { return StopFlag == 1; }, 1000));
    EXPECT_TRUE(GoneWithin(s.window, 300));
    EXPECT_EQ(WaitForSingleObject(s.thread, 1000), WAIT_OBJECT_0);
    EXPECT_EQ(StopWindowHandle(), nullptr);
    CloseHandle(s.thread);
}

TEST_F(StopWindowTest, EndOfSearchClosesItAndTheNextSearchShowsItAgain) {
    for (int search = 1; search <= 2; ++search) {
        SCOPED_TRACE(search);
        Started s = StartSearchThread();
        ASSERT_TRUE(s.window);
        EXPECT_TRUE(IsWindowVisible(s.window));
        // The end of a search: flag first, then a close request from this
        // (the UI) thread to the window on the stop-window thread.
        StopFlag = 1;
        ASSERT_TRUE(is_component_created(StopWindowHandle()));
        destroy_component(StopWindowHandle());
        EXPECT_TRUE(GoneWithin(s.window, 300));
        EXPECT_EQ(WaitForSingleObject(s.thread, 1000), WAIT_OBJECT_0);
        CloseHandle(s.thread);
    }
}

TEST_F(StopWindowTest, ThreadEndsWithTheFlagAloneTakingItsWindow) {
    Started s = StartSearchThread();
    ASSERT_TRUE(s.window);
    StopFlag = 1;
    EXPECT_TRUE(GoneWithin(s.window, 300));
    EXPECT_EQ(WaitForSingleObject(s.thread, 1000), WAIT_OBJECT_0);
    CloseHandle(s.thread);
}

// The programs wait for stop-window threads before they exit: one still
// running then can hang the exit.
TEST_F(StopWindowTest, WaitForTheThreadsTellsWhetherAllEnded) {
    ASSERT_TRUE(WaitForStopWindowThreads(2000));  // earlier tests' threads
    EXPECT_TRUE(WaitForStopWindowThreads(0));

    Started s = StartSearchThread();
    ASSERT_TRUE(s.window);
    EXPECT_FALSE(WaitForStopWindowThreads(300));  // its search still runs
    StopFlag = 1;
    EXPECT_TRUE(WaitForStopWindowThreads(2000));
    EXPECT_FALSE(IsWindow(s.window));
    EXPECT_EQ(WaitForSingleObject(s.thread, 1000), WAIT_OBJECT_0);
    CloseHandle(s.thread);
}

}  // namespace
