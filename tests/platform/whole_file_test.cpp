// Whole-file writes land complete or not at all; existence counts folders;
// a file's first bytes come without reading a device; starting a program
// reports whether it started.
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"
#include "tests/support/test_support.h"

namespace {

std::vector<Text> Entries(const Text& folder) {
    std::vector<Text> names;
    FileListing listing;
    for (Text n = listing.find_file_next(folder + "\\*", 0x37); !n.empty(); n = listing.find_file_next("", 0x37))
        if (n != "." && n != "..") names.push_back(n);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WholeFile, WriteGivesExactlyTheBytesAndNothingElse) {
    TempDir dir;
    Text bytes(3 * 1024 * 1024 + 7, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 9));
    ASSERT_TRUE(write_file(dir / "库.dll", bytes));
    EXPECT_EQ(ReadBytes(dir / "库.dll"), bytes);
    EXPECT_EQ(Entries(dir.path()), std::vector<Text>{"库.dll"});
}

TEST(WholeFile, FailedWritesLeaveNothingBehind) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir / "taken.dll", "old"));
    ASSERT_TRUE(MakeDir(dir / "folder.dll"));
    struct Case {
        const char* name;
        const char* left;
    } cases[] = {
        {"taken.dll", "old"},     // an existing file is not replaced
        {"folder.dll", nullptr},  // nor a folder of that name
        {"missing\\x.dll", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(write_file(dir / c.name, "new bytes"));
        if (c.left) {
            EXPECT_EQ(ReadBytes(dir / c.name), c.left);
        }
    }
    EXPECT_EQ(Entries(dir.path()), (std::vector<Text>{"folder.dll", "taken.dll"}));
}

TEST(WholeFile, ExistsForFilesAndFolders) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir / "a.dll", "x"));
    ASSERT_TRUE(MakeDir(dir / "b.dll"));
    EXPECT_TRUE(file_exists(dir / "a.dll"));
    EXPECT_TRUE(file_exists(dir / "b.dll"));
    EXPECT_FALSE(file_exists(dir / "c.dll"));
}

// A folder of the files whose starts are read: a device's name, a file of
// six bytes, a shorter one, one too long for a string's own room, an empty
// one and a folder.
class FileStartTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteBytesAnyName(dir / "com1.xls", "abcdef"));
        ASSERT_TRUE(WriteBytes(dir / "plain.xls", "abcdef"));
        ASSERT_TRUE(WriteBytes(dir / "short.xls", "ab"));
        ASSERT_TRUE(WriteBytes(dir / "long.xls", kLong));
        ASSERT_TRUE(WriteBytes(dir / "empty.xls", ""));
        ASSERT_TRUE(MakeDir(dir / "folder.xls"));
    }

    static constexpr const char* kLong = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    TempDir dir;
};

TEST_F(FileStartTest, FirstBytesAndDeviceNamesFromOneOpenWithoutReadingADevice) {
    struct Case {
        const char* name;
        int count;
        bool device;
        const char* start;
    } cases[] = {
        {"com1.xls", 4, true, ""},  // opens the serial device, whose read waits for good
        {"aux.xls", 4, true, ""},   // no such file: the name alone is the device's
        {"com1.xls", 0, true, ""},    {"plain.xls", 4, false, "abcd"}, {"plain.xls", 40, false, "abcdef"},
        {"plain.xls", 0, false, ""},  {"short.xls", 4, false, "ab"},   {"empty.xls", 4, false, ""},
        {"folder.xls", 4, false, ""}, {"missing.xls", 4, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + to_text(c.count)));
        RunWithin(
            20000,
            [&] {
                FileStart start = file_start(dir / c.name, c.count);
                EXPECT_EQ(start.device, c.device);
                EXPECT_EQ(start.bytes, c.start);
            },
            c.name);
    }
}

// The whole file comes with its start when it fits; otherwise (too large,
// empty, a device, no file) only what file_start gives. The kept buffer is
// never cut back, so a shorter file after a longer one leaves bytes past its
// size: only [0, whole_size) is the file.
TEST_F(FileStartTest, WholeFileFromTheSameOpenWhenItFits) {
    struct Case {
        const char* name;
        size_t max_whole;
        bool device;
        const char* start;
        const char* whole;  // null: not read whole
    } cases[] = {
        {"plain.xls", 6, false, "abcd", "abcdef"}, {"plain.xls", 5, false, "abcd", nullptr},  // one byte too large
        {"short.xls", 64, false, "ab", "ab"},                                                 // after a longer file
        {"long.xls", 64, false, "0123", kLong},  // the buffer grows: nothing of the last file in it
        {"empty.xls", 64, false, "", nullptr},     {"com1.xls", 64, true, "", nullptr},
        {"folder.xls", 64, false, "", nullptr},    {"missing.xls", 64, false, "", nullptr},
    };
    Text buffer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + to_text(static_cast<int>(c.max_whole))));
        RunWithin(
            20000,
            [&] {
                size_t size = 99;
                FileStart start = file_start_whole(dir / c.name, 4, c.max_whole, buffer, size);
                EXPECT_EQ(start.device, c.device);
                EXPECT_EQ(start.bytes, c.start);
                EXPECT_EQ(buffer.substr(0, size), c.whole ? c.whole : "");
                EXPECT_EQ(size, c.whole ? Text(c.whole).size() : 0u);
            },
            c.name);
    }
}

TEST(RunProgram, ReportsWhetherTheProgramStarted) {
    Text cmd = windows_directory() + "\\system32\\cmd.exe";
    EXPECT_TRUE(run_program(cmd, "\"" + cmd + "\" /c exit"));
    EXPECT_FALSE(run_program(windows_directory() + "\\no such program.exe", "x"));
}

}  // namespace
