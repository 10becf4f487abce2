// Runs from a folder without "libxl.dll": one found only through the
// system's DLL search must not be used.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/xl/fatal_trap.h"
#include "xl/libxl_wrapper.h"

using namespace xl;

namespace {

std::string ParentOfProgramDirectory() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path, n);
    p = p.substr(0, p.find_last_of('\\'));
    return p.substr(0, p.find_last_of('\\'));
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

}  // namespace
