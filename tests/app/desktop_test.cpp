// Both programs used as a user does, with real mouse input (SendInput)
// during long searches of a flat folder without hits: the stop window stays
// above the main window, every press of its button stops the search, and
// the main window answers all the time.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/text.h"
#include "platform/window.h"
#include "tests/support/desktop_input.h"
#include "tests/support/program_runner.h"
#include "tests/support/test_support.h"

namespace {

struct Edition {
    const char* name;
    const char* program;
};

const Edition kEditions[] = {
    {"cellhound_com", COM_PROGRAM},
    {"cellhound_xl", XL_PROGRAM},
};

const char kFlatFolder[] = FLAT_FOLDER "\\";
// In none of the flat folder's workbooks.
const char kAbsentText[] = "无此文字";

// Generous for a loaded machine; the bounds the user feels are asserted apart.
const DWORD kLongWait = 30000;
const DWORD kStopBound = 1000;
const double kAnswerBoundMs = 200;
// Of the samples 50 ms apart in the second after a click into the grid.
const int kUnderSamples = 3;

double NowMs() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// One program with its main window, a folder and a text typed in.
class Desktop {
public:
    explicit Desktop(const Edition& edition) {
        if (!program_.start(edition.program)) return;
        main_ = program_.main_window();
        if (!main_) return;
        GetWindowThreadProcessId(main_, &process_);
        folder_box_ = Child(main_, "Edit", 0);
        search_box_ = Child(main_, "Edit", 1);
        search_button_ = Child(main_, "Button", 1);
        status_ = Child(main_, "Static", 0);
        grid_ = Child(main_, "CellhoundGrid", 0);
        SetText(folder_box_, kFlatFolder);
        SetText(search_box_, kAbsentText);
    }
    ~Desktop() {
        if (main_) program_.close(kLongWait);
    }

    bool ready() const { return main_ && folder_box_ && search_box_ && search_button_ && status_ && grid_; }
    HWND main() const { return main_; }
    HWND grid() const { return grid_; }

    HWND stop_window() const { return StopWindowOf(process_); }

    // A real click on "开始搜索"; the stop window once it is up, else null.
    // The click goes once the texts are in their boxes and the button is what
    // lies under its middle (a click meeting neither starts no search).
    HWND start_search() {
        POINT middle = Center(search_button_);
        bool ready =
            WaitFor([&] { return BoxText(search_box_) == kAbsentText && WindowFromPoint(middle) == search_button_; },
                    kLongWait);
        EXPECT_TRUE(ready) << "the search button was not ready for the click; at its middle "
                           << DescribeWindow(WindowFromPoint(middle)) << seen();
        EXPECT_TRUE(ClickAt(middle)) << "pointer not at the click" << seen();
        HWND stop = nullptr;
        WaitFor([&] { return (stop = stop_window()) != nullptr && TextOf(status_) == "搜索中..."; }, kLongWait);
        return stop;
    }
    Text status() const { return TextOf(status_); }
    // For a failure message: what the program showed.
    Text seen() const {
        DWORD code = 0;
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_);
        bool running = process && GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
        if (process) CloseHandle(process);
        return "\nstatus \"" + status() + "\", folder \"" + BoxText(folder_box_) + "\", text \"" +
               BoxText(search_box_) + "\", program " + (running ? "running" : "ended") + "\n" + DescribePointer() +
               "\nits windows:" + WindowsOf(process_);
    }
    bool searching() const { return status() == "搜索中..."; }
    // Waits for the end of the search; its status text.
    Text end_status() const {
        WaitFor([&] { return !searching(); }, kLongWait * 4);
        return TextOf(status_);
    }

    // How long a message sent to the window waits for its answer, ms.
    static double answer_ms(HWND window) {
        double start = NowMs();
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kLongWait, &result);
        return NowMs() - start;
    }

private:
    // An edit box keeps its text to itself: asked for, with a bound, as the
    // program may be busy.
    static Text BoxText(HWND box) {
        wchar_t buffer[256] = L"";
        DWORD_PTR length = 0;
        SendMessageTimeoutW(box, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, 2000, &length);
        return wide_to_ansi(buffer, static_cast<int>(length));
    }
    void SetText(HWND box, const Text& text) {
        std::wstring wide = ansi_to_wide(text);
        DWORD_PTR result = 0;
        SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), SMTO_NORMAL, kLongWait,
                            &result);
    }

    RunningProgram program_;
    HWND main_ = nullptr;
    DWORD process_ = 0;
    HWND folder_box_ = nullptr, search_box_ = nullptr, search_button_ = nullptr, status_ = nullptr, grid_ = nullptr;
};

// A real click on the stop button: the stop window must go within the bound
// (the flag is seen within one 100 ms step of its thread), then the search
// ends as stopped.
void PressStop(Desktop& d, HWND stop) {
    HWND button = FindWindowExA(stop, nullptr, "Button", nullptr);
    ASSERT_TRUE(button) << d.seen();
    ASSERT_TRUE(d.searching()) << "the search ended before the stop press: the flat folder is too small" << d.seen();
    double start = NowMs();
    EXPECT_TRUE(ClickAt(Center(button))) << "pointer not at the click" << d.seen();
    bool gone = WaitFor([&] { return !IsWindow(stop); }, kLongWait);
    double took = NowMs() - start;
    EXPECT_TRUE(gone) << d.seen();
    EXPECT_LT(took, kStopBound) << "the stop press took effect only after " << took << " ms" << d.seen();
    EXPECT_EQ(d.end_status(), "搜索停止！") << d.seen();
}

class DesktopTest : public testing::TestWithParam<Edition> {};

TEST_P(DesktopTest, StopWindowStaysAboveTheMainWindowThroughClicksAndSearches) {
    Desktop d(GetParam());
    ASSERT_TRUE(d.ready());
    for (int search = 1; search <= 3; ++search) {
        SCOPED_TRACE(search);
        HWND stop = d.start_search();
        ASSERT_TRUE(stop) << "no stop window came" << d.seen();
        // Above it in every search of the session, not only the first.
        EXPECT_TRUE(WaitFor([&] { return Above(stop, d.main()); }, 1000))
            << "stop window under the main window" << d.seen();
        // A click into the results grid activates the main window.
        RECT grid;
        GetWindowRect(d.grid(), &grid);
        EXPECT_TRUE(ClickAt({grid.left + 100, grid.top + 100})) << "pointer not at the click";
        int under = 0, samples = 0;
        for (DWORD start = GetTickCount(); GetTickCount() - start < 1000 && d.searching(); Sleep(50)) {
            ++samples;
            if (IsWindow(stop) && !Above(stop, d.main())) ++under;
        }
        // A moment under it, until the stop window's thread raises it again
        // (within one of its 100 ms steps), is no lost button.
        EXPECT_LE(under, kUnderSamples) << under << " of " << samples << " samples" << d.seen();
        PressStop(d, stop);
    }
}

TEST_P(DesktopTest, MainWindowAnswersThroughoutASearchWithoutHits) {
    Desktop d(GetParam());
    ASSERT_TRUE(d.ready());
    HWND stop = d.start_search();
    ASSERT_TRUE(stop) << "no stop window came" << d.seen();
    // Each wait counts beyond that of the stop window, whose thread waits
    // for messages, asked right before: what the machine's load adds to
    // every answer is no wait of the search's making.
    std::vector<double> waits;
    double worst_stop = 0;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 2000 && d.searching(); Sleep(50)) {
        double stop_wait = Desktop::answer_ms(stop);
        worst_stop = std::max(worst_stop, stop_wait);
        waits.push_back(Desktop::answer_ms(d.main()) - stop_wait);
    }
    ASSERT_FALSE(waits.empty());
    double worst = *std::max_element(waits.begin(), waits.end());
    EXPECT_LE(worst, kAnswerBoundMs) << "over " << waits.size() << " messages; the stop window's longest wait "
                                     << worst_stop << " ms" << d.seen();
    PressStop(d, stop);
}

INSTANTIATE_TEST_SUITE_P(Editions, DesktopTest, testing::ValuesIn(kEditions),
                         [](const testing::TestParamInfo<Edition>& info) { return std::string(info.param.name); });

}  // namespace
