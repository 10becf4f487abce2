#include "app/walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

TEST_F(Walker, MissingFolderGivesNothing) {
    EXPECT_TRUE(Walk(root / "missing").empty());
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

}  // namespace
