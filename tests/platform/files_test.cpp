/*
 * Checks the file helpers on real files in a temporary folder: run_directory, read_ini and
 * write_ini, and FileListing. Its find_file_next is given a pattern to start a listing and the
 * empty text to go on, and it returns one name per call and the empty text at the end.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/test_support.h"

namespace {

TEST(RunDirectory, IsTheProgramsFolderWithoutTrailingBackslash) {
    Text dir = run_directory();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '\\');
    // The test program's own file must be in the folder, which shows that it is the running
    // program's folder.
    EXPECT_NE(GetFileAttributesA((dir + "\\platform_ui_tests.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}

class Ini : public testing::Test {
protected:
    TempDir dir;
    Text file = dir / "配置.ini";
};

TEST_F(Ini, ReadsStoredValueOrDefault) {
    ASSERT_TRUE(WriteBytes(file, "[目录]\r\n目录=D:\\报表\\\r\n空=\r\n[其他]\r\nk=v\r\n"));
    struct Case {
        const char* file;
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {nullptr, "目录", "目录", "D:\\报表\\"},
        {nullptr, "目录", "空", ""},
        {nullptr, "目录", "缺", "默认"},
        {nullptr, "缺", "目录", "默认"},
        {"missing.ini", "目录", "目录", "默认"},
        // Leading bytes up to 0x20 of the names are skipped.
        {nullptr, " \t目录", "\x01 目录", "D:\\报表\\"},
        // An empty name gives the empty text, not the default.
        {nullptr, "", "目录", ""},
        {nullptr, "目录", "   ", ""},
        {" ", "目录", "目录", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.file ? c.file : "file") << " [" << c.section << "] " << c.key);
        // A file name that starts with a blank is taken as it stands, not joined to the temporary
        // folder.
        Text f = c.file ? (c.file[0] == ' ' ? Text(c.file) : dir / c.file) : file;
        EXPECT_EQ(read_ini(f, c.section, c.key, "默认"), c.expected);
    }
}

TEST_F(Ini, WriteCreatesFileAndReplacesValueInPlace) {
    EXPECT_TRUE(write_ini(file, "目录", "目录", "C:\\一\\"));
    EXPECT_TRUE(write_ini(file, "目录", "后", "x"));
    EXPECT_TRUE(write_ini(file, "目录", "目录", "C:\\二\\"));
    EXPECT_EQ(read_ini(file, "目录", "目录", ""), "C:\\二\\");
    Text bytes = ReadBytes(file);
    EXPECT_LT(bytes.find("目录=C:\\二\\"), bytes.find("后=x"));
    EXPECT_EQ(bytes.find("C:\\一\\"), Text::npos);
    // A section name made only of a blank is refused.
    EXPECT_FALSE(write_ini(file, " ", "目录", "x"));
}

TEST_F(Ini, LongValuesAreCutToTheBuffer) {
    Text value(12000, 'a');
    ASSERT_TRUE(write_ini(file, "目录", "目录", value));
    // Of the 12000 bytes written, 10239 come back.
    EXPECT_EQ(read_ini(file, "目录", "目录", ""), Text(10239, 'a'));
}

class Listing : public testing::Test {
protected:
    void SetUp() override {
        WriteBytes(dir / "f1.txt", "1");
        WriteBytes(dir / "f2.xls", "2");
        MakeDir(dir / "d1");
        MakeDir(dir / "d2.xls");
    }
    // Gathers one whole listing: the pattern starts it and the empty text carries it on until an
    // empty name ends it. The names are sorted so the cases need not depend on the order they come
    // in.
    std::vector<Text> All(const Text& pattern, int mask) {
        std::vector<Text> names;
        for (Text n = listing.find_file_next(pattern, mask); !n.empty(); n = listing.find_file_next("", mask))
            names.push_back(n);
        std::sort(names.begin(), names.end());
        return names;
    }
    TempDir dir;
    FileListing listing;
};

// With kNoMask only the two files are listed, while the directory bit lists only folders, . and ..
// included. 0x40 is dropped by the 0x37 filter, and 0x80 alone leaves nothing after it, so that
// listing is empty.
TEST_F(Listing, MaskRule) {
    using V = std::vector<Text>;
    struct Case {
        const char* pattern;
        int mask;
        V expected;
    } cases[] = {
        {"*", FileListing::kNoMask, V{"f1.txt", "f2.xls"}},
        {"*.xls", FileListing::kNoMask, V{"f2.xls"}},
        {"*", FILE_ATTRIBUTE_DIRECTORY, V{".", "..", "d1", "d2.xls"}},
        // Only the bits 0x37 of the mask count.
        {"*", 0x40 | FILE_ATTRIBUTE_DIRECTORY, V{".", "..", "d1", "d2.xls"}},
        {"*", 0x80, V{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " mask " << c.mask);
        EXPECT_EQ(All(dir / c.pattern, c.mask), c.expected);
    }
}

TEST_F(Listing, EndsWithEmptyTextAndStaysEnded) {
    EXPECT_EQ(listing.find_file_next(dir / "f1.*"), "f1.txt");
    EXPECT_EQ(listing.find_file_next(""), "");
    EXPECT_EQ(listing.find_file_next(""), "");
    // A pattern in a folder that does not exist gives the empty text at once.
    EXPECT_EQ(listing.find_file_next(dir / "missing\\*"), "");
}

TEST_F(Listing, NewPatternRestartsTheListing) {
    EXPECT_EQ(listing.find_file_next(dir / "f1.*"), "f1.txt");
    // A new pattern starts a fresh listing instead of going on with the old one.
    EXPECT_EQ(listing.find_file_next(dir / "f2.*"), "f2.xls");
    EXPECT_EQ(listing.find_file_next(""), "");
}

}  // namespace
