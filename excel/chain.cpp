// The chain steps that ExcelApp and ExcelSheet operations share.
#include "excel/chain.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace excel {

namespace {

// ASCII blanks and the full-width blank.
size_t blank_width(std::string_view text, size_t i) {
    unsigned char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return 1;
    if (c == 0xA1 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA1) return 2;
    return 0;
}

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && blank_width(text, 0)) text.remove_prefix(blank_width(text, 0));
    for (;;) {
        // A trailing full-width blank is two bytes; a lone 0xA1 could be a trail byte.
        if (text.size() >= 2 && blank_width(text, text.size() - 2) == 2) text.remove_suffix(2);
        else if (!text.empty() && blank_width(text, text.size() - 1) == 1) text.remove_suffix(1);
        else break;
    }
    return text;
}

// The value of a text made only of decimal digits (ASCII or full-width);
// false for anything else, the empty text and numbers past int's range.
bool whole_number(std::string_view text, int& value) {
    if (text.empty()) return false;
    long long n = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
            i += 1;
        } else if (c == 0xA3 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xB0 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0xB9) {
            digit = static_cast<unsigned char>(text[i + 1]) - 0xB0;
            i += 2;
        } else {
            return false;
        }
        n = n * 10 + digit;
        if (n > INT_MAX) return false;
    }
    value = static_cast<int>(n);
    return true;
}

// The value of a text that is one number (sign, digits, point, exponent;
// full-width forms count); false for anything more or less.
bool real_number(std::string_view text, double& value) {
    std::string ascii;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (static_cast<unsigned char>(c) == 0xA3 && i + 1 < text.size()) {
            c = static_cast<char>(static_cast<unsigned char>(text[i + 1]) - 0x80);  // A3 xx is ASCII xx - 0x80
            ++i;
        }
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c == '\0' || !std::strchr("+-.eE", c))) return false;
        ascii.push_back(c);
    }
    if (ascii.find_first_of("0123456789") == std::string::npos) return false;
    char* end = nullptr;
    value = std::strtod(ascii.c_str(), &end);
    return end == ascii.c_str() + ascii.size();
}

}  // namespace

Arg name_or_index(const Text& text) {
    int number;
    if (whole_number(trim_blanks(text), number) && number != 0) return Arg(number);
    return Arg(text);
}

Arg window_item(const Text& text) {
    double number;
    if (real_number(trim_blanks(text), number) && std::fabs(number) > 0.0000001) return Arg(number);
    return Arg(text);
}

int sheet_or_active(const ComObject& app, const Opt<int>& sheet) {
    return sheet.given ? sheet.value : app.get("ActiveSheet").get_int("Index");
}

ComObject default_sheet(const ComObject& app, const Opt<int>& sheet) {
    int number = sheet_or_active(app, sheet);
    return app.get("ActiveWorkbook").get("Sheets").get("Item", {number});
}

ComObject worksheet(const ComObject& app, const Opt<int>& sheet, const char* worksheets, const char* item) {
    if (!sheet.given) return app.get("ActiveSheet");
    return app.get(worksheets).get(item, {sheet.value});
}

ComObject sheet_by_name_or_index(const ComObject& app, const Text& text) {
    return app.get("ActiveWorkbook").get("Sheets").get("Item", {name_or_index(text)});
}

ComObject workbook_by_name_or_index(const ComObject& app, const Text& text) {
    return app.get("Workbooks").get("Item", {name_or_index(text)});
}

ComObject active_page_setup(const ComObject& app) {
    return app.get("ActiveWorkbook").get("ActiveSheet").get("PageSetup");
}

Text address_of(const ComObject& range, bool row_absolute, bool column_absolute) {
    return range.get_text("Address", {row_absolute, column_absolute});
}

ComObject worksheet_function(const ComObject& app) { return app.get("Application").get("WorksheetFunction"); }

}  // namespace excel
