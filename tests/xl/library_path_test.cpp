// Runs from a folder without "libxl.dll": one found only through the
// system's DLL search must not be used; a copy of it in the folder of the
// library must find that one.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/files.h"
#include "tests/support/program_runner.h"
#include "tests/xl/fatal_trap.h"
#include "xl/libxl_wrapper.h"

using namespace xl;

namespace {

std::string ParentOfProgramDirectory() {
    Text dir = run_directory();
    return text_left(dir, find_text_reverse(dir, "\\") - 1);
}

TEST(LibraryPathTest, LibraryOutsideTheProgramDirectoryIsNotLoaded) {
    // The parent folder holds a "libxl.dll" that the system's search finds.
    std::string elsewhere = ParentOfProgramDirectory();
    ASSERT_TRUE(SetDllDirectoryA(elsewhere.c_str()));
    ASSERT_TRUE(SetCurrentDirectoryA(elsewhere.c_str()));
    HMODULE found = LoadLibraryA("libxl.dll");
    ASSERT_NE(found, nullptr) << "test set-up: the search path should find the fake";
    FreeLibrary(found);

    FatalTrap trap;
    LibXlWrapper wrapper;
    try {
        wrapper.book_sheet_count(reinterpret_cast<XlHandle>(7));
        FAIL() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, MissingExportText("libxl.dll", "xlBookSheetCountA"));
    }
}

// Set for the copy that the next test starts.
const char kChild[] = "CELLHOUND_LIBRARY_PATH_CHILD";

// "誠" ends in the byte of "\": a program whose name holds it must still find
// the library beside it.
TEST(LibraryPathTest, LibraryBesideAProgramWhoseNameEndsInTheBackslashByteIsLoaded) {
    if (GetEnvironmentVariableA(kChild, nullptr, 0) != 0) GTEST_SKIP() << "in the copy";
    // The fake "libxl.dll" is in the parent folder.
    Text copy = ParentOfProgramDirectory() + "\\library_path_誠.exe";
    ASSERT_EQ(text_right(copy, 5), Text("\x5C.exe"));
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    ASSERT_TRUE(CopyFileA(self, copy.c_str(), FALSE));
    SetEnvironmentVariableA(kChild, "1");
    DWORD code = RunToEnd(copy, "--gtest_filter=LibraryPathTest.Child*");
    SetEnvironmentVariableA(kChild, nullptr);
    DeleteFileA(copy.c_str());
    EXPECT_EQ(code, 0u);
}

TEST(LibraryPathTest, ChildBindsFromItsOwnDirectory) {
    if (GetEnvironmentVariableA(kChild, nullptr, 0) == 0) GTEST_SKIP() << "only in the copy";
    FatalTrap trap;
    LibXlWrapper wrapper;
    try {
        wrapper.book_sheet_count(reinterpret_cast<XlHandle>(7));
    } catch (const FatalError& e) {
        FAIL() << e.text << " from " << run_directory();
    }
}

}  // namespace
