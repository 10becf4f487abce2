#include "app/pump.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/handle.h"
#include "platform/window.h"

std::int64_t DelayDueTime(std::optional<int> interval, std::optional<std::int64_t> unit) {
    std::int64_t u = unit.value_or(0);
    double count = interval.value_or(0);
    double multiplier;
    switch (u) {
    case 0: multiplier = 1; break;
    case 1: multiplier = 1000; break;
    case 2: multiplier = 60000; break;
    case 3: multiplier = 3600000; break;
    default: multiplier = static_cast<double>(u); break;
    }
    if (!interval && u == 0) count = multiplier = 18000000;
    double due = std::trunc(count * multiplier * -10000.0);
    // Out of range would be undefined as an integer: hold it at the limits.
    const double two_to_63 = 9223372036854775808.0;
    if (due < -two_to_63) return std::numeric_limits<std::int64_t>::min();
    if (due >= two_to_63) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(due);
}

namespace {

DelayTimerSeam g_timer_seam = nullptr;

// The wait of DelayWithEvents when there is no timer: against the tick
// count, in waits that wake for messages. Returning at once would make a
// caller that waits in steps (the stop-window thread) spin.
void WaitWithoutTimer(std::int64_t due) {
    // A due time from 0 on is an absolute one, long past.
    if (due >= 0) return;
    ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(-(due / 10000));
    bool pumping = true;
    for (;;) {
        ULONGLONG now = GetTickCount64();
        if (now >= end) return;
        DWORD step = static_cast<DWORD>(std::min<ULONGLONG>(end - now, 0x7FFFFFFF));
        if (!pumping) {
            Sleep(step);
            continue;
        }
        DWORD r = MsgWaitForMultipleObjects(0, nullptr, FALSE, step, 0xFF);
        if (r == WAIT_OBJECT_0) pumping = process_events();
        else if (r == WAIT_FAILED) Sleep(step);
    }
}

}  // namespace

void set_delay_timer_seam(DelayTimerSeam seam) { g_timer_seam = seam; }

bool DelayWithEvents(std::optional<int> interval, std::optional<std::int64_t> unit) {
    LARGE_INTEGER due;
    due.QuadPart = DelayDueTime(interval, unit);
    KernelHandle owned(g_timer_seam ? g_timer_seam() : CreateWaitableTimerA(nullptr, FALSE, nullptr));
    HANDLE timer = owned.get();
    if (!timer) {
        WaitWithoutTimer(due.QuadPart);
        return true;
    }
    SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE);
    // After a WM_QUIT (posted again for the message loop) only the timer is
    // waited on, else the pending quit would wake the wait at once, again
    // and again.
    bool pumping = true;
    for (;;) {
        DWORD r = pumping ? MsgWaitForMultipleObjects(1, &timer, FALSE, INFINITE, 0xFF)
                          : WaitForSingleObject(timer, INFINITE);
        if (r == WAIT_OBJECT_0 || r == WAIT_FAILED) break;
        pumping = process_events();
    }
    return true;
}

void DrainMessages() { process_events(); }

void ProcessEventsIfInput() {
    if (GetInputState()) process_events();
}

namespace {

DWORD g_last_pump = 0;
DWORD g_last_input_check = 0;

}  // namespace

bool PumpWhileBusy() {
    DWORD now = GetTickCount();
    // Everything, input or not, now and then: messages other threads send
    // (the system's, another program asking whether the window answers)
    // wait for this thread, and a run of workbooks without hits may see no
    // input for a long time.
    if (now - g_last_pump >= kPumpIntervalMs) {
        g_last_pump = g_last_input_check = now;
        process_events();
        return true;
    }
    if (now - g_last_input_check < kInputCheckMs) return false;
    g_last_input_check = now;
    if (!GetInputState()) return false;
    process_events();
    return true;
}
