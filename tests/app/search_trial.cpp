// Many searches in a row in one started program, as a user makes them:
// real clicks on "开始搜索" and, in every third search, on the stop button.
// Prints one line per search (how it ended, or that the program went, in what time, whether the stop
// window lay above the main window) and a summary. Driven by
// scripts/search-trial.sh; not part of the test suite (slow on an emulated
// 32-bit Wine).
// usage: search_trial program folder searches
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/text.h"
#include "platform/window.h"
#include "tests/support/desktop_input.h"
#include "tests/support/program_runner.h"

namespace {

const char kHitText[] = "寻找目标";
const char kAbsentText[] = "无此文字";
// A search that has not ended by then counts as frozen.
const DWORD kFreezeMs = 120000;

void SetText(HWND box, const Text& text) {
    std::wstring wide = ansi_to_wide(text);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), SMTO_NORMAL, 30000, &result);
}

bool Ended(const Text& status) { return status == "搜索完成！" || status == "搜索停止！"; }

struct Tally {
    int done = 0, stopped = 0, frozen = 0, gone = 0, above = 0, under = 0, unseen = 0, starts = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: search_trial program folder searches\n");
        return 2;
    }
    const Text program = argv[1], folder = argv[2];
    const int searches = std::atoi(argv[3]);
    Tally t;
    RunningProgram* running = nullptr;
    HWND main = nullptr, status = nullptr, button = nullptr, search_box = nullptr;
    DWORD process = 0;
    for (int i = 1; i <= searches; ++i) {
        if (!running) {
            running = new RunningProgram;
            DWORD started = GetTickCount();
            main = running->start(program) ? running->main_window(300000) : nullptr;
            if (!main) {
                std::printf("program did not start\n");
                return 1;
            }
            ++t.starts;
            std::printf("start %d: main window after %lu ms\n", t.starts, GetTickCount() - started);
            GetWindowThreadProcessId(main, &process);
            SetText(Child(main, "Edit", 0), folder);
            search_box = Child(main, "Edit", 1);
            button = Child(main, "Button", 1);
            status = Child(main, "Static", 0);
        }
        bool with_hits = i % 2 == 1, stop_press = i % 3 == 0;
        SetText(search_box, with_hits ? kHitText : kAbsentText);
        SetText(status, "");  // the previous end is no end of this one
        DWORD start = GetTickCount();
        ClickAt(Center(button));
        HWND stop = nullptr;
        WaitFor([&] { return (stop = StopWindowOf(process)) != nullptr || Ended(TextOf(status)); }, 30000);
        // Its place once its thread has had a moment to raise it.
        const char* place = "unseen";
        if (stop) {
            bool above = WaitFor([&] { return !IsWindow(stop) || Above(stop, main); }, 1000);
            if (IsWindow(stop)) place = above ? "above" : "UNDER";
        }
        if (stop_press && stop && IsWindow(stop)) {
            Sleep(200);
            if (IsWindow(stop)) ClickAt(Center(FindWindowExA(stop, nullptr, "Button", nullptr)));
        }
        bool gone = false;
        bool ended = WaitFor(
            [&] {
                gone = running->wait_for_exit(0) != RunningProgram::kNoExit;
                return gone || Ended(TextOf(status));
            },
            kFreezeMs);
        Text end = gone ? Text() : TextOf(status);
        std::printf("search %2d (%s%s): %s after %lu ms, stop window %s\n", i, with_hits ? "hits" : "no hits",
                    stop_press ? ", stop pressed" : "",
                    gone    ? "PROGRAM GONE"
                    : ended ? (end == "搜索停止！" ? "stopped" : "done")
                            : "FROZEN",
                    GetTickCount() - start, place);
        std::fflush(stdout);
        if (place[0] == 'a') ++t.above;
        else if (place[0] == 'U') ++t.under;
        else ++t.unseen;
        if (gone) {
            ++t.gone;
            delete running;
            running = nullptr;
        } else if (!ended) {
            ++t.frozen;
            std::printf("frozen: process %lu, status \"%s\"\n", process, end.c_str());
            if (const char* hold = std::getenv("TRIAL_HOLD")) {
                std::printf("held %s s for a look (winedbg)\n", hold);
                std::fflush(stdout);
                Sleep(std::atoi(hold) * 1000);
            }
            delete running;  // terminates it; the next search starts it again
            running = nullptr;
        } else if (end == "搜索停止！") {
            ++t.stopped;
        } else {
            ++t.done;
        }
    }
    if (running) {
        running->close(60000);
        delete running;
    }
    std::printf(
        "summary: %d searches, %d done, %d stopped, %d frozen, %d program gone; stop window above %d, under %d, unseen "
        "%d; "
        "%d program starts\n",
        searches, t.done, t.stopped, t.frozen, t.gone, t.above, t.under, t.unseen, t.starts);
    return t.frozen || t.gone ? 1 : 0;
}
