// The program's directory, profile (.ini) files and directory listings.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "platform/text.h"

// The directory of the running program, without a trailing "\".
Text run_directory();

// The stored value, or def when the file, section or key is missing. Leading
// bytes up to 0x20 of file, section and key are skipped; when one of them is
// then empty the result is the empty text. Values are read through a
// 10240-byte buffer.
Text read_ini(const Text& file, const Text& section, const Text& key, const Text& def);
// Creates file, section and key as needed; same name rule as read_ini (an
// empty name writes nothing and gives false).
bool write_ini(const Text& file, const Text& section, const Text& key, const Text& value);
// Removes the key's line, the section line staying; a missing file stays
// missing. Same name rule as read_ini.
bool delete_ini_key(const Text& file, const Text& section, const Text& key);
// Appends the key and the value of every "key=value" line of the section to
// keys and values, in file order (a value keeps any further "="). True when
// the section's header line, "[section]" ended by CR LF at the start of a
// line, is in the file.
bool ReadIniSection(const Text& path, const Text& section, std::vector<Text>& keys, std::vector<Text>& values);

// Starts a listing as FindFirstFileA does, setting the last error when it
// fails; tests put in folders the platform cannot make (one without read
// permission, when the tests run with every permission).
using FindFirstSeam = std::function<HANDLE(const char* pattern, WIN32_FIND_DATAA* data)>;
void set_find_first_seam(FindFirstSeam seam);  // empty: FindFirstFileA

// One directory listing (one FindFirstFileA handle), closed when the object
// goes. A walker keeps one per level of its recursion.
class FileListing {
public:
    static constexpr int kNoMask = -1;

    FileListing() = default;
    ~FileListing() { find_file_close(); }
    FileListing(const FileListing&) = delete;
    FileListing& operator=(const FileListing&) = delete;

    // A non-empty pattern starts a new listing (closing one still open), the
    // empty text continues it. Without a mask only entries that are not
    // directories are yielded; with mask m only entries whose attributes
    // share a bit with m & 0x37 ("." and ".." included). Yields long names,
    // and "" once the listing is exhausted, closing it then.
    Text find_file_next(const Text& pattern, int mask = kNoMask);
    void find_file_close();
    // Why the last listing started with a pattern yielded nothing at once:
    // the system's error (ERROR_FILE_NOT_FOUND when nothing matches,
    // ERROR_ACCESS_DENIED for a folder that may not be read); 0 when it
    // started.
    DWORD start_error() const { return start_error_; }
    // The short (8.3) name of the entry yielded last; "" when it has none
    // (its long name is one already, or the file system keeps none).
    Text short_name() const { return Text(data_.cAlternateFileName); }
    // The attributes of the entry yielded last.
    DWORD attributes() const { return data_.dwFileAttributes; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool have_entry_ = false;  // data_ holds an entry not yet looked at
    DWORD start_error_ = 0;
    WIN32_FIND_DATAA data_{};
};
