// The Excel edition in this process: its main window with the edition's
// hooks, GlobalExcel, the stand-in Excel (registered in the prefix) writing
// its journal, and the message box seam answering for the user.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/main_window.h"
#include "app/stop.h"
#include "excel/excel_app.h"
#include "excel/edition.h"
#include "platform/automation.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "tests/support/test_support.h"

namespace excel {

// A folder of the trees make_search_trees.py wrote, with a trailing "\".
inline Text Tree(const Text& name) {
    Text root = SEARCH_TREES;
    for (char& c : root)
        if (c == '/') c = '\\';
    return root + "\\" + name + "\\";
}

// UTF-8 (the journal) to GBK (the test's own literals).
inline Text FromUtf8(const std::string& utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], n);
    int m = WideCharToMultiByte(936, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    Text text(m, '\0');
    WideCharToMultiByte(936, 0, wide.data(), n, &text[0], m, nullptr, nullptr);
    return text;
}

struct Asked {
    Text text;
    unsigned flags;
    Text caption;
};

class EditionTest : public testing::Test {
protected:
    void SetUp() override {
        journal_path_ = journal_dir_ / "journal.txt";
        SetEnvironmentVariableA("CELLHOUND_EXCEL_JOURNAL", journal_path_.c_str());
        set_message_box_seam([this](const Text& text, unsigned flags, const Text& caption) {
            asked.push_back({text, flags, caption});
            return answer;
        });
        CreateGlobalExcel();
        window_.reset(new MainWindow(ExcelEditionHooks()));
        ASSERT_TRUE(window_->load());
        process_events();
    }

    void TearDown() override {
        EXPECT_TRUE(StopWindowGoes());
        window_.reset();
        DropQuit();
        if (GlobalExcel) DestroyGlobalExcel();
        set_message_box_seam(nullptr);
        set_object_source_seam(nullptr);
        SetEnvironmentVariableA("CELLHOUND_EXCEL_JOURNAL", nullptr);
    }

    // A destroyed main window asks the loop to quit; the tests have no loop.
    static void DropQuit() {
        MSG m;
        while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // After a search: the stop window is gone and stays gone. A quick search
    // can end before its thread has made the window; the thread then makes
    // it, sees the search ended and takes it along within one 100 ms wait.
    static bool StopWindowGoes() {
        DWORD start = GetTickCount();
        return PumpUntil([start] { return StopWindowHandle() == nullptr && GetTickCount() - start > 300; }, 3000);
    }

    MainWindow& main() { return *window_; }
    Grid& grid() { return window_->高级表格1; }
    Text status() { return window_text(window_->标签1); }

    // Clicks "开始搜索" with these texts in the folder and search boxes; the
    // search runs inside the click.
    void Search(const Text& folder, const Text& what) {
        set_window_text(window_->编辑框1, folder);
        set_window_text(window_->编辑框2, what);
        SendMessageA(window_->按钮1, BM_CLICK, 0, 0);
    }

    // Columns 0 .. column_count - 1 of a grid row, trailing empty cells left off.
    std::vector<Text> Row(int r) {
        std::vector<Text> cells;
        for (int c = 0; c < grid().column_count(); ++c) cells.push_back(grid().text(r, c));
        while (!cells.empty() && cells.back().empty()) cells.pop_back();
        return cells;
    }
    std::vector<std::vector<Text>> GridRows() {
        std::vector<std::vector<Text>> rows;
        for (int r = 1; r < grid().row_count(); ++r) rows.push_back(Row(r));
        return rows;
    }

    // The journal's lines in GBK, fields separated by blanks, without the
    // Application's number (it counts on over the whole test program).
    std::vector<Text> Journal() {
        std::vector<Text> lines;
        Text all = FromUtf8(ReadBytes(journal_path_));
        size_t start = 0;
        for (size_t end; (end = all.find('\n', start)) != Text::npos; start = end + 1) {
            Text line = all.substr(start, end - start);
            line.erase(0, line.find('\t') + 1);
            for (char& c : line)
                if (c == '\t') c = ' ';
            lines.push_back(line);
        }
        return lines;
    }
    void ClearJournal() { DeleteFileA(journal_path_.c_str()); }
    // The journal's lines that begin with this text.
    std::vector<Text> JournalLines(const Text& prefix) {
        std::vector<Text> found;
        for (const Text& line : Journal())
            if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
        return found;
    }

    MessageAnswer answer = kAnswerYes;
    std::vector<Asked> asked;

private:
    TempDir journal_dir_;
    Text journal_path_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace excel
