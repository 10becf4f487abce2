// Range.Find of the stand-in Excel: which texts match and in which order
// the cells of a range are visited.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "standins/excel/address.h"

namespace excel_standin {

// The settings of one Find; Excel keeps them for FindNext.
struct FindSettings {
    std::wstring what;
    bool whole = false;       // LookAt xlWhole (1) rather than xlPart (2)
    bool by_columns = false;  // SearchOrder xlByColumns (2)
    bool match_case = false;
    bool match_byte = false;  // False: full-width forms match their ASCII forms
};

// Tests displayed texts against What: "*" and "?" are wildcards, "~"
// escapes the next character; case ignored unless match_case.
class TextMatcher {
public:
    explicit TextMatcher(const FindSettings& settings);
    bool matches(std::wstring_view text) const;

private:
    struct Token {
        enum Kind { Char, Any, Many } kind;
        wchar_t ch;
    };
    std::wstring fold(std::wstring_view text) const;
    std::vector<Token> pattern_;
    bool match_case_, match_byte_;
};

// Where a sheet holds cells, in one search order: the majors (rows, or
// columns when by columns) that hold cells and the minors each holds.
class HeldCells {
public:
    virtual ~HeldCells() = default;
    // The first major at or after m that holds a cell, or the last at or
    // before it; -1 when there is none.
    virtual int next_major(int m) const = 0;
    virtual int previous_major(int m) const = 0;
    // The minors from lo to hi held in major m, ascending.
    virtual void minors(int m, int lo, int hi, std::vector<int>& out) const = 0;
};

// Every position of a range, held or not: an empty What matches an empty
// cell (its walk ends at the first one, so it visits no more than the
// cells held plus one).
class EveryPosition final : public HeldCells {
public:
    int next_major(int m) const override { return m; }
    int previous_major(int m) const override { return m; }
    void minors(int, int lo, int hi, std::vector<int>& out) const override {
        out.clear();
        for (int n = lo; n <= hi; ++n) out.push_back(n);
    }
};

// Visits the cells of `scan` (the part of a searched range that can hold a
// match) that `held` gives, in search order: from the cell after `after`
// (before it when backward) to the end, then from the start, `after` itself
// last. Returns true with the first cell for which test(row, col) holds.
// Only the held cells: what lies between them cannot match a non-empty What,
// and a sheet's area may span 17 billion cells where it holds two.
template <class Test>
bool scan_held(const HeldCells& held, const Area& scan, int after_row, int after_col, bool by_columns, bool backward,
               Test test, int& row, int& col) {
    int major0 = by_columns ? scan.col0 : scan.row0, major1 = by_columns ? scan.col1 : scan.row1;
    int minor0 = by_columns ? scan.row0 : scan.col0, minor1 = by_columns ? scan.row1 : scan.col1;
    int am = by_columns ? after_col : after_row, an = by_columns ? after_row : after_col;
    std::vector<int> minors;
    // The held cells from (m0, n0) to (m1, n1) in search order, inside scan.
    auto span = [&](int m0, int n0, int m1, int n1) {
        int first = std::max(m0, major0), last = std::min(m1, major1);
        if (first > last) return false;
        for (int m = backward ? held.previous_major(last) : held.next_major(first); m != -1 && m >= first && m <= last;
             m = backward ? held.previous_major(m - 1) : held.next_major(m + 1)) {
            held.minors(m, m == m0 ? std::max(n0, minor0) : minor0, m == m1 ? std::min(n1, minor1) : minor1, minors);
            for (size_t k = 0; k < minors.size(); ++k) {
                int n = minors[backward ? minors.size() - 1 - k : k];
                int r = by_columns ? n : m, c = by_columns ? m : n;
                if (test(r, c)) {
                    row = r;
                    col = c;
                    return true;
                }
            }
        }
        return false;
    };
    // Forward: after `after` to the end, then the start up to `after`;
    // backward: before it to the start, then the end down to it.
    if (!backward) return span(am, an + 1, major1, minor1) || span(major0, minor0, am, an);
    return span(major0, minor0, am, an - 1) || span(am, an, major1, minor1);
}

}  // namespace excel_standin
