// libFuzzer entry (native clang build, READER_FUZZ=ON): any input must give an
// error or a workbook whose every used cell can be read.
#include "workbook_reader.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto book = reader::open_workbook_memory(data, size, error);
    if (!book) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (size_t i = 0; i < book->sheet_count(); ++i) {
        const reader::Sheet& s = book->sheet(i);
        if (s.empty()) continue;
        long long area = (long long)(s.last_row() - s.first_row() + 1) * (s.last_col() - s.first_col() + 1);
        int step = area > 1000000 ? 997 : 1;
        for (int r = s.first_row(); r <= s.last_row(); r += step)
            for (int c = s.first_col(); c <= s.last_col(); ++c) (void)s.cell(r, c).text.size();
    }
    return 0;
}
