// Colours, fonts, border styles, inserting, deleting and clearing, and the
// colouring of repeated and unique values.
#include <algorithm>
#include <vector>

#include "excel/chain.h"
#include "excel/constants.h"
#include "excel/excel_sheet.h"

namespace excel {

namespace {

// The highlight of the two colouring walks when none is given (red).
constexpr int kHighlightColorIndex = 3;
// The shifts insert_rows and insert_columns pass when none is given.
constexpr int kInsertRowsShift = 3;
constexpr int kInsertColumnsShift = 2;
// Range.PageBreak.
constexpr int kPageBreakSet = 1;
constexpr int kPageBreakRemove = 0;

// Range(range), on a sheet (an omitted one being the one in view) or on one
// cell of it; empty when the arguments fit neither form.
ComObject range_or_cell(const ComObject& target_sheet, const Opt<int>& row, const Opt<int>& column,
                        const Opt<Text>& range, const char* range_member) {
    // Only a given range with neither row nor column gives Range(range); every other mix goes to
    // Cells.Item(row, column) with the values as held, so set_orientation checks the two forms
    // before calling this.
    if (!row.given && !column.given && range.given) return target_sheet.get(range_member, {range.value});
    return target_sheet.get("cells").get("item", {row.value, column.value});
}

// One cell value as the colouring walks compare them: a blank (nothing, or
// the empty text) matches nothing; texts match without regard to ASCII
// case, as Excel compares them; numbers, dates and currency by their value;
// a number never matches a text that reads as it.
class CellValue {
public:
    // The kind is fixed once here so that == compares plain fields: a boolean is held as 1 or 0
    // and an error as its SCODE, and each is equal only within its own kind.
    explicit CellValue(const Variant& value) {
        switch (value.type()) {
        case VT_EMPTY:
        case VT_NULL: kind_ = Kind::blank; break;
        case VT_BSTR:
            kind_ = Kind::text;
            value.read_text(text_);
            // An empty text counts as blank, so it never matches another empty cell.
            if (text_.empty()) kind_ = Kind::blank;
            break;
        case VT_BOOL:
            kind_ = Kind::boolean;
            number_ = value.to_bool() ? 1 : 0;
            break;
        case VT_ERROR:
            kind_ = Kind::error;
            number_ = value.raw().scode;
            break;
        // Any other variant is kept as a number when read_number succeeds, and as blank, matching
        // nothing, when it fails.
        default: kind_ = value.read_number(number_) ? Kind::number : Kind::blank; break;
        }
    }

    bool blank() const { return kind_ == Kind::blank; }

    bool operator==(const CellValue& other) const {
        // Blank fails first, so a blank is not even equal to itself; the kinds must agree, so the
        // number 1 and the boolean true differ though both hold 1.
        if (blank() || kind_ != other.kind_) return false;
        if (kind_ != Kind::text) return number_ == other.number_;
        // With the lengths equal, a case-insensitive find that lands at position 1 covers the
        // whole text, so "Apple" equals "APPLE" but "App" does not equal "Apple".
        return text_.size() == other.text_.size() && find_text(text_, other.text_, 1, true) == 1;
    }

private:
    enum class Kind { blank, text, number, boolean, error };
    Kind kind_ = Kind::blank;
    Text text_;
    double number_ = 0;
};

// A linear scan: each call makes one comparison per held value, so a walk over n rows makes about
// n squared over two comparisons.
int count_of(const std::vector<CellValue>& values, const CellValue& value) {
    int n = 0;
    for (const CellValue& v : values)
        if (v == value) ++n;
    return n;
}

}  // namespace

// The range is taken from the application, so it is on the active sheet; the result is the put's
// own success.
bool ExcelSheet::set_interior_color_index(const Text& range, int index) {
    return app().get("Range", {range}).get("Interior").put("Colorindex", {index});
}

bool ExcelSheet::set_font_color(const Text& range, int color) {
    return app().get("Range", {range}).get("Font").put("Color", {color});
}

int ExcelSheet::interior_color(Opt<int> sheet, const Text& range) {
    return default_sheet(app(), sheet).get("Range", {range}).get("Interior").get_variant("Color").to_int();
}

int ExcelSheet::font_color_index(Opt<int> sheet, const Text& range) {
    return default_sheet(app(), sheet).get("Range", {range}).get("Font").get_variant("ColorIndex").to_int();
}

bool ExcelSheet::active_cell_allow_edit() { return app().get("ActiveCell").get_bool("AllowEdit"); }

// Without a call the last-error text would be an earlier call's: fit
// neither form, it is false.
bool ExcelSheet::set_orientation(Opt<int> sheet, int degrees, Opt<int> row, Opt<int> column, Opt<Text> range) {
    bool range_form = !row.given && !column.given && range.given;
    bool cell_form = row.given && column.given && !range.given;
    if (!range_form && !cell_form) return false;
    ComObject target = range_or_cell(worksheet(app(), sheet, "worksheets", "item"), row, column, range, "range");
    target.put("Orientation", {degrees});
    // Success is read from the last-error text, since the put's own result is not kept.
    return com_last_error_text().empty();
}

bool ExcelSheet::set_font(const Text& range, Opt<Text> name, Opt<int> size, Opt<int> color_index, Opt<bool> bold,
                          Opt<bool> strikethrough, Opt<bool> superscript, Opt<bool> subscript, Opt<int> underline,
                          Opt<bool> italic) {
    ComObject font = app().get("Range", {range}).get("Font");
    if (font.empty()) return false;
    bool ok = true;
    // Each given member is written in turn; after the first refused write ok stays false and later
    // members are skipped, while earlier ones stay applied. With nothing given the result is true
    // and the font is untouched.
    auto write = [&](const char* member, const auto& value) {
        if (value.given && ok) ok = font.put(member, {value.value});
    };
    write("Name", name);
    write("Size", size);
    write("ColorIndex", color_index);
    write("Bold", bold);
    write("Strikethrough", strikethrough);
    write("Superscript", superscript);
    write("Subscript", subscript);
    write("Underline", underline);
    write("Italic", italic);
    return ok;
}

bool ExcelSheet::set_font_size(const Text& range, int size) {
    return app().get("Range", {range}).get("Font").put("Size", {size});
}

bool ExcelSheet::set_font_name(const Text& range, const Text& name) {
    return app().get("Range", {range}).get("Font").put("Name", {name});
}

bool ExcelSheet::set_bold(const Text& range, Opt<bool> on) {
    // An omitted flag turns the style on; the same holds for italic, strikethrough and underline.
    return app().get("Range", {range}).get("Font").put("Bold", {on.value_or(true)});
}

bool ExcelSheet::set_italic(const Text& range, Opt<bool> on) {
    return app().get("Range", {range}).get("Font").put("Italic", {on.value_or(true)});
}

bool ExcelSheet::set_strikethrough(const Text& range, Opt<bool> on) {
    return app().get("Range", {range}).get("Font").put("Strikethrough", {on.value_or(true)});
}

bool ExcelSheet::set_underline(const Text& range, Opt<bool> on) {
    return app().get("Range", {range}).get("Font").put("UnderLine", {on.value_or(true)});
}

bool ExcelSheet::set_border_weight(const Text& range, double weight) {
    return app().get("Range", {range}).get("borders").put("Weight", {weight});
}

bool ExcelSheet::set_border_color_index(const Text& range, int index) {
    return app().get("Range", {range}).get("borders").put("ColorIndex", {index});
}

bool ExcelSheet::set_border_line_style(const Text& range, int style) {
    return app().get("Range", {range}).get("borders").put("LineStyle", {style});
}

void ExcelSheet::insert_rows(const Text& range, Opt<int> shift) {
    // An omitted shift passes kInsertRowsShift to Rows.Insert; insert_columns likewise passes
    // kInsertColumnsShift.
    app().get("Range", {range}).get("Rows").call("Insert", {shift.value_or(kInsertRowsShift)});
}

void ExcelSheet::insert_columns(const Text& range, Opt<int> shift) {
    app().get("Range", {range}).get("Columns").call("Insert", {shift.value_or(kInsertColumnsShift)});
}

// Rows is taken from the application, so the row is on the active sheet; rows below it move up.
void ExcelSheet::delete_row(int row) { app().get("Rows").get("item", {row}).call("Delete"); }

void ExcelSheet::delete_column(int column) { app().get("Columns").get("item", {column}).call("Delete"); }

void ExcelSheet::clear_selection_comments() { app().get("Application").get("Selection").call("ClearComments"); }

bool ExcelSheet::remove_spaces(Opt<int> sheet, const Text& range) {
    // Only the single space character is replaced with nothing; other whitespace stays. The result
    // is Replace's own return value read as a bool.
    return default_sheet(app(), sheet).get("Range", {range}).call_bool("Replace", {Text(" "), Text("")});
}

bool ExcelSheet::delete_visible_cells(Opt<int> sheet, const Text& range) {
    // Only the visible cells of the range are deleted, so rows hidden by a filter keep their
    // cells.
    worksheet(app(), sheet).get("Range", {range}).call("SpecialCells", {xlCellTypeVisible}).call("Delete");
    return com_last_error_text().empty();
}

void ExcelSheet::clear_range(Opt<int> sheet, const Text& range) {
    worksheet(app(), sheet).get("Range", {range}).call("Clear");
}

void ExcelSheet::clear_formats(Opt<int> sheet, const Text& range) {
    worksheet(app(), sheet).get("Range", {range}).call("ClearFormats");
}

void ExcelSheet::clear_contents(Opt<int> sheet, const Text& range) {
    worksheet(app(), sheet).get("Range", {range}).call("ClearContents");
}

void ExcelSheet::clear_comments(Opt<int> sheet, const Text& range) {
    worksheet(app(), sheet).get("Range", {range}).call("ClearComments");
}

bool ExcelSheet::set_page_break(const Text& range) {
    return app().get("Range", {range}).put("PageBreak", {kPageBreakSet});
}

bool ExcelSheet::remove_page_break(const Text& range) {
    return app().get("Range", {range}).put("PageBreak", {kPageBreakRemove});
}

void ExcelSheet::unique_records(const Text& range, Opt<Text> copy_to) {
    // AdvancedFilter with Unique true and no criteria range: with copy_to the distinct rows are
    // copied there; otherwise duplicate rows are hidden in place.
    if (copy_to.given) {
        ComObject target = app().get("Range", {copy_to.value});
        app().get("Range", {range}).call("AdvancedFilter", {xlFilterCopy, kMissing, target, true});
    } else {
        app().get("Range", {range}).call("AdvancedFilter", {xlFilterInPlace, kMissing, kMissing, true});
    }
}

bool ExcelSheet::remove_duplicates(Opt<int> sheet, Opt<int> columns, const Text& range) {
    // One column by default, and xlNo so the first row counts as data and may itself be removed.
    worksheet(app(), sheet).get("Range", {range}).call("RemoveDuplicates", {columns.value_or(1), xlNo});
    return com_last_error_text().empty();
}

// The values are compared here, not by COUNTIF: its criterion would take
// "a*", "?", ">5" or "=1" as patterns and fails on texts over 255 bytes.
void ExcelSheet::color_repeated_values(int column, int first_row, int last_row, Opt<int> color_index) {
    // Values of the rows already walked, in order.
    std::vector<CellValue> above;
    for (int r = first_row; r <= last_row; ++r) {
        CellValue value(app().get("cells").get("item", {r, column}).get_variant("Value"));
        // A value already seen above is coloured; its first row is not. Example: rows 1 to 4
        // holding "A", "a", blank, "A" colour rows 2 and 4, and the blank never.
        if (count_of(above, value) > 0) {
            app()
                .get("cells")
                .get("item", {r, column})
                .get("Interior")
                .put("Colorindex", {color_index.value_or(kHighlightColorIndex)});
        }
        // Pushed only after the check, so a value never counts itself.
        above.push_back(std::move(value));
    }
}

// The count runs over the whole column, rows outside first_row..last_row
// included: its used part is read once. A blank row is skipped, never the end
// of the walk.
void ExcelSheet::color_unique_values(Opt<int> sheet, int column, int first_row, int last_row, Opt<int> color_index) {
    ComObject ws = worksheet(app(), sheet);
    ComObject used = ws.get("UsedRange");
    int top = used.get_int("Row");
    // Example: a used range that starts at row 3 with 10 rows gives bottom 3 + 10 - 1 = 12.
    int bottom = top + used.get("Rows").get_int("Count") - 1;
    // Only the bounds are needed, so the UsedRange object is let go before the cell reads.
    used.release();
    std::vector<CellValue> whole;
    for (int r = top; r <= bottom; ++r)
        whole.emplace_back(ws.get("cells").get("item", {r, column}).get_variant("Value"));
    // Clamped to the used range, so rows outside it are never coloured and whole[r - top] stays in
    // bounds; a first_row above last_row colours nothing.
    for (int r = std::max(first_row, top); r <= std::min(last_row, bottom); ++r) {
        const CellValue& value = whole[r - top];
        // A count of 1 means only this row holds the value: with rows 3 to 5 holding "x", "y",
        // "X", only row 4 is coloured.
        if (!value.blank() && count_of(whole, value) == 1) {
            ws.get("cells")
                .get("item", {r, column})
                .get("Interior")
                .put("Colorindex", {color_index.value_or(kHighlightColorIndex)});
        }
    }
}

}  // namespace excel
