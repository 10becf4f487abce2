// Both programs, started for real from one folder, share the settings file.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/window.h"
#include "tests/support/program_runner.h"
#include "tests/support/test_support.h"

namespace {

// Pairs the file name each copy gets in the temporary folder with the path of the built program it
// is copied from.
struct Program {
    const char* name;
    const char* built;
};

const Program kPrograms[] = {
    {"cellhound_com.exe", COM_PROGRAM},
    {"cellhound_xl.exe", XL_PROGRAM},
};

// Starts the program, reads its folder box, closes it; the exit code.
DWORD RunAndReadFolderBox(const Text& exe, Text& folder_box) {
    RunningProgram program;
    // When a step fails, the box is never read and the caller gets that step's marker code instead
    // of an exit code.
    if (!program.start(exe)) return RunningProgram::kNotStarted;
    HWND main = program.main_window();
    if (!main) return RunningProgram::kNoExit;
    // The first Edit child is taken as the folder box; WM_GETTEXT cuts text that is longer than
    // the 1024-byte buffer.
    HWND box = FindWindowExA(main, nullptr, "Edit", nullptr);
    char text[1024] = "";
    SendMessageA(box, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    folder_box = text;
    return program.close();
}

// With no slash or backslash, find_last_of gives npos and the whole path is returned.
Text Folder(const Text& path) { return path.substr(0, path.find_last_of("\\/")); }

TEST(Programs, TheBuildPutsBothInOneFolder) { EXPECT_EQ(Folder(COM_PROGRAM), Folder(XL_PROGRAM)); }

TEST(Programs, BothEditionsStartAndReadOneSettingsFile) {
    TempDir dir;
    for (const Program& p : kPrograms) ASSERT_TRUE(CopyFileA(p.built, (dir / p.name).c_str(), FALSE)) << p.name;

    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.name);
        Text box;
        // With no settings file, each program shows its own folder with a trailing backslash.
        EXPECT_EQ(RunAndReadFolderBox(dir / p.name, box), 0u);
        EXPECT_EQ(box, dir.path() + "\\");
    }
    // Written only after both programs have run once, so both then showing this value proves they
    // read the same file.
    ASSERT_TRUE(write_ini(dir / "配置.ini", "目录", "目录", "D:\\共享\\报表\\"));
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.name);
        Text box;
        EXPECT_EQ(RunAndReadFolderBox(dir / p.name, box), 0u);
        EXPECT_EQ(box, "D:\\共享\\报表\\");
    }
}

}  // namespace
