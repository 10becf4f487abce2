// Workbook reader shared by the Excel and spreadsheet-library stand-ins.
// Portable C++17 (Win32 only to look at a file's type before reading it):
// reads .xls (BIFF8, or Excel 5.0/95's BIFF5, in a compound file; Excel
// 2.x-4.0's bare BIFF2, BIFF3 and BIFF4 streams) and .xlsx
// (zip + XML) into a compact per-sheet cell store. Texts are UTF-8, whatever
// code page an Excel 5.0/95 workbook used.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "grow_buffer.h"

namespace reader {

enum class Format { NotWorkbook, Xls, Xlsx };
enum class SheetKind { Worksheet, Chart, Macro };
enum class Visibility { Visible, Hidden, VeryHidden };
enum class CellType { Empty, Number, String, Bool, Error };

// One cell as read. A formula cell is typed by its cached result.
struct Cell {
    CellType type = CellType::Empty;
    // String: the text's number among its workbook's texts (0, 1, ...): one
    // number, one text. Cells that share a stored text (a shared string) share
    // its number; equal texts stored apart (inline ones) may not.
    uint32_t text_id = 0;
    double number = 0;      // Number
    std::string_view text;  // String (UTF-8); valid while the Workbook lives
    bool boolean = false;   // Bool
    uint8_t error = 0;      // Error: BIFF error code (0x07 #DIV/0!, 0x2A #N/A, ...)
    uint16_t format = 0;    // number format index where the format carries one
    bool formula = false;   // the cell holds a formula
};

class Sheet {
public:
    virtual ~Sheet() = default;
    virtual const std::string& name() const = 0;  // UTF-8
    virtual SheetKind kind() const = 0;
    virtual Visibility visibility() const = 0;
    // Used area from the cells actually present (0-based, inclusive).
    // empty() is true when the sheet holds no cell; the bounds are then 0.
    virtual bool empty() const = 0;
    virtual int first_row() const = 0;
    virtual int last_row() const = 0;
    virtual int first_col() const = 0;
    virtual int last_col() const = 0;
    // Random access, 0-based; a position outside the store is Empty. Fast:
    // the stand-ins call it once for every cell they visit.
    virtual Cell cell(int row, int col) const = 0;
    // The rows that hold cells, for walks that cost by the cells a sheet
    // holds, not by its area (A1 and XFD1048576 span 17 billion cells): the
    // first such row at or after row, or the last at or before it; -1 when
    // there is none.
    virtual int next_row(int row) const = 0;
    virtual int previous_row(int row) const = 0;
    // The columns from col0 to col1 that hold a cell in row, ascending.
    virtual void row_columns(int row, int col0, int col1, std::vector<int>& columns) const = 0;
};

class Workbook {
public:
    virtual ~Workbook() = default;
    virtual Format format() const = 0;
    virtual bool date1904() const = 0;
    virtual size_t sheet_count() const = 0;
    virtual const Sheet& sheet(size_t index) const = 0;  // workbook order
    // Number format code the workbook defines for a format index (custom
    // formats such as "yyyy-mm-dd", to tell dates); empty for an index it
    // does not define, i.e. a built-in format.
    virtual std::string_view format_code(uint16_t /*index*/) const { return {}; }
    // What was left out of a workbook that is damaged in part (a sheet whose
    // data cannot be read, cells that are out of range or refer to nothing):
    // one UTF-8 message each; empty for a sound workbook. A workbook damaged
    // throughout is not opened at all.
    virtual const std::vector<std::string>& skipped() const = 0;
};

// What a file's first bytes say it is (D0 CF 11 E0 ... or an Excel 2.x-4.0
// BOF record -> Xls, "PK\3\4" -> Xlsx).
Format sniff_format(const void* data, size_t size);

// Opens a workbook from a file (path in the platform's narrow encoding) or
// from memory. On failure returns null and sets error to a clear message,
// which quotes no more than a short excerpt of the file's content. Only a
// regular file on disk is read: a name that opens a device is refused.
std::unique_ptr<Workbook> open_workbook(const std::string& path, std::string& error);
std::unique_ptr<Workbook> open_workbook_memory(const void* data, size_t size, std::string& error);

// The first half of open_workbook, for a caller that looks at the bytes
// before it opens them from memory: the whole file in buffer, its length in
// size; false, with open_workbook's message in error, when it is no regular
// file on disk or cannot be read.
bool read_workbook_file(const std::string& path, detail::GrowBuffer& buffer, size_t& size, std::string& error);
// Files are read into one buffer that only grows and is kept from workbook to
// workbook: a fresh buffer per file costs a page fault per page on every read.
struct FileBuffer : detail::GrowBuffer {};
using KeptFileBuffer = detail::Kept<FileBuffer, size_t(256) << 20>;

}  // namespace reader
