// cellhound_xl started for real from a fresh folder: the first start writes
// "libxl.dll" from the program's image, a later start leaves it alone.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/handle.h"
#include "platform/whole_file.h"
#include "tests/support/program_runner.h"
#include "tests/support/test_support.h"

namespace {

// Starts the program, waits for its main window, closes it; the exit code.
DWORD StartAndClose(const Text& exe) {
    RunningProgram program;
    if (!program.start(exe)) return RunningProgram::kNotStarted;
    return program.close();
}

std::vector<Text> Names(const Text& folder) {
    std::vector<Text> names;
    FileListing listing;
    for (Text n = listing.find_file_next(folder + "\\*"); !n.empty(); n = listing.find_file_next(""))
        names.push_back(n);
    std::sort(names.begin(), names.end());
    return names;
}

FILETIME WriteTime(const Text& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

TEST(Program, FirstStartWritesTheImageLaterStartsWriteNothing) {
    Text image = ReadBytes(XL_IMAGE_FILE);
    ASSERT_GT(image.size(), 1000u);
    TempDir dir;
    Text exe = dir / "cellhound_xl.exe";
    ASSERT_TRUE(CopyFileA(XL_PROGRAM, exe.c_str(), FALSE));

    EXPECT_EQ(StartAndClose(exe), 0u);
    EXPECT_EQ(ReadBytes(dir / "libxl.dll"), image);
    EXPECT_EQ(Names(dir.path()), (std::vector<Text>{"cellhound_xl.exe", "libxl.dll"}));

    // Marked with an old time: a second start that wrote it would change it.
    KernelHandle h(
        CreateFileA((dir / "libxl.dll").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(h);
    FILETIME old = {0x12345600, 0x01D00000};
    SetFileTime(h.get(), nullptr, nullptr, &old);
    h.close();
    EXPECT_EQ(StartAndClose(exe), 0u);
    FILETIME now = WriteTime(dir / "libxl.dll");
    EXPECT_EQ(CompareFileTime(&now, &old), 0);
    EXPECT_EQ(ReadBytes(dir / "libxl.dll"), image);
    EXPECT_EQ(Names(dir.path()), (std::vector<Text>{"cellhound_xl.exe", "libxl.dll"}));
}

}  // namespace
