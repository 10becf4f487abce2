// Waiting and message processing that keep a thread's windows answering.
#pragma once
#include <cstdint>
#include <optional>

// Waits interval x multiplier milliseconds while processing the calling
// thread's messages; always true. Unit 0 (or omitted) milliseconds, 1
// seconds, 2 minutes, 3 hours, any other value is the multiplier itself.
bool DelayWithEvents(std::optional<int> interval = std::nullopt, std::optional<std::int64_t> unit = std::nullopt);
// Seam: how DelayWithEvents makes its timer (CreateWaitableTimerA when
// empty); tests make it fail. A wait without a timer still takes its time.
using DelayTimerSeam = void* (*)();
void set_delay_timer_seam(DelayTimerSeam seam);
// The waitable-timer due time of that wait: relative, in 100 ns units.
std::int64_t DelayDueTime(std::optional<int> interval, std::optional<std::int64_t> unit);

// Removes, translates and dispatches every waiting message of the thread.
void DrainMessages();
// Processes waiting messages only when mouse or keyboard input is waiting.
void ProcessEventsIfInput();

// For the UI thread's long work (a search), called often: processes every
// waiting message when the last time is kPumpIntervalMs ago, whatever the
// input, and in between waiting input every kInputCheckMs. Only the clock
// is read otherwise (asking for waiting input costs tens of microseconds
// under Wine, more than reading a cell). Whether it processed messages.
const unsigned kPumpIntervalMs = 50;
const unsigned kInputCheckMs = 10;
bool PumpWhileBusy();
