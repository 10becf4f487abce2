#include "app/walker.h"

#include "app/pump.h"
#include "platform/files.h"

namespace {

// The last character, not byte: a double-byte character may end in 0x5C.
bool EndsWithBackslash(const Text& text) {
    size_t last = text.size();
    for (size_t i = 0; i < text.size(); i += (is_gbk_lead(static_cast<unsigned char>(text[i])) ? 2 : 1)) last = i;
    return last < text.size() && last + 1 == text.size() && text[last] == '\\';
}

}  // namespace

void WalkFolder(const Text& folder, const Text& pattern, const FolderWalkCallback& callback) {
    Text dir = EndsWithBackslash(folder) ? folder : folder + "\\";
    FileListing listing;
    for (Text name = listing.find_file_next(dir + pattern); !name.empty(); name = listing.find_file_next(""))
        callback(dir, name);
    const int kDirectories = FILE_ATTRIBUTE_DIRECTORY;
    Text name = listing.find_file_next(dir + "*.*", kDirectories);
    while (!name.empty()) {
        if (name[0] != '.') WalkFolder(dir + name, pattern, callback);
        name = listing.find_file_next("", kDirectories);
        DrainMessages();
    }
    listing.find_file_close();
}
