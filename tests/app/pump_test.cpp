#include "app/pump.h"

#include <gtest/gtest.h>

#include "app/stop.h"
#include "tests/support/test_support.h"

namespace {

TEST(DelayWithEvents, DueTimeUnits) {
    struct Case {
        std::optional<int> interval;
        std::optional<std::int64_t> unit;
        std::int64_t due;
    } cases[] = {
        {100, std::nullopt, -1000000},
        {100, 0, -1000000},
        {2, 1, -20000000},
        {3, 2, -1800000000},
        {1, 3, -36000000000},
        {5, 7, -350000},
        {5, -1, 50000},
        {0, std::nullopt, 0},
        // Nothing given: 18,000,000 times 18,000,000 ms.
        {std::nullopt, std::nullopt, -3240000000000000000},
        {std::nullopt, 0, -3240000000000000000},
        {std::nullopt, 1, 0},
        // Beyond the 64-bit range: held at the limit.
        {2000000000, 2000000000, std::numeric_limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval.value_or(-999) << " unit " << c.unit.value_or(-999));
        EXPECT_EQ(DelayDueTime(c.interval, c.unit), c.due);
    }
}

void* NoTimer() { return nullptr; }

// A window timer's one tick, counted. The system makes the tick 30 ms into
// the wait however late this process's threads get the processor, where a
// thread of the test that slept 30 ms and then posted could come after the
// wait's end on a busy machine.
int g_ticks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    ++g_ticks;
}

TEST(DelayWithEvents, WaitsAndHandlesMessagesMeanwhile) {
    // Without a timer the wait takes its time all the same: the stop-window
    // thread waits in 100 ms steps and would spin otherwise.
    struct Case {
        int interval;
        std::optional<std::int64_t> unit;
        bool timer_fails;
        DWORD low, high;
    } cases[] = {
        {100, std::nullopt, false, 90, 1000},
        {2, 1, false, 1950, 3500},
        {100, std::nullopt, true, 90, 1000},
        {1, 1, true, 950, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << (c.timer_fails ? " without timer" : ""));
        set_delay_timer_seam(c.timer_fails ? NoTimer : nullptr);
        g_ticks = 0;
        ASSERT_NE(SetTimer(nullptr, 0, 30, CountTick), 0u);
        DWORD start = GetTickCount();
        EXPECT_TRUE(DelayWithEvents(c.interval, c.unit));
        DWORD took = GetTickCount() - start;
        EXPECT_GE(took, c.low);
        EXPECT_LE(took, c.high);
        EXPECT_EQ(g_ticks, 1);
    }
    set_delay_timer_seam(nullptr);
}

TEST(ProcessEventsIfInput, DispatchesNothingWithoutInput) {
    MessageCounter counter;
    counter.post();
    ProcessEventsIfInput();
    EXPECT_EQ(counter.count(), 0);
    DrainMessages();
    EXPECT_EQ(counter.count(), 1);
}

// Busy work that calls it often processes a waiting message within one
// interval although no input waits: every call that left it waiting began
// less than an interval after the post. (Checked per call: a busy machine
// may keep this thread from running for longer than an interval.)
TEST(PumpWhileBusy, ProcessesMessagesInTimeWithoutInput) {
    MessageCounter counter;
    counter.post();
    DWORD start = GetTickCount();
    DWORD last_call_left_waiting = 0;
    int calls = 0;
    while (counter.count() == 0 && GetTickCount() - start < 20000) {
        DWORD called = GetTickCount() - start;
        PumpWhileBusy();
        ++calls;
        if (counter.count() == 0) last_call_left_waiting = called;
    }
    EXPECT_EQ(counter.count(), 1) << "after " << calls << " calls";
    EXPECT_LT(last_call_left_waiting, kPumpIntervalMs) << "ms after the post, a call left it waiting";
}

// A WM_QUIT met by a pump goes back to the queue for the message loop.
TEST(Pumps, KeepWmQuitForTheMessageLoop) {
    for (bool timer_fails : {false, true}) {
        SCOPED_TRACE(timer_fails ? "without timer" : "with timer");
        set_delay_timer_seam(timer_fails ? NoTimer : nullptr);
        MessageCounter counter;
        counter.post();
        PostQuitMessage(7);
        DrainMessages();
        EXPECT_EQ(counter.count(), 1);
        MSG m;
        ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));

        DWORD start = GetTickCount();
        DelayWithEvents(60);
        EXPECT_GE(GetTickCount() - start, 50u);
        ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
        EXPECT_EQ(m.wParam, 7u);
    }
    set_delay_timer_seam(nullptr);
}

int g_args[5];
void Record5(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d, std::intptr_t e) {
    std::intptr_t all[5] = {a, b, c, d, e};
    for (int i = 0; i < 5; ++i) g_args[i] = static_cast<int>(all[i]);
}

TEST(CallByAddress, PassesFiveValuesOmittedOnesZero) {
    CallByAddress(reinterpret_cast<std::intptr_t>(&Record5), 4, 5, 6);
    EXPECT_EQ(g_args[0], 4);
    EXPECT_EQ(g_args[2], 6);
    EXPECT_EQ(g_args[3], 0);
    EXPECT_EQ(g_args[4], 0);
    int x = 0;
    EXPECT_EQ(AddressOf(x), reinterpret_cast<std::intptr_t>(&x));
}

}  // namespace
