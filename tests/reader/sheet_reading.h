// A worksheet part read alone, through the scanner or through expat only,
// in a workbook of three shared strings ("zero", "one", "two") and three cell
// styles (formats 0, 14 and 170); or a shared strings part read alone into
// an empty workbook.
#pragma once
#include "sheet_scanner.h"

#include <memory>
#include <string>
#include <string_view>

namespace reader_test {

struct SheetReading {
    std::unique_ptr<reader::detail::WorkbookData> book;
    bool ok = false;
    std::string error;
    const char* gave_up = nullptr;  // why the scanner gave up; null when its result stands

    const reader::detail::SheetData& sheet() const {
        return static_cast<const reader::detail::SheetData&>(book->sheet(0));
    }
};

inline SheetReading read_sheet_part(std::string_view xml, reader::detail::SheetParser parser) {
    using namespace reader::detail;
    static const std::vector<uint16_t> kFormats = {0, 14, 170};
    SheetReading out;
    out.book = std::make_unique<WorkbookData>(reader::Format::Xlsx);
    uint32_t id;
    for (const char* text : {"zero", "one", "two"}) out.book->strings.add(text, id);
    SheetData& sheet = out.book->add_sheet("S", reader::SheetKind::Worksheet, reader::Visibility::Visible);
    SheetBuilder cells(sheet, out.book->cell_total);
    out.ok =
        parse_sheet("xl/worksheets/sheet1.xml", xml, cells, {*out.book, 3, kFormats}, out.error, parser, &out.gave_up);
    if (out.ok) cells.finish();
    return out;
}

inline SheetReading read_shared_part(std::string_view xml, reader::detail::SheetParser parser) {
    using namespace reader::detail;
    SheetReading out;
    out.book = std::make_unique<WorkbookData>(reader::Format::Xlsx);
    out.ok = parse_shared_strings("xl/sharedStrings.xml", xml, out.book->strings, out.error, parser, &out.gave_up);
    return out;
}

}  // namespace reader_test
