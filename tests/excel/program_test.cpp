// cellhound_com.exe itself, driven through its windows from outside as a
// user would: a whole search, and closing the program in the middle of one.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/excel/edition_fixture.h"
#include "tests/support/program_runner.h"

namespace excel {

namespace {

// cellhound_com.exe with the controls a user types into and reads.
struct Program : RunningProgram {
    HWND main = nullptr;
    HWND folder_box = nullptr, search_box = nullptr, search_button = nullptr, status = nullptr;

    bool start() {
        if (!RunningProgram::start(COM_PROGRAM)) return false;
        main = main_window();
        if (!main) return false;
        folder_box = FindWindowExA(main, nullptr, "Edit", nullptr);
        search_box = FindWindowExA(main, folder_box, "Edit", nullptr);
        search_button = FindWindowExA(main, nullptr, "Button", "开始搜索");
        status = FindWindowExA(main, nullptr, "Static", nullptr);
        return folder_box && search_box && search_button && status;
    }

    void search(const Text& folder, const Text& what) {
        SendMessageA(folder_box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
        SendMessageA(search_box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(what.c_str()));
        PostMessageA(search_button, BM_CLICK, 0, 0);
    }

    Text status_text() {
        char text[256] = "";
        DWORD_PTR result = 0;
        SendMessageTimeoutA(status, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 1000,
                            &result);
        return text;
    }
};

class ProgramTest : public EditionTest {};

TEST_F(ProgramTest, SearchesAFolderTree) {
    Program program;
    ASSERT_TRUE(program.start());
    program.search(Tree("nested"), "目标");
    EXPECT_TRUE(PumpUntil([&] { return program.status_text() == "搜索完成！"; }, 20000)) << program.status_text();
    PostMessageA(program.main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.wait_for_exit(), 0u);
    // The three workbooks outside ".hidden", each closed; Excel quit, then
    // let go of at exit with nothing left open or referenced.
    std::vector<Text> journal = Journal();
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "start");
    EXPECT_EQ(journal[1], "security 3");
    EXPECT_EQ(JournalLines("open ").size(), 3u);
    EXPECT_EQ(JournalLines("close ").size(), 3u);
    EXPECT_EQ(std::vector<Text>(journal.end() - 2, journal.end()), std::vector<Text>({"quit", "release visible=0"}));
}

TEST_F(ProgramTest, ClosingDuringASearchEndsTheProgramAndExcel) {
    Program program;
    ASSERT_TRUE(program.start());
    program.search(Tree("many"), "目标");
    // The close arrives when the program next processes messages: after
    // big.xls, before the subfolder.
    ASSERT_TRUE(PumpUntil([&] { return !JournalLines("open ").empty(); }, 20000));
    PostMessageA(program.main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.wait_for_exit(), 0u);
    std::vector<Text> journal = Journal();
    EXPECT_EQ(JournalLines("open "), std::vector<Text>({"open " + Tree("many") + "big.xls"}));
    EXPECT_EQ(JournalLines("quit").size(), 1u);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "release visible=0");
}

}  // namespace

}  // namespace excel
