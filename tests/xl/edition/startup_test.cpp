// Start-up in a program folder where "libxl.dll" is taken by a directory:
// nothing is written over it, and creating the books ends in the fatal box.
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/main_window.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "tests/support/test_support.h"
#include "tests/xl/fatal_trap.h"
#include "xl/edition.h"

using namespace xl;

namespace {

TEST(Startup, DirectoryNamedLikeTheLibraryLeadsToTheFatalBox) {
    Text library = run_directory() + "\\libxl.dll";
    TempDir::Remove(library);
    ASSERT_TRUE(MakeDir(library));
    CreateLibXlWrapper();
    // The handler runs outside window creation, so the trap's exception does
    // not have to cross the system's window code.
    EditionHooks hooks = LibXlEditionHooks();
    hooks.on_main_window_created = nullptr;
    auto window = std::make_unique<MainWindow>(hooks);
    ASSERT_TRUE(window->load());
    {
        FatalTrap trap;
        try {
            OnMainWindowCreated(*window);
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, MissingExportText("libxl.dll", "xlCreateXMLBookCA"));
        }
    }
    EXPECT_EQ(GetFileAttributesA(library.c_str()) & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
    // Nothing else was left in the folder (no temporary file of a write).
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((run_directory() + "\\*").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    int files = 0;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
    } while (FindNextFileA(h, &data));
    FindClose(h);
    EXPECT_EQ(files, 1) << "only the test program itself";
    window.reset();
    DestroyLibXlWrapper();
    TempDir::Remove(library);
}

}  // namespace
