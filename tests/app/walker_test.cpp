#include "app/walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "tests/support/test_support.h"

namespace {

using Calls = std::vector<std::pair<Text, Text>>;

// "乗" is 0x81 0x5C in GBK: a folder named with it ends in the byte "\".
const Text kTrailFolder = "子乗";

class Walker : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(kTrailFolder.back(), '\\');
        WriteBytes(root / "b.xls", "b");
        WriteBytes(root / "notes.txt", "n");
        MakeDir(root / "a");
        WriteBytes(root / "a\\a.xls", "a");
        MakeDir(root / ".cache");
        WriteBytes(root / ".cache\\c.xls", "c");
        MakeDir(root / "x.xls");
        MakeDir(root / kTrailFolder);
        WriteBytes(root / (kTrailFolder + "\\g.xls"), "g");
    }
    Calls Walk(const Text& folder) {
        Calls calls;
        WalkFolder(folder, "*.xls", [&](const Text& dir, const Text& name) { calls.emplace_back(dir, name); });
        return calls;
    }
    TempDir root;
};

TEST_F(Walker, FilesFirstThenSubfoldersDepthFirst) {
    Text base = root.path() + "\\";
    Calls calls = Walk(root.path());
    ASSERT_EQ(calls.size(), 3u);
    // The folder's own files come before any subfolder's.
    EXPECT_EQ(calls[0], std::make_pair(base, Text("b.xls")));
    Calls rest(calls.begin() + 1, calls.end());
    std::sort(rest.begin(), rest.end());
    Calls expected = {{base + "a\\", "a.xls"}, {base + kTrailFolder + "\\", "g.xls"}};
    std::sort(expected.begin(), expected.end());
    // Not .cache\c.xls (dot folder), not the folder x.xls, not notes.txt.
    EXPECT_EQ(rest, expected);
}

TEST_F(Walker, FolderWithOrWithoutTrailingBackslashWalksAlike) {
    EXPECT_EQ(Walk(root.path()), Walk(root.path() + "\\"));
}

TEST_F(Walker, FolderEndingInDoubleByteCharacterWithTrailBackslash) {
    Text folder = root / kTrailFolder;
    EXPECT_EQ(Walk(folder), (Calls{{folder + "\\", "g.xls"}}));
}

TEST_F(Walker, MissingFolderGivesNothing) { EXPECT_TRUE(Walk(root / "missing").empty()); }

TEST_F(Walker, FolderThatCannotBeListedIsAFailure) {
    Text base = root.path() + "\\";
    MakeDir(root / "a\\locked");
    WriteBytes(root / "a\\locked\\x.xls", "x");
    for (const Text& denied : {base + "a\\locked\\", base}) {
        SCOPED_TRACE(denied);
        DenyListings deny(denied);
        Calls calls, failures;
        WalkFolder(
            root.path(), "*.xls", [&](const Text& dir, const Text& name) { calls.emplace_back(dir, name); },
            [&](const Text& path, const Text& why) { failures.emplace_back(path, why); });
        EXPECT_EQ(failures, (Calls{{denied, kFolderNotReadable}}));
        // The rest is walked as before: only the denied folder is missing.
        if (denied != base) {
            EXPECT_EQ(calls.size(), 3u);
        } else {
            EXPECT_TRUE(calls.empty());
        }
    }
}

// Nothing to list is no failure; anything else that keeps a folder from
// being listed is.
TEST(FolderListingFailure, OnlyAFolderThatIsThereFails) {
    EXPECT_EQ(FolderListingFailure(ERROR_FILE_NOT_FOUND), "");
    EXPECT_EQ(FolderListingFailure(ERROR_PATH_NOT_FOUND), "");
    EXPECT_EQ(FolderListingFailure(ERROR_ACCESS_DENIED), kFolderNotReadable);
    EXPECT_EQ(FolderListingFailure(ERROR_NOT_READY), "无法列出文件夹中的文件（错误 21）");
}

// A stop ends the walk: no file after it, no folder listed after it.
TEST_F(Walker, EndsAtTheStop) {
    int listings = 0;
    set_find_first_seam([&](const char* pattern, WIN32_FIND_DATAA* data) {
        ++listings;
        return FindFirstFileA(pattern, data);
    });
    bool stop = false;
    int listings_at_stop = -1;
    Calls calls;
    WalkFolder(
        root.path(), "*.xls",
        [&](const Text& dir, const Text& name) {
            calls.emplace_back(dir, name);
            stop = true;
            listings_at_stop = listings;
        },
        nullptr, [&] { return stop; });
    set_find_first_seam(nullptr);
    EXPECT_EQ(calls, (Calls{{root.path() + "\\", "b.xls"}}));
    EXPECT_EQ(listings, listings_at_stop);
}

TEST_F(Walker, DrainsMessagesOnlyInSubfolderListings) {
    MessageCounter counter;
    counter.post();
    int seen_during_root_files = -1;
    Text base = root.path() + "\\";
    WalkFolder(root.path(), "*.xls", [&](const Text& dir, const Text&) {
        if (dir == base) seen_during_root_files = counter.count();
    });
    EXPECT_EQ(seen_during_root_files, 0);
    EXPECT_EQ(counter.count(), 1);
}

Text HostileTree() {
    Text path = HOSTILE_TREE "\\";
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The tree of tests/support/make_hostile_tree.py: a link back to its top,
// names outside the code page, a branch deeper than the path limit.
TEST(HostileWalk, ReachesWhatItCanOnceAndReportsTheRest) {
    Text base = HostileTree();
    Text korean = ShortNameOf(base, L"\uD55C\uAD6D\uC5B4.xls");
    Text folder = ShortNameOf(base, L"\uD3F4\uB354");
    ASSERT_NE(korean, "");
    ASSERT_NE(folder, "");
    Calls calls;
    Calls failures;
    WalkFolder(
        base, "*.xls", [&](const Text& dir, const Text& name) { calls.emplace_back(dir, name); },
        [&](const Text& path, const Text& why) { failures.emplace_back(path, why); });
    std::sort(calls.begin(), calls.end());
    Calls expected = {
        {base, "a.xls"},           {base, "aux.xls"},  // the walker opens nothing: the search looks at what they are
        {base, "com1.xls"},        {base, korean},    {base + folder + "\\", "in.xls"},
        {base + "sub\\", "s.xls"},  // and not again through sub\loop
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(calls, expected);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first.substr(0, base.size() + 5), base + "deep\\");
    EXPECT_EQ(failures[0].second, kPathTooLong);
    // Its listing, "\*.xls" after it, would pass the limit.
    EXPECT_GT(failures[0].first.size() + 6, static_cast<size_t>(MAX_PATH - 1));
}

// Links met before and after the folders they reach, and a loop: every
// file once, by whichever path reached its folder first.
TEST(LinkedWalk, ListsEveryFileOnce) {
    Text base = LINKED_TREE "\\";
    std::replace(base.begin(), base.end(), '/', '\\');
    std::vector<Text> names;
    WalkFolder(base, "*.xls", [&](const Text& dir, const Text& name) {
        EXPECT_NE(GetFileAttributesA((dir + name).c_str()), INVALID_FILE_ATTRIBUTES) << dir + name;
        names.push_back(name);
    });
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<Text>{"a.xls", "b.xls", "c.xls"}));
}

TEST(ReachableName, LongNameShortNameOrWhyNeither) {
    const Text dir = "C:\\d\\";  // 5 characters
    const Text stem(240, 'n');   // dir + stem + 14 more reaches the limit of 259
    struct Case {
        const char* what;
        Text name, short_name;
        int tail;
        Text reached, why;
    } cases[] = {
        {"plain", "a.xls", "", 0, "a.xls", ""},
        {"long name held", "中文名.xls", "__~~~EY2.XLS", 0, "中文名.xls", ""},
        {"outside code page", "??.xls", "EMOJ~1KD.XLS", 0, "EMOJ~1KD.XLS", ""},
        {"outside, no short", "??.xls", "", 0, "", kNameOutsideCodePage},
        {"fits exactly", stem + ".xlsx12345", "", 4, stem + ".xlsx12345", ""},
        {"one past", stem + ".xlsx123456", "", 4, "", kPathTooLong},
        {"too long, short fits", stem + ".xlsx123456", "NNNN~1.XLS", 4, "NNNN~1.XLS", ""},
        // Characters count, not bytes: 150 double-byte characters fit.
        {"double-byte", Text(300, '\xD6'), "", 4, Text(300, '\xD6'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text why;
        EXPECT_EQ(ReachableName(dir, c.name, c.short_name, c.tail, why), c.reached);
        if (c.reached.empty()) {
            EXPECT_EQ(why, c.why);
        }
    }
}

}  // namespace
