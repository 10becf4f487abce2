#include "app/walker.h"

#include <windows.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "app/pump.h"
#include "platform/files.h"
#include "platform/handle.h"

const char* const kNameOutsideCodePage = "名称含有代码页 936 以外的字符，又没有短名称，无法打开";
const char* const kPathTooLong = "路径超过 260 个字符，无法打开";
const char* const kFolderNotReadable = "没有读取权限，无法列出文件夹中的文件";

namespace {

// Characters, not bytes: the ANSI calls take MAX_PATH - 1 of them.
int CharCount(const Text& text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); i += (is_gbk_lead(static_cast<unsigned char>(text[i])) ? 2 : 1)) ++n;
    return n;
}

bool Fits(const Text& path, int tail) { return CharCount(path) + tail <= MAX_PATH - 1; }

// The last character, not byte: a double-byte character may end in 0x5C.
bool EndsWithBackslash(const Text& text) {
    size_t last = text.size();
    for (size_t i = 0; i < text.size(); i += (is_gbk_lead(static_cast<unsigned char>(text[i])) ? 2 : 1)) last = i;
    return last < text.size() && last + 1 == text.size() && text[last] == '\\';
}

// A folder by its volume and file index; false when the system tells
// neither, and then it is walked however it was reached.
bool FolderIdentity(const Text& dir, std::pair<DWORD, std::uint64_t>& id) {
    KernelHandle h(CreateFileA(dir.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!h || !GetFileInformationByHandle(h.get(), &info)) return false;
    id = {info.dwVolumeSerialNumber, static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
    return id.first != 0 || id.second != 0;
}

struct Walk {
    const Text& pattern;
    const FolderWalkCallback& callback;
    const FolderWalkFailure& failure;
    const FolderWalkStopped& stopped;
    // Every folder walked so far: a link back to one of them would list its
    // files again, and a loop of links would go on to the path limit. Only
    // a reparse point (link, junction, mount point) can reach a folder a
    // second time, and asking a folder for its identity takes several calls
    // to the system (under Wine through its mount manager), so folders are
    // only identified once the walk has met one: until then their paths are
    // kept, to be identified then.
    std::set<std::pair<DWORD, std::uint64_t>> walked;
    std::vector<Text> unidentified;
    bool linked = false;

    void fail(const Text& path, const Text& why) const {
        if (failure) failure(path, why);
    }

    // After a stop nothing more is listed: what is left would only be
    // walked past, which in a big tree takes seconds.
    bool ended() const { return stopped && stopped(); }

    // Whether the listing just started failed on a folder that is there,
    // which then goes to failure; a folder without a match is no failure.
    bool unlisted(const Text& dir, const FileListing& listing) const {
        Text why = FolderListingFailure(listing.start_error());
        if (why.empty()) return false;
        fail(dir, why);
        return true;
    }

    // Whether dir is a folder walked already; reparse: its listing entry
    // says it is a reparse point.
    bool walked_already(const Text& dir, bool reparse) {
        std::pair<DWORD, std::uint64_t> id;
        if (!linked) {
            if (!reparse) {
                unidentified.push_back(dir);
                return false;
            }
            linked = true;
            for (const Text& earlier : unidentified)
                if (FolderIdentity(earlier, id)) walked.insert(id);
            std::vector<Text>().swap(unidentified);
        }
        return FolderIdentity(dir, id) && !walked.insert(id).second;
    }

    void folder(const Text& dir, bool reparse) {
        if (ended()) return;
        if (walked_already(dir, reparse)) return;
        FileListing listing;
        Text why;
        Text name = listing.find_file_next(dir + pattern);
        if (name.empty() && unlisted(dir, listing)) return;
        for (; !name.empty(); name = listing.find_file_next("")) {
            if (ended()) return;
            Text reached = ReachableName(dir, name, listing.short_name(), 0, why);
            if (reached.empty()) fail(dir + name, why);
            else callback(dir, reached);
        }
        if (ended()) return;
        const int kDirectories = FILE_ATTRIBUTE_DIRECTORY;
        // Room for the "\" and the longer of the two listing patterns.
        int tail = 1 + (CharCount(pattern) > 3 ? CharCount(pattern) : 3);
        name = listing.find_file_next(dir + "*.*", kDirectories);
        if (name.empty() && unlisted(dir, listing)) return;
        while (!name.empty()) {
            if (ended()) return;
            if (name[0] != '.') {
                Text reached = ReachableName(dir, name, listing.short_name(), tail, why);
                if (reached.empty()) fail(dir + name, why);
                else folder(dir + reached + "\\", (listing.attributes() & FILE_ATTRIBUTE_REPARSE_POINT) != 0);
            }
            name = listing.find_file_next("", kDirectories);
            DrainMessages();
        }
        listing.find_file_close();
    }
};

}  // namespace

Text ReachableName(const Text& dir, const Text& name, const Text& short_name, int tail, Text& why) {
    // 0x3F is never a trail byte, so a "?" is a character the code page lacks.
    bool held = name.find('?') == Text::npos;
    if (held && Fits(dir + name, tail)) return name;
    if (!short_name.empty() && Fits(dir + short_name, tail)) return short_name;
    why = held || !short_name.empty() ? kPathTooLong : kNameOutsideCodePage;
    return Text();
}

Text FolderListingFailure(DWORD error) {
    switch (error) {
    case 0:
    case ERROR_FILE_NOT_FOUND:  // nothing matches
    case ERROR_NO_MORE_FILES:
    case ERROR_PATH_NOT_FOUND:  // not there, or gone during the walk
        return Text();
    case ERROR_ACCESS_DENIED: return kFolderNotReadable;
    default: return "无法列出文件夹中的文件（错误 " + to_text(static_cast<int>(error)) + "）";
    }
}

void WalkFolder(const Text& folder, const Text& pattern, const FolderWalkCallback& callback,
                const FolderWalkFailure& failure, const FolderWalkStopped& stopped) {
    Text dir = EndsWithBackslash(folder) ? folder : folder + "\\";
    Walk walk{pattern, callback, failure, stopped};
    walk.folder(dir, false);
}
