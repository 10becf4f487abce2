// The cells of a worksheet part (and the texts of the shared strings part). A scanner made for the shape worksheets are
// written in reads them straight from the part's bytes; whatever it does not
// fully recognise (a DOCTYPE, another encoding, a character or construct it
// is not sure expat would accept) makes it give up, and expat reads the part
// instead. Both feed the same cell logic, so both give the same cells and
// the same errors.
#pragma once
#include "cell_store.h"
#include "zip_archive.h"

#include <string>
#include <string_view>
#include <vector>

namespace reader::detail {

// What a worksheet's cells refer to in the rest of the workbook.
struct SheetContext {
    WorkbookData& book;                       // its string pool takes inline texts
    size_t shared_count;                      // shared strings a cell may name
    const std::vector<uint16_t>& xf_formats;  // cell style -> number format
    // Where cells out of range or naming a shared string that does not exist
    // are counted and left out; without it such a cell fails the part.
    SkippedCells* skipped = nullptr;
};

enum class SheetParser {
    Auto,   // the scanner, expat where it gives up
    Expat,  // expat alone: what the scanner is checked against
};

// Reads a worksheet part's cells into cells. When the scanner gives up, what
// it stored (cells and texts) is taken back before expat reads the part.
// gave_up, when given, is set to why the scanner gave up, or to null when
// its result stands.
bool parse_sheet(std::string_view part, std::string_view bytes, SheetBuilder& cells, const SheetContext& context,
                 std::string& error, SheetParser parser = SheetParser::Auto, const char** gave_up = nullptr);

// The same over a part streamed from its archive, a window at a time: for
// parts too big to hold whole. Where the scanner gives up, expat reads the
// entry again.
bool parse_sheet(const ZipArchive& zip, const ZipArchive::Entry& entry, SheetBuilder& cells,
                 const SheetContext& context, std::string& error, SheetParser parser = SheetParser::Auto,
                 const char** gave_up = nullptr);

// The texts of a shared strings part into pool, in the same way: the
// scanner, expat where it gives up.
bool parse_shared_strings(std::string_view part, std::string_view bytes, StringPool& pool, std::string& error,
                          SheetParser parser = SheetParser::Auto, const char** gave_up = nullptr);
bool parse_shared_strings(const ZipArchive& zip, const ZipArchive::Entry& entry, StringPool& pool, std::string& error,
                          SheetParser parser = SheetParser::Auto, const char** gave_up = nullptr);

}  // namespace reader::detail
