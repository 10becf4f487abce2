/*
 * Finds the program's directory, reads and writes profile (.ini) files, and lists directories.
 * run_directory grows its buffer until the module path fits. The profile calls skip leading blank
 * bytes of their names and refuse empty ones. ReadIniSection reads the whole file and parses it
 * itself. FileListing keeps one find handle and a flag marking an entry that FindFirstFileA filled
 * but was not yet yielded, so find_file_next can continue across calls.
 */
#include "platform/files.h"

#include <utility>
#include <vector>

#include "platform/whole_file.h"

Text run_directory() {
    std::vector<char> path(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return Text();
        // A result equal to the buffer size means the path was cut, so the buffer doubles: 260,
        // then 520, then 1040, until it fits.
        if (n < path.size()) break;
        path.resize(path.size() * 2);
    }
    Text full = path.data();
    // A trail byte may be 0x5C: look for the last "\" character, not byte.
    int slash = find_text_reverse(full, "\\");
    return slash > 0 ? text_left(full, slash - 1) : full;
}

namespace {

const char* SkipLeadingBlanks(const Text& name) {
    const char* p = name.c_str();
    while (*p && static_cast<unsigned char>(*p) <= 0x20) ++p;
    return p;
}

}  // namespace

Text read_ini(const Text& file, const Text& section, const Text& key, const Text& def) {
    const char* f = SkipLeadingBlanks(file);
    const char* s = SkipLeadingBlanks(section);
    const char* k = SkipLeadingBlanks(key);
    // An empty name gives the empty text, not def.
    if (!*f || !*s || !*k) return Text();
    std::vector<char> buffer(10240);
    // A longer value comes back cut to fit the buffer.
    GetPrivateProfileStringA(s, k, def.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()), f);
    return Text(buffer.data());
}

bool write_ini(const Text& file, const Text& section, const Text& key, const Text& value) {
    const char* f = SkipLeadingBlanks(file);
    const char* s = SkipLeadingBlanks(section);
    const char* k = SkipLeadingBlanks(key);
    if (!*f || !*s || !*k) return false;
    return WritePrivateProfileStringA(s, k, value.c_str(), f) != FALSE;
}

bool delete_ini_key(const Text& file, const Text& section, const Text& key) {
    const char* f = SkipLeadingBlanks(file);
    const char* s = SkipLeadingBlanks(section);
    const char* k = SkipLeadingBlanks(key);
    if (!*f || !*s || !*k) return false;
    // A null value removes the key.
    return WritePrivateProfileStringA(s, k, nullptr, f) != FALSE;
}

bool ReadIniSection(const Text& path, const Text& section, std::vector<Text>& keys, std::vector<Text>& values) {
    Text content = read_file(path);
    // Anything after the first NUL byte is ignored.
    content.resize(std::char_traits<char>::length(content.c_str()));
    const Text header = "[" + section + "]\r\n";
    // A header counts only where a line starts.
    int g = text_starts_with(content, header) ? 1 : -1;
    if (g < 0) {
        int at = find_text(content, "\r\n" + header);
        if (at < 0) return false;
        // The + 2 steps past the CR LF that comes before the header.
        g = at + 2;
    }
    int start = g + text_length(header);
    int next = find_text(content, "\r\n[", g);
    // From the header's own line break, so a section line right after the
    // header leaves nothing.
    int end = next < 0 ? text_length(content) + 1 : next;
    Text body = text_mid(content, start - 2, end - (start - 2));
    for (const Text& line : split_text(body, "\r\n")) {
        int equals = find_text(line, "=");
        // Lines without "=" are skipped. For "a=b=c" the key is "a" and the value is "b=c".
        if (equals < 0) continue;
        keys.push_back(text_left(line, equals - 1));
        values.push_back(text_mid(line, equals + 1));
    }
    return true;
}

namespace {

FindFirstSeam& find_first_seam() {
    static FindFirstSeam seam;
    return seam;
}

}  // namespace

void set_find_first_seam(FindFirstSeam seam) { find_first_seam() = std::move(seam); }

Text FileListing::find_file_next(const Text& pattern, int mask) {
    if (!pattern.empty()) {
        // Closing first keeps a new pattern from leaking the previous handle.
        find_file_close();
        handle_ =
            find_first_seam() ? find_first_seam()(pattern.c_str(), &data_) : FindFirstFileA(pattern.c_str(), &data_);
        have_entry_ = handle_ != INVALID_HANDLE_VALUE;
        // The error is read right after the failed call, before anything else can change it.
        start_error_ = have_entry_ ? 0 : GetLastError();
    }
    while (handle_ != INVALID_HANDLE_VALUE) {
        // The first pass yields the entry FindFirstFileA already put in data_; later passes fetch
        // the next one.
        if (!have_entry_) {
            if (!FindNextFileA(handle_, &data_)) break;
        }
        have_entry_ = false;
        DWORD attributes = data_.dwFileAttributes;
        bool wanted = mask == kNoMask ? !(attributes & FILE_ATTRIBUTE_DIRECTORY)
                                      : (attributes & (static_cast<DWORD>(mask) & 0x37)) != 0;
        if (wanted) return Text(data_.cFileName);
    }
    // After this, a call with the empty pattern returns "" at once.
    find_file_close();
    return Text();
}

void FileListing::find_file_close() {
    if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    // Clearing the flag keeps a later call from yielding a stale data_.
    have_entry_ = false;
}
