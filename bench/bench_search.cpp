// Search benchmark (not a test): runs one search over a folder tree and
// prints what it found, how long it took and the process's peak memory as
// one JSON line; scripts/bench.sh runs it once per mode and builds the table.
//
//     bench_search reader FOLDER TEXT [HITS_FILE]
//     bench_search modes          (the modes this build has)
//
// reader: the workbook reader alone, the floor under every edition: the same
// walk, every cell of each sheet's used area from A1 read and its text tested
// for TEXT ignoring ASCII case, one hit per sheet row.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/walker.h"
#include "bench/bench_report.h"
#include "platform/text.h"
#include "reader/workbook_reader.h"

namespace {

char fold(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// sought is folded already. UTF-8 bytes of other characters are never ASCII.
bool contains_folded(std::string_view text, const std::string& sought) {
    if (sought.size() > text.size()) return false;
    for (size_t i = 0; i + sought.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < sought.size() && fold(text[i + k]) == sought[k]) ++k;
        if (k == sought.size()) return true;
    }
    return false;
}

Text relative(const Text& path, const Text& folder) {
    Text rel = path.substr(folder.size());
    while (!rel.empty() && rel[0] == '\\') rel.erase(0, 1);
    return rel;
}

std::string column_letters(int n) {
    std::string letters;
    for (; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), char('A' + (n - 1) % 26));
    return letters;
}

BenchResult run_reader(const Text& folder, const Text& text) {
    BenchResult result;
    result.tool = "reader alone";
    std::string sought = gbk_to_utf8(text);
    for (char& c : sought) c = fold(c);
    Stopwatch watch;
    WalkFolder(folder, "*.xls", [&](const Text& dir, const Text& name) {
        Text path = dir + name;
        ++result.files;
        std::string error;
        auto book = reader::open_workbook(path, error);
        if (!book) {
            ++result.failed;
            return;
        }
        for (size_t s = 0; s < book->sheet_count(); ++s) {
            const reader::Sheet& sheet = book->sheet(s);
            if (sheet.empty()) continue;
            int rows = sheet.last_row() + 1, cols = sheet.last_col() + 1;
            result.cells += (long long)rows * cols;
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < cols; ++x) {
                    reader::Cell cell = sheet.cell(y, x);
                    if (cell.type == reader::CellType::String && contains_folded(cell.text, sought)) {
                        result.hits.push_back(gbk_to_utf8(relative(path, folder)) + "|" + sheet.name() + "|" +
                                              column_letters(x + 1) + std::to_string(y + 1));
                        break;
                    }
                }
        }
    });
    result.seconds = watch.seconds();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "modes") == 0) {
        std::printf("reader\n");  // the modes this build has
        return 0;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_search reader FOLDER TEXT [HITS_FILE]\n");
        return 2;
    }
    std::string mode = argv[1];
    Text folder = argv[2], text = argv[3];
    std::string hits_file = argc > 4 ? argv[4] : "";
    BenchResult result;
    if (mode == "reader") {
        result = run_reader(folder, text);
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }
    report(result, hits_file);
    return 0;
}
