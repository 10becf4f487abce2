/*
 * Tests single-cell and block copies, used-area queries and address text. Each case scripts the
 * fake library's answers, calls the wrapper, and checks both the returned value and the journal of
 * export calls. ApplyCopies replays a copy journal over a simulated sheet, so that block copies
 * onto overlapping targets can be checked by value rather than by call order. The address
 * formatters CellAddressText and RangeAddressText are also checked directly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <utility>

#include "tests/xl/wrapper_journal.h"
#include "xl/cell_address.h"

using namespace xl;
using namespace wrapper_journal;

namespace {

using SheetCopyTest = WrapperJournalTest;

// From the cases: an omitted mode and mode 0 both do a plain copy and return its result. Mode 1
// copies and then sets the target's format to 0 even when the copy failed, and still returns the
// copy's result. Mode 2 reads the source's format and sets it on the target, but fails without
// setting anything when the read gives 0. Mode 3 and mode -1 make no call and return false.
TEST_F(SheetCopyTest, CopyCellByMode) {
    struct Case {
        const char* name;
        const char* copy_result;  // what xlSheetCopyCellA gives
        const char* format;       // what xlSheetCellFormatA gives
        std::function<bool(LibXlWrapper&)> call;
        bool result;
        std::string journal;
    };
    const Case cases[] = {
        {"mode omitted copies the cell", "1", "31",
         [](LibXlWrapper& w) { return w.sheet_copy_cell(kSheet, 1, 2, 3, 4); }, true, "xlSheetCopyCellA(9,1,2,3,4)\n"},
        {"mode 0 gives the copy's result", "0", "31",
         [](LibXlWrapper& w) { return w.sheet_copy_cell(kSheet, 1, 2, 3, 4, 0); }, false,
         "xlSheetCopyCellA(9,1,2,3,4)\n"},
        {"mode 1 copies, then clears the target's format", "1", "31",
         [](LibXlWrapper& w) { return w.sheet_copy_cell(kSheet, 1, 2, 3, 4, 1); }, true,
         "xlSheetCopyCellA(9,1,2,3,4)\nxlSheetSetCellFormatA(9,3,4,0)\n"},
        {"mode 1 clears the format even when the copy failed", "2", "31",
         [](LibXlWrapper& w) { return w.sheet_copy_cell(kSheet, 1, 2, 3, 4, 1); }, false,
         "xlSheetCopyCellA(9,1,2,3,4)\nxlSheetSetCellFormatA(9,3,4,0)\n"},
        {"mode 2 copies only the format", "0", "31",
         [](LibXlWrapper& w) { return w.sheet_copy_cell(kSheet, 1, 2, 3, 4, 2); }, true,
         "xlSheetCellFormatA(9,1,2)\nxlSheetSetCellFormatA(9,3,4,31)\n"},
        {"mode 2 with no format to read fails and sets nothing", "1", "0",
         [](LibXlWrapper& w) { return w.sheet_copy_cell(kSheet, 1, 2, 3, 4, 2); }, false,
         "xlSheetCellFormatA(9,1,2)\n"},
        {"mode 3 does nothing", "1", "31", [](LibXlWrapper& w) { return w.sheet_copy_cell(kSheet, 1, 2, 3, 4, 3); },
         false, ""},
        {"mode -1 does nothing", "1", "31", [](LibXlWrapper& w) { return w.sheet_copy_cell(kSheet, 1, 2, 3, 4, -1); },
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::FakeReset();
        ASSERT_TRUE(fake::script("xlSheetCopyCellA", c.copy_result));
        ASSERT_TRUE(fake::script("xlSheetCellFormatA", c.format));
        EXPECT_EQ(c.call(wrapper), c.result);
        EXPECT_EQ(fake::FakeJournal(), c.journal);
    }
}

// Each source cell (r,c) goes to (target_row + r − first_row, target_column + c − first_column),
// so cell (2,3) lands on (11,21). Mode 1 adds a format clear after every copy, and mode 7 copies
// nothing. A block whose first row or first column lies past its last makes no calls.
TEST_F(SheetCopyTest, CopyBlockCopiesCellByCellRowByRow) {
    // Unscripted, every cell copy fails (0): the copy goes on.
    ExpectJournals(wrapper, {
                                {[](LibXlWrapper& w) { w.copy_block(kSheet, 1, 2, 2, 4, 10, 20); },
                                 "xlSheetCopyCellA(9,1,2,10,20)\n"
                                 "xlSheetCopyCellA(9,1,3,10,21)\n"
                                 "xlSheetCopyCellA(9,1,4,10,22)\n"
                                 "xlSheetCopyCellA(9,2,2,11,20)\n"
                                 "xlSheetCopyCellA(9,2,3,11,21)\n"
                                 "xlSheetCopyCellA(9,2,4,11,22)\n"},
                                {[](LibXlWrapper& w) { w.copy_block(kSheet, 0, 0, 0, 1, 5, 6, 1); },
                                 "xlSheetCopyCellA(9,0,0,5,6)\nxlSheetSetCellFormatA(9,5,6,0)\n"
                                 "xlSheetCopyCellA(9,0,1,5,7)\nxlSheetSetCellFormatA(9,5,7,0)\n"},
                                {[](LibXlWrapper& w) { w.copy_block(kSheet, 0, 0, 0, 0, 5, 6, 7); }, ""},
                                {[](LibXlWrapper& w) { w.copy_block(kSheet, 3, 2, 2, 4, 10, 20); }, ""},
                                {[](LibXlWrapper& w) { w.copy_block(kSheet, 1, 4, 2, 2, 10, 20); }, ""},
                            });
}

// Runs the journal's cell copies over a sheet whose cells hold distinct
// values, as the library would.
std::map<std::pair<int, int>, int> ApplyCopies(const std::string& journal) {
    // Holds only the cells that some copy has written.
    std::map<std::pair<int, int>, int> sheet;
    // An unwritten cell reads as r*1000+c, so cell (3,4) holds 3004 and every original value is
    // distinct.
    auto value = [&](int r, int c) {
        auto it = sheet.find({r, c});
        return it == sheet.end() ? r * 1000 + c : it->second;
    };
    std::istringstream lines(journal);
    std::string line;
    // Lines that are not cell copies, such as format sets, fail the scan and are skipped.
    while (std::getline(lines, line)) {
        int handle, sr, sc, tr, tc;
        if (std::sscanf(line.c_str(), "xlSheetCopyCellA(%d,%d,%d,%d,%d)", &handle, &sr, &sc, &tr, &tc) == 5)
            sheet[{tr, tc}] = value(sr, sc);
    }
    return sheet;
}

// The replay applies copies in journal order, so the check passes only if no source cell is
// overwritten before it has been copied. The wrapper's copy order must therefore suit the
// direction of the shift: moving the block down one row needs the bottom row copied first.
TEST_F(SheetCopyTest, CopyBlockOntoAnOverlappingTargetCopiesTheSourceAsItWas) {
    struct Case {
        int first_row, first_column, last_row, last_column, target_row, target_column;
    };
    const Case cases[] = {
        {2, 2, 5, 6, 3, 2},  // down
        {2, 2, 5, 6, 2, 4},  // right
        {2, 2, 5, 6, 4, 5},  // down and right
        {2, 2, 5, 6, 1, 1},  // up and left
        {2, 2, 5, 6, 3, 0},  // down and left
        {2, 2, 5, 6, 0, 4},  // up and right
        {2, 2, 5, 6, 2, 2},  // onto itself
        {2, 2, 5, 6, 9, 9},  // apart
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target_row << "," << c.target_column);
        fake::FakeReset();
        wrapper.copy_block(kSheet, c.first_row, c.first_column, c.last_row, c.last_column, c.target_row,
                           c.target_column);
        auto sheet = ApplyCopies(fake::FakeJournal());
        // The written cells must number exactly the block's size, which is 4×5 = 20 for rows 2–5
        // by columns 2–6, so no cell outside the target is touched.
        EXPECT_EQ(sheet.size(), size_t((c.last_row - c.first_row + 1) * (c.last_column - c.first_column + 1)));
        // Every target cell must hold the original value r*1000+col of its own source cell.
        for (int r = c.first_row; r <= c.last_row; ++r)
            for (int col = c.first_column; col <= c.last_column; ++col)
                EXPECT_EQ((sheet[{c.target_row + r - c.first_row, c.target_column + col - c.first_column}]),
                          r * 1000 + col)
                    << "source cell " << r << "," << col;
    }
}

// Both used-area queries pass only the sheet and give back the library's raw number.
TEST_F(SheetCopyTest, UsedAreaOperationsPassTheSheet) {
    ExpectJournals(wrapper, {
                                {[](LibXlWrapper& w) { w.sheet_first_row(kSheet); }, "xlSheetFirstRowA(9)\n"},
                                {[](LibXlWrapper& w) { w.sheet_first_col(kSheet); }, "xlSheetFirstColA(9)\n"},
                            });
    ExpectResults(wrapper,
                  {
                      {"xlSheetFirstRowA", "4", [](LibXlWrapper& w) { return w.sheet_first_row(kSheet); }, 4},
                      {"xlSheetFirstColA", "26", [](LibXlWrapper& w) { return w.sheet_first_col(kSheet); }, 26},
                  });
}

// The library's last row and column are one past the used area.
TEST_F(SheetCopyTest, UsedRangeTextIsTheUsedAreaAddress) {
    struct Case {
        const char* first_row;
        const char* first_col;
        const char* last_row;
        const char* last_col;
        const char* text;
    };
    // Rows and columns are zero-based and the last ones are exclusive. For example, first 4,26 and
    // last 7,28 covers rows 5–7 and columns AA–AB in 1-based letters. A last value that does not
    // exceed its first value, in either rows or columns, gives empty text.
    const Case cases[] = {
        {"0", "0", "2", "2", "A1:B2"}, {"0", "0", "10", "3", "A1:C10"}, {"4", "26", "7", "28", "AA5:AB7"},
        {"0", "0", "1", "1", "A1:A1"}, {"0", "0", "0", "0", ""},  // an empty sheet
        {"3", "3", "3", "5", ""},      {"3", "3", "5", "3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fake::FakeReset();
        fake::script("xlSheetFirstRowA", c.first_row);
        fake::script("xlSheetFirstColA", c.first_col);
        fake::script("xlSheetLastRowA", c.last_row);
        fake::script("xlSheetLastColA", c.last_col);
        EXPECT_EQ(wrapper.used_range_text(kSheet), c.text);
        // All four queries are made in this order even when the text comes out empty.
        EXPECT_EQ(fake::FakeJournal(),
                  "xlSheetFirstRowA(9)\nxlSheetFirstColA(9)\nxlSheetLastRowA(9)\nxlSheetLastColA(9)\n");
    }
}

// The variables get the raw library values, while the text applies the adjustment: rows 1–30 and
// columns 2–40 give C2:AN30. A null pointer skips only its own variable.
TEST_F(SheetCopyTest, UsedRangeTextWritesTheLibraryValuesIntoTheGivenVariables) {
    fake::script("xlSheetFirstRowA", "1");
    fake::script("xlSheetFirstColA", "2");
    fake::script("xlSheetLastRowA", "30");
    fake::script("xlSheetLastColA", "40");
    int fr = -1, fc = -1, lr = -1, lc = -1;
    EXPECT_EQ(wrapper.used_range_text(kSheet, &fr, &fc, &lr, &lc), "C2:AN30");
    EXPECT_EQ((std::vector<int>{fr, fc, lr, lc}), (std::vector<int>{1, 2, 30, 40}));
    fr = fc = lr = lc = -1;
    EXPECT_EQ(wrapper.used_range_text(kSheet, nullptr, &fc, nullptr, &lc), "C2:AN30");
    EXPECT_EQ((std::vector<int>{fr, fc, lr, lc}), (std::vector<int>{-1, 2, -1, 40}));
}

// Row then column, both 1-based: (3,27) gives AA3, and RangeAddressText takes first row, first
// column, last row, last column.
TEST(CellAddressText, ColumnLettersThenRow) {
    EXPECT_EQ(CellAddressText(3, 27), "AA3");
    EXPECT_EQ(CellAddressText(1048576, 16384), "XFD1048576");
    EXPECT_EQ(RangeAddressText(1, 1, 10, 3), "A1:C10");
}

}  // namespace
