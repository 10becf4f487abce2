/*
 * Checks the row, column, merge, page-break, split, grouping and insert/remove calls of
 * LibXlWrapper against the fake library's call journal. The first test checks that each call
 * reaches its export with arguments in order and defaults filled in, and the second that out
 * arguments are written back. The third checks that each export's scripted result comes back as a
 * double, int or bool.
 */
#include <gtest/gtest.h>

#include "tests/xl/wrapper_journal.h"

using namespace xl;
using namespace wrapper_journal;

namespace {

// A format handle made by the fake, shown as 31 in the journal. This tells a passed format apart
// from the 0 sent when none is given.
const XlHandle kFormat = fake::handle(31);

using SheetRowsTest = WrapperJournalTest;

TEST_F(SheetRowsTest, OperationsPassTheirArgumentsToTheirExport) {
    // Defaults seen here: sheet_set_col and sheet_set_row with only a size send format 0 and
    // hidden 0. sheet_clear with no range sends rows 0 to 1048575 and columns 0 to 16383. An
    // explicit all-zero merge or clear range is passed as given rather than replaced by these
    // defaults.
    ExpectJournals(
        wrapper,
        {
            {[](LibXlWrapper& w) { w.sheet_col_width(kSheet, 6); }, "xlSheetColWidthA(9,6)\n"},
            {[](LibXlWrapper& w) { w.sheet_row_height(kSheet, 5); }, "xlSheetRowHeightA(9,5)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_col(kSheet, 2, 4, 12.5, kFormat, true); },
             "xlSheetSetColA(9,2,4,12.5,31,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_col(kSheet, 2, 4, 0); }, "xlSheetSetColA(9,2,4,0,0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_row(kSheet, 3, 18.75, kFormat, true); },
             "xlSheetSetRowA(9,3,18.75,31,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_row(kSheet, 3, 15); }, "xlSheetSetRowA(9,3,15,0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_row_hidden(kSheet, 8); }, "xlSheetRowHiddenA(9,8)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_row_hidden(kSheet, 8, true); }, "xlSheetSetRowHiddenA(9,8,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_row_hidden(kSheet, 8, false); }, "xlSheetSetRowHiddenA(9,8,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_col_hidden(kSheet, 7); }, "xlSheetColHiddenA(9,7)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_col_hidden(kSheet, 7, true); }, "xlSheetSetColHiddenA(9,7,1)\n"},

            {[](LibXlWrapper& w) {
                 int a, b, c, d;
                 // sheet_get_merge takes a cell's row and column first, then four outs for the
                 // merge around it.
                 w.sheet_get_merge(kSheet, 3, 4, a, b, c, d);
             },
             "xlSheetGetMergeA(9,3,4,&,&,&,&)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_merge(kSheet, 1, 2, 3, 4); }, "xlSheetSetMergeA(9,1,2,3,4)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_merge(kSheet, 0, 0, 0, 0); }, "xlSheetSetMergeA(9,0,0,0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_del_merge(kSheet, 3, 4); }, "xlSheetDelMergeA(9,3,4)\n"},
            {[](LibXlWrapper& w) { w.sheet_merge_size(kSheet); }, "xlSheetMergeSizeA(9)\n"},
            {[](LibXlWrapper& w) {
                 int a, b, c, d;
                 // sheet_merge picks a merge by its index, 2 here, rather than by cell.
                 w.sheet_merge(kSheet, 2, a, b, c, d);
             },
             "xlSheetMergeA(9,2,&,&,&,&)\n"},
            {[](LibXlWrapper& w) { w.sheet_del_merge_by_index(kSheet, 2); }, "xlSheetDelMergeByIndexA(9,2)\n"},

            {[](LibXlWrapper& w) { w.sheet_get_hor_page_break(kSheet, 1); }, "xlSheetGetHorPageBreakA(9,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_get_hor_page_break_size(kSheet); }, "xlSheetGetHorPageBreakSizeA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_get_ver_page_break(kSheet, 2); }, "xlSheetGetVerPageBreakA(9,2)\n"},
            {[](LibXlWrapper& w) { w.sheet_get_ver_page_break_size(kSheet); }, "xlSheetGetVerPageBreakSizeA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_hor_page_break(kSheet, 20, true); },
             "xlSheetSetHorPageBreakA(9,20,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_ver_page_break(kSheet, 6, false); }, "xlSheetSetVerPageBreakA(9,6,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_split(kSheet, 2, 3); }, "xlSheetSplitA(9,2,3)\n"},
            {[](LibXlWrapper& w) {
                 int r, c;
                 // The split position comes back through two outs, row then column.
                 w.sheet_split_info(kSheet, r, c);
             },
             "xlSheetSplitInfoA(9,&,&)\n"},
            {[](LibXlWrapper& w) { w.sheet_group_rows(kSheet, 4, 9, true); }, "xlSheetGroupRowsA(9,4,9,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_group_cols(kSheet, 2, 5, false); }, "xlSheetGroupColsA(9,2,5,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_group_summary_below(kSheet); }, "xlSheetGroupSummaryBelowA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_group_summary_below(kSheet, true); },
             "xlSheetSetGroupSummaryBelowA(9,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_group_summary_right(kSheet); }, "xlSheetGroupSummaryRightA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_group_summary_right(kSheet, false); },
             "xlSheetSetGroupSummaryRightA(9,0)\n"},

            {[](LibXlWrapper& w) { w.sheet_clear(kSheet, 1, 2, 3, 4); }, "xlSheetClearA(9,1,2,3,4)\n"},
            {[](LibXlWrapper& w) { w.sheet_clear(kSheet); }, "xlSheetClearA(9,0,1048575,0,16383)\n"},
            {[](LibXlWrapper& w) { w.sheet_clear(kSheet, 5, 0, 6, 0); }, "xlSheetClearA(9,5,0,6,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_insert_col(kSheet, 3, 5); }, "xlSheetInsertColA(9,3,5)\n"},
            {[](LibXlWrapper& w) { w.sheet_insert_row(kSheet, 4, 6); }, "xlSheetInsertRowA(9,4,6)\n"},
            {[](LibXlWrapper& w) { w.sheet_remove_col(kSheet, 7, 8); }, "xlSheetRemoveColA(9,7,8)\n"},
            {[](LibXlWrapper& w) { w.sheet_remove_row(kSheet, 9, 11); }, "xlSheetRemoveRowA(9,9,11)\n"},
        });
}

TEST_F(SheetRowsTest, OutArgumentsAreWrittenBack) {
    // Out variables start at 0 and each expects a distinct written value. Both merge getters write
    // first row, last row, first column and last column in that order, and sheet_split_info writes
    // row then column.
    ExpectOuts(wrapper, {
                            {"sheet_get_merge",
                             [](LibXlWrapper& w) {
                                 int fr = 0, lr = 0, fc = 0, lc = 0;
                                 w.sheet_get_merge(kSheet, 3, 4, fr, lr, fc, lc);
                                 return std::vector<int>{fr, lr, fc, lc};
                             },
                             {9004, 9005, 9006, 9007}},
                            {"sheet_merge",
                             [](LibXlWrapper& w) {
                                 int fr = 0, lr = 0, fc = 0, lc = 0;
                                 w.sheet_merge(kSheet, 0, fr, lr, fc, lc);
                                 return std::vector<int>{fr, lr, fc, lc};
                             },
                             {9003, 9004, 9005, 9006}},
                            {"sheet_split_info",
                             [](LibXlWrapper& w) {
                                 int row = 0, column = 0;
                                 w.sheet_split_info(kSheet, row, column);
                                 return std::vector<int>{row, column};
                             },
                             {9002, 9003}},
                        });
}

TEST_F(SheetRowsTest, ResultsComeBackAsTheirKind) {
    // Each entry scripts the export's return text and compares the wrapper's result as a double.
    // Widths and heights come back as doubles such as 8.43, and counts and page-break rows as
    // ints. Bool results read 1 as true, while 2 and -1 read as false, as the set-column and
    // group-summary cases show.
    ExpectResults(
        wrapper,
        {
            {"xlSheetColWidthA", "8.43", [](LibXlWrapper& w) { return w.sheet_col_width(kSheet, 0); }, 8.43},
            {"xlSheetRowHeightA", "15.75", [](LibXlWrapper& w) { return w.sheet_row_height(kSheet, 0); }, 15.75},
            {"xlSheetSetColA", "2", [](LibXlWrapper& w) { return double(w.sheet_set_col(kSheet, 0, 0, 1)); }, 0},
            {"xlSheetRowHiddenA", "1", [](LibXlWrapper& w) { return double(w.sheet_row_hidden(kSheet, 0)); }, 1},
            {"xlSheetMergeSizeA", "12", [](LibXlWrapper& w) { return w.sheet_merge_size(kSheet); }, 12},
            {"xlSheetSetMergeA", "1", [](LibXlWrapper& w) { return double(w.sheet_set_merge(kSheet, 0, 1, 0, 1)); }, 1},
            {"xlSheetGetHorPageBreakA", "30", [](LibXlWrapper& w) { return w.sheet_get_hor_page_break(kSheet, 0); },
             30},
            {"xlSheetGroupSummaryBelowA", "-1",
             [](LibXlWrapper& w) { return double(w.sheet_group_summary_below(kSheet)); }, 0},
            {"xlSheetRemoveRowA", "1", [](LibXlWrapper& w) { return double(w.sheet_remove_row(kSheet, 0, 0)); }, 1},
        });
}

}  // namespace
