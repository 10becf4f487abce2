#include "standins/excel/address.h"

namespace excel_standin {
namespace {

enum class RefKind { Cell, Column, Row };

struct Ref {
    RefKind kind;
    int row = 0, col = 0;  // 0-based
};

bool is_letter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool parse_ref(std::wstring_view s, const Grid& grid, Ref& ref) {
    size_t i = 0;
    if (i < s.size() && s[i] == L'$') ++i;
    long long col = 0;
    size_t letters = 0;
    for (; i < s.size() && is_letter(s[i]); ++i, ++letters) {
        if (letters == 4) return false;
        col = col * 26 + ((s[i] | 0x20) - L'a' + 1);
    }
    if (letters == 0 && i > 0 && !(i < s.size() && is_digit(s[i]))) return false;
    bool row_dollar = letters > 0 && i < s.size() && s[i] == L'$';
    if (row_dollar) ++i;
    long long row = 0;
    size_t digits = 0;
    for (; i < s.size() && is_digit(s[i]); ++i, ++digits) {
        if (digits == 8) return false;
        row = row * 10 + (s[i] - L'0');
    }
    if (i != s.size() || (letters == 0 && digits == 0) || (row_dollar && digits == 0)) return false;
    if (letters > 0 && (col < 1 || col > grid.cols)) return false;
    if (digits > 0 && (row < 1 || row > grid.rows)) return false;
    ref.kind = letters == 0 ? RefKind::Row : digits == 0 ? RefKind::Column : RefKind::Cell;
    ref.row = static_cast<int>(row) - 1;
    ref.col = static_cast<int>(col) - 1;
    return true;
}

std::wstring row_text(int row, bool absolute) { return (absolute ? L"$" : L"") + std::to_wstring(row + 1); }

std::wstring col_text(int col, bool absolute) { return (absolute ? L"$" : L"") + column_name(col); }

}  // namespace

bool parse_address(std::wstring_view text, const Grid& grid, Area& area) {
    size_t colon = text.find(L':');
    Ref a, b;
    if (!parse_ref(text.substr(0, colon), grid, a)) return false;
    if (colon == std::wstring_view::npos) {
        if (a.kind != RefKind::Cell) return false;
        b = a;
    } else if (!parse_ref(text.substr(colon + 1), grid, b) || b.kind != a.kind) {
        return false;
    }
    if (a.kind == RefKind::Row) {
        a.col = 0;
        b.col = grid.cols - 1;
    } else if (a.kind == RefKind::Column) {
        a.row = 0;
        b.row = grid.rows - 1;
    }
    area.row0 = a.row < b.row ? a.row : b.row;
    area.row1 = a.row < b.row ? b.row : a.row;
    area.col0 = a.col < b.col ? a.col : b.col;
    area.col1 = a.col < b.col ? b.col : a.col;
    return true;
}

std::wstring column_name(int col) {
    std::wstring name;
    for (int n = col + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<wchar_t>(L'A' + (n - 1) % 26));
    return name;
}

std::wstring format_address(const Area& area, const Grid& grid, bool row_absolute, bool col_absolute) {
    if (area.col0 == 0 && area.col1 == grid.cols - 1)
        return row_text(area.row0, row_absolute) + L":" + row_text(area.row1, row_absolute);
    if (area.row0 == 0 && area.row1 == grid.rows - 1)
        return col_text(area.col0, col_absolute) + L":" + col_text(area.col1, col_absolute);
    std::wstring first = col_text(area.col0, col_absolute) + row_text(area.row0, row_absolute);
    if (area.row0 == area.row1 && area.col0 == area.col1) return first;
    return first + L":" + col_text(area.col1, col_absolute) + row_text(area.row1, row_absolute);
}

}  // namespace excel_standin
