// Search benchmark (not a test): runs one search over a folder tree and
// prints what it found, how long it took and the process's peak memory as
// one JSON line; scripts/bench.sh runs it once per mode and builds the table.
//
//     bench_search MODE FOLDER TEXT [HITS_FILE]
//     bench_search modes          (the modes this build has)
//     bench_search count FOLDER   (files and cells the walk finds, not timed)
//
// Built twice, one edition each (bench_search: xl, reader and limit; bench_search_com:
// com): both editions name their handlers alike, so one program linking both
// would silently run one edition's per-workbook search for the other.
//
// xl:     cellhound_xl's search as the user starts it: its main window, the
//         texts in the folder and search boxes, a click on "开始搜索"; the
//         search runs inside the click (the stand-in libxl.dll it carries,
//         written fresh beside this program).
// com:    cellhound_com's search as the user starts it: its main window, the
//         texts in the folder and search boxes, a click on "开始搜索"; the
//         search runs inside the click (stand-in Excel under Wine).
// reader: the workbook reader alone, the floor under every edition: the same
//         walk, every cell of each sheet's used area from A1 read and its
//         text tested for TEXT ignoring ASCII case, one hit per sheet row.
// limit:  what no reader can skip, the line the reader is measured against:
//         the same walk and file reading; of an .xlsx package only its
//         worksheet and shared-strings parts inflated whole and scanned once,
//         of a BIFF workbook only its records' headers walked. No hits.
//
// The xl, com and limit modes do nothing after the timed part but report: the
// driver measures the whole process too, and takes files and cells from the
// count mode.
//
// With BENCH_PER_FILE set, the xl mode walks with the per-workbook search
// itself and prints each workbook's time to stderr (for finding slow ones).
//
// Hits go to HITS_FILE as "path below FOLDER|sheet|leftmost hit cell of the
// row", one per sheet row, so that every tool's list compares.
#include <windows.h>
#include <ole2.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/stop.h"
#include "app/walker.h"
#include "bench/bench_report.h"
#if defined(BENCH_EXCEL_EDITION)
#include "excel/excel_app.h"
#include "excel/edition.h"
#endif
#include "platform/files.h"
#include "platform/text.h"
#include "platform/window.h"
#include "reader/compound_file.h"
#include "reader/disk_file.h"
#include "reader/grow_buffer.h"
#include "reader/workbook_reader.h"
#include "reader/zip_archive.h"
#if !defined(BENCH_EXCEL_EDITION)
#include "xl/edition.h"
#endif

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
    Text rel = path.size() >= folder.size() ? path.substr(folder.size()) : path;
    while (!rel.empty() && rel[0] == '\\') rel.erase(0, 1);
    return rel;
}

std::string column_letters(int n) {
    std::string letters;
    for (; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), char('A' + (n - 1) % 26));
    return letters;
}

// Cells of the used areas from A1, as every tool scans them; with the count
// of files the walk hands over.
void count_cells(const Text& folder, BenchResult& result) {
    result.files = result.cells = 0;
    WalkFolder(folder, "*.xls", [&](const Text& dir, const Text& name) {
        ++result.files;
        std::string error;
        if (auto book = reader::open_workbook(dir + name, error))
            for (size_t s = 0; s < book->sheet_count(); ++s) {
                const reader::Sheet& sheet = book->sheet(s);
                if (!sheet.empty()) result.cells += (long long)(sheet.last_row() + 1) * (sheet.last_col() + 1);
            }
    });
}

[[maybe_unused]] BenchResult run_reader(const Text& folder, const Text& text) {
    BenchResult result;
    result.tool = "reader alone";
    std::string sought = gbk_to_utf8(text);
    for (char& c : sought) c = fold(c);
    double cpu = process_cpu_seconds();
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
    take_peak_memory(result, cpu);
    return result;
}

uint32_t le16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

// The whole file into the kept buffer, read as the reader reads it.
bool read_file(const Text& path, reader::detail::GrowBuffer& buffer, size_t& size) {
    reader::DiskFile file(path);
    return file.read_whole(
               SIZE_MAX, [&buffer](size_t n) { return buffer.room(n); }, size) == reader::DiskFile::Whole::Read;
}

// Names of the worksheet and shared-strings parts, from the central
// directory that ZipArchive::open has checked already.
std::vector<std::string> content_parts(const uint8_t* data, size_t size) {
    std::vector<std::string> names;
    size_t end = size - 22;
    while (end > 0 && le32(data + end) != 0x06054B50) --end;
    const uint8_t* p = data + le32(data + end + 16);
    for (uint32_t i = 0, count = le16(data + end + 10); i < count; ++i) {
        std::string name(reinterpret_cast<const char*>(p + 46), le16(p + 28));
        if ((name.rfind("xl/worksheets/", 0) == 0 && name.find('/', 14) == std::string::npos) ||
            name == "xl/sharedStrings.xml")
            names.push_back(std::move(name));
        p += 46 + le16(p + 28) + le16(p + 30) + le16(p + 32);
    }
    return names;
}

[[maybe_unused]] BenchResult run_limit(const Text& folder) {
    BenchResult result;
    result.tool = "limit";
    reader::detail::GrowBuffer file;
    reader::detail::Inflater part;
    std::vector<uint8_t> stream_copy;
    long long tags = 0, records = 0;  // printed, so that no work is left out
    double cpu = process_cpu_seconds();
    Stopwatch watch;
    WalkFolder(folder, "*.xls", [&](const Text& dir, const Text& name) {
        ++result.files;
        size_t size = 0;
        std::string error;
        bool ok = read_file(dir + name, file, size);
        const uint8_t* data = file.room(size);
        reader::Format format = ok ? reader::sniff_format(data, size) : reader::Format::NotWorkbook;
        if (format == reader::Format::Xlsx) {
            reader::detail::ZipArchive zip;
            ok = zip.open(data, size, error);
            for (const std::string& part_name : ok ? content_parts(data, size) : std::vector<std::string>{}) {
                std::string_view bytes;
                if (!(ok = zip.read_whole(*zip.find(part_name), bytes, part, error))) break;
                for (const char *p = bytes.data(), *end = p + bytes.size();
                     (p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p)))); ++p)
                    ++tags;
            }
        } else if (format == reader::Format::Xls) {
            reader::detail::CompoundFile compound;
            int entry = -1;
            ok = compound.open(data, size, error) && ((entry = compound.find_root_stream("Workbook")) >= 0 ||
                                                      (entry = compound.find_root_stream("Book")) >= 0);
            const uint8_t* stream = nullptr;
            size_t length = 0;
            ok = ok && compound.read_stream(entry, stream_copy, stream, length, error);
            for (size_t at = 0; ok && at + 4 <= length; at += 4 + le16(stream + at + 2)) ++records;
        }
        if (!ok || format == reader::Format::NotWorkbook) ++result.failed;
    });
    result.seconds = watch.seconds();
    take_peak_memory(result, cpu);
    std::fprintf(stderr, "limit: %lld '<' in .xlsx parts, %lld BIFF records\n", tags, records);
    return result;
}

// Splits "AB12" (or "$AB$12") into column number and row.
bool split_address(const Text& address, int& column, int& row) {
    column = row = 0;
    for (char c : address) {
        if (c == '$') continue;
        if (c >= 'A' && c <= 'Z') column = column * 26 + (c - 'A' + 1);
        else if (c >= '0' && c <= '9') row = row * 10 + (c - '0');
        else return false;
    }
    return column > 0 && row > 0;
}

// One edition's search, started as the user starts it, and its rows read
// back from the grid. sheet_column_has_number: the Excel edition writes
// "number name" in the sheet column.
BenchResult run_edition(const char* tool, const EditionHooks& hooks, const Text& folder, const Text& text,
                        bool sheet_column_has_number) {
    BenchResult result;
    result.tool = tool;
    if (hooks.create_global) hooks.create_global();
    MainWindow window(hooks);
    if (!window.load()) {
        std::fprintf(stderr, "the main window did not open\n");
        std::exit(1);
    }
    process_events();
    set_window_text(window.编辑框1, folder);
    set_window_text(window.编辑框2, text);

    double cpu = process_cpu_seconds();
    Stopwatch watch;
#if !defined(BENCH_EXCEL_EDITION)
    if (std::getenv("BENCH_PER_FILE")) {
        // Diagnosis: the walk with the per-workbook search, each file timed.
        xl::LibXlSearch search(window);
        WalkFolder(folder, "*.xls", [&search](const Text& dir, const Text& name) {
            Stopwatch file;
            xl::SearchWorkbook(search, dir, name);
            std::fprintf(stderr, "%8.3f s  %s\n", file.seconds(), gbk_to_utf8(name).c_str());
        });
    } else
#endif
    {
        SendMessageA(window.按钮1, BM_CLICK, 0, 0);
    }
    result.seconds = watch.seconds();
    take_peak_memory(result, cpu);

    // Leftmost hit per sheet row (the Excel edition lists every hit cell).
    std::map<std::string, std::pair<int, std::string>> rows;
    result.result_rows = 0;
    const Grid& grid = window.高级表格1;
    for (int r = 1; r < grid.row_count(); ++r) {
        Text sheet = grid.text(r, 1);
        if (sheet == "打开失败") {
            ++result.failed;
            continue;
        }
        ++result.result_rows;
        if (sheet_column_has_number) sheet = sheet.substr(sheet.find(' ') + 1);
        int column, row;
        if (!split_address(grid.text(r, 2), column, row)) continue;
        std::string key = gbk_to_utf8(relative(grid.text(r, 0), "")) + "|" + gbk_to_utf8(sheet) + "|";
        auto& best = rows[key + std::to_string(row)];
        if (best.first == 0 || column < best.first) best = {column, key + column_letters(column) + std::to_string(row)};
    }
    for (auto& row : rows) result.hits.push_back(row.second.second);
    if (hooks.destroy_global) hooks.destroy_global();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "modes") == 0) {
#if defined(BENCH_EXCEL_EDITION)
        std::printf("com\n");
#else
        std::printf("xl reader limit\n");
#endif
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "count") == 0) {
        BenchResult result;
        result.tool = "count";
        count_cells(argv[2], result);
        report(result, "");
        return 0;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_search xl|com|reader|limit FOLDER TEXT [HITS_FILE]\n");
        return 2;
    }
    std::string mode = argv[1];
    Text folder = argv[2], text = argv[3];
    std::string hits_file = argc > 4 ? argv[4] : "";
    BenchResult result;
    // As the programs start: OLE, and the program's directory current.
    OleInitialize(nullptr);
    SetCurrentDirectoryA((run_directory() + "\\").c_str());
#if defined(BENCH_EXCEL_EDITION)
    if (mode == "com") {
        result = run_edition("cellhound_com search", excel::ExcelEditionHooks(), folder, text, true);
    } else {
#else
    if (mode == "reader") {
        result = run_reader(folder, text);
    } else if (mode == "limit") {
        result = run_limit(folder);
    } else if (mode == "xl") {
        // The library this build carries, not one an older build left.
        DeleteFileA((run_directory() + "\\libxl.dll").c_str());
        result = run_edition("cellhound_xl search", xl::LibXlEditionHooks(), folder, text, false);
    } else {
#endif
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }
    report(result, hits_file);
    // As the programs do at their exit: a stop window still on its way out
    // can hang the exit.
    WaitForStopWindowThreads(1000);
    return 0;
}
