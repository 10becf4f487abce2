#include "excel/used_range.h"

namespace excel {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One side of the address without "$": column letters, row digits, or both
// in that order. Letters come back in capitals.
bool SplitReference(const Text& reference, Text& letters, Text& digits) {
    letters.clear();
    digits.clear();
    size_t i = 0;
    for (; i < reference.size() && IsLetter(reference[i]); ++i) letters += static_cast<char>(reference[i] & ~0x20);
    for (; i < reference.size() && IsDigit(reference[i]); ++i) digits += reference[i];
    return i == reference.size() && (!letters.empty() || !digits.empty()) && letters.size() <= 3 && digits.size() <= 7;
}

int ColumnNumber(const Text& letters) {
    int column = 0;
    for (char c : letters) column = column * 26 + (c - 'A' + 1);
    return column;
}

}  // namespace

bool UsedRangeCorner(const Text& address, Text& first_cell, int& last_column) {
    Text plain;
    for (char c : address)
        if (c != '$') plain += c;
    size_t colon = plain.find(':');
    Text first = plain.substr(0, colon);
    Text last = colon == Text::npos ? first : plain.substr(colon + 1);
    Text letters0, digits0, letters1, digits1;
    if (!SplitReference(first, letters0, digits0) || !SplitReference(last, letters1, digits1)) return false;
    // Both sides of one form: cells, rows or columns.
    if (letters0.empty() != letters1.empty() || digits0.empty() != digits1.empty()) return false;
    bool whole_rows = letters0.empty();
    if (whole_rows && colon == Text::npos) return false;       // "3" alone is no address
    if (digits0.empty() && colon == Text::npos) return false;  // nor "C"
    first_cell = (whole_rows ? Text("A") : letters0) + (digits0.empty() ? Text("1") : digits0);
    last_column = whole_rows ? kEveryColumn : ColumnNumber(letters1);
    return true;
}

}  // namespace excel
