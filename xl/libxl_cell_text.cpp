// Cell type, cell format and string operations, and reading and writing any
// cell as text.
#include "xl/libxl_cell_text.h"

#include <cmath>

#include "platform/date.h"
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

namespace {

// The library's cell types.
enum CellType { CellEmpty, CellNumber, CellString, CellBool, CellBlank, CellError };

// 1 January 1900 and 1 March 1900. DateSerial counts a 29 February 1900,
// which never was, only from March on; before that its numbers are a day off
// the spreadsheets' ones.
constexpr double kJanuary1900 = 2.0;
constexpr double kMarch1900 = 61.0;

Text TwoDigits(int value) { return text_right("00" + to_text(value), 2); }

}  // namespace

int LibXlWrapper::sheet_cell_type(XlHandle sheet, int row, int column) {
    return libxl::xlSheetCellTypeA(sheet, row, column);
}

bool LibXlWrapper::sheet_is_formula(XlHandle sheet, int row, int column) {
    return libxl::xlSheetIsFormulaA(sheet, row, column);
}

XlHandle LibXlWrapper::sheet_cell_format(XlHandle sheet, int row, int column) {
    return libxl::xlSheetCellFormatA(sheet, row, column);
}

void LibXlWrapper::sheet_set_cell_format(XlHandle sheet, int row, int column, XlHandle format) {
    libxl::xlSheetSetCellFormatA(sheet, row, column, format);
}

Text LibXlWrapper::sheet_read_str(XlHandle sheet, int row, int column, XlHandle* format) {
    return libxl::xlSheetReadStrA(sheet, row, column, format);
}

const char* LibXlWrapper::sheet_read_str_in_place(XlHandle sheet, int row, int column) {
    const char* text = libxl::xlSheetReadStrA.raw(sheet, row, column, nullptr);
    return text ? text : "";
}

Text LibXlWrapper::read_cell_as_text(XlHandle sheet, int row, int column, int* cell_type) {
    int type = sheet_cell_type(sheet, row, column);
    if (cell_type) *cell_type = type;
    switch (type) {
    case CellNumber: return to_text(sheet_read_num(sheet, row, column));
    case CellString: return sheet_read_str(sheet, row, column);
    case CellBool: return sheet_read_bool(sheet, row, column) ? "TRUE" : "FALSE";
    case CellError: return to_text(sheet_read_error(sheet, row, column));
    default: return "";
    }
}

bool LibXlWrapper::sheet_write_str(XlHandle sheet, int row, int column, const Text& value, XlHandle format) {
    return libxl::xlSheetWriteStrA(sheet, row, column, value.c_str(), format);
}

bool LibXlWrapper::write_cell_from_text(XlHandle sheet, int row, int column, const Text& value, XlHandle format) {
    Text w = value;
    switch (ClassifyCellText(w)) {
    case TextBlank: return sheet_write_blank(sheet, row, column, format);
    case TextString: return sheet_write_str(sheet, row, column, w, format);
    case TextBool: return sheet_write_bool(sheet, row, column, w == "1", format);
    case TextFormula: return sheet_write_formula(sheet, row, column, w, format);
    default: return sheet_write_num(sheet, row, column, to_number(w), format);
    }
}

int ClassifyCellText(Text& w) {
    if (w.empty()) return TextBlank;
    if (IsPlainNumberText(w)) return TextNumber;
    if (std::fabs(to_number(w)) <= 0.0000001) {
        if (w == "TRUE" || w == "FALSE") {
            w = w == "TRUE" ? "1" : "0";
            return TextBool;
        }
        if (w[0] == '=') {
            w.erase(0, 1);
            return TextFormula;
        }
        if (w[0] == '\'') {
            // An apostrophe protects what would be written as something else,
            // and goes. A rest that begins with one is a string already, so
            // one level of looking deeper is enough, however many follow.
            Text rest = w.substr(1);
            if (!text_starts_with(rest, "'") && ClassifyCellText(rest) > TextString) w.erase(0, 1);
        }
        return TextString;
    }
    // Only dates written the way they read back; never an invalid one, and
    // none before March 1900, whose serial numbers would be a day off.
    double date;
    if (parse_date(w, &date) && date >= kMarch1900 &&
        text_starts_with(FormatDateTime(date, "yyyy-MM-dd HH:mm:ss"), w)) {
        w = to_text(DateSerial(date));
        return TextDate;
    }
    return TextString;
}

bool IsPlainNumberText(const Text& w) {
    int dots = 0;
    bool digit = false;
    for (size_t i = 0; i < w.size(); ++i) {
        char c = w[i];
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '+' || c == '-') {
            if (i > 0) return false;
        } else if (c == '.') ++dots;
        else return false;
    }
    // A lone sign or dot, often a placeholder, is no number.
    return dots <= 1 && digit;
}

Text FormatDateTime(double date, const Text& pattern) {
    DateParts p = date_parts(date);
    Text year = to_text(p.year);
    const std::pair<const char*, Text> tokens[] = {
        {"yyyy", year},
        {"yy", text_right(year, 2)},
        {"MM", TwoDigits(p.month)},
        {"M", to_text(p.month)},
        {"dd", TwoDigits(p.day)},
        {"d", to_text(p.day)},
        {"HH", TwoDigits(p.hour)},
        {"H", to_text(p.hour)},
        {"mm", TwoDigits(p.minute)},
        {"m", to_text(p.minute)},
        {"ss", TwoDigits(p.second)},
        {"s", to_text(p.second)},
    };
    Text out = pattern;
    for (const auto& [token, value] : tokens) out = replace_subtext(out, token, value);
    return out;
}

double DateSerial(double date) { return date_difference_days(kJanuary1900, date) + 2; }

}  // namespace xl
