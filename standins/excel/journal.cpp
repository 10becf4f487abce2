/*
 * Appends one UTF-8 line per event to the file named by CELLHOUND_EXCEL_JOURNAL. The line's first
 * field is the Application's number, and tabs separate the rest. With no usable path, every write
 * does nothing.
 */
#include "standins/excel/journal.h"

#include <windows.h>

#include "platform/handle.h"
#include "standins/excel/display.h"

namespace excel_standin {

Journal::Journal(int application) : application_(application) {
    wchar_t buf[MAX_PATH * 2];
    DWORD n = GetEnvironmentVariableW(L"CELLHOUND_EXCEL_JOURNAL", buf, MAX_PATH * 2);
    // An unset variable gives 0, and a value too long for buf gives the size it needs, so both
    // leave path_ empty.
    if (n > 0 && n < MAX_PATH * 2) path_.assign(buf, n);
}

void Journal::write(std::initializer_list<std::wstring_view> fields) const {
    if (path_.empty()) return;
    std::wstring line = std::to_wstring(application_);
    for (std::wstring_view field : fields) {
        line += L'\t';
        // Tabs and line breaks inside a field become spaces, which keeps each record on one line.
        for (wchar_t c : field) line += (c == L'\t' || c == L'\n' || c == L'\r') ? L' ' : c;
    }
    line += L'\n';
    std::string bytes = utf8(line);
    // Opened per line so that the file is complete whenever the process ends.
    KernelHandle file(CreateFileW(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace excel_standin
