#include <gtest/gtest.h>

#include "tests/xl/wrapper_journal.h"

using namespace xl;
using namespace wrapper_journal;

namespace {

using SheetViewTest = WrapperJournalTest;

TEST_F(SheetViewTest, OperationsPassTheirArgumentsToTheirExport) {
    ExpectJournals(
        wrapper,
        {
            {[](LibXlWrapper& w) { w.sheet_display_gridlines(kSheet); }, "xlSheetDisplayGridlinesA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_display_gridlines(kSheet, true); },
             "xlSheetSetDisplayGridlinesA(9,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_display_gridlines(kSheet, false); },
             "xlSheetSetDisplayGridlinesA(9,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_zoom(kSheet); }, "xlSheetZoomA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_zoom(kSheet, 135); }, "xlSheetSetZoomA(9,135)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_zoom(kSheet, 0); }, "xlSheetSetZoomA(9,0)\n"},

            {[](LibXlWrapper& w) {
                 int r, c;
                 w.sheet_get_top_left_view(kSheet, r, c);
             },
             "xlSheetGetTopLeftViewA(9,&,&)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_top_left_view(kSheet, 12, 3); }, "xlSheetSetTopLeftViewA(9,12,3)\n"},
            {[](LibXlWrapper& w) { w.sheet_right_to_left(kSheet); }, "xlSheetRightToLeftA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_right_to_left(kSheet, true); }, "xlSheetSetRightToLeftA(9,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_auto_fit_area(kSheet, 1, 2, 3, 4); },
             "xlSheetSetAutoFitAreaA(9,1,2,3,4)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_auto_fit_area(kSheet); }, "xlSheetSetAutoFitAreaA(9,0,0,-1,-1)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_auto_fit_area(kSheet, 5, 6); }, "xlSheetSetAutoFitAreaA(9,5,6,-1,-1)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_auto_fit_area(kSheet, 5, 6, 0, 0); },
             "xlSheetSetAutoFitAreaA(9,5,6,0,0)\n"},
            {[](LibXlWrapper& w) {
                 int r, c, rr, cr;
                 w.sheet_addr_to_row_col(kSheet, "$B3", r, c, &rr, &cr);
             },
             "xlSheetAddrToRowColA(9,\"$B3\",&,&,&,&)\n"},
            {[](LibXlWrapper& w) {
                 int r, c;
                 w.sheet_addr_to_row_col(kSheet, "C7", r, c);
             },
             "xlSheetAddrToRowColA(9,\"C7\",&,&,null,null)\n"},
            {[](LibXlWrapper& w) { w.sheet_row_col_to_addr(kSheet, 4, 5, true, false); },
             "xlSheetRowColToAddrA(9,4,5,1,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_row_col_to_addr(kSheet, 4, 5, false, true); },
             "xlSheetRowColToAddrA(9,4,5,0,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_row_col_to_addr(kSheet, 4, 5); }, "xlSheetRowColToAddrA(9,4,5,0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_tab_color(kSheet, 10); }, "xlSheetSetTabColorA(9,10)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_tab_rgb_color(kSheet, 200, 100, 50); },
             "xlSheetSetTabRgbColorA(9,200,100,50)\n"},
            {[](LibXlWrapper& w) { w.sheet_add_ignored_error(kSheet, 1, 2, 3, 4, 16); },
             "xlSheetAddIgnoredErrorA(9,1,2,3,4,16)\n"},
        });
}

TEST_F(SheetViewTest, OutArgumentsAreWrittenBack) {
    ExpectOuts(wrapper, {
                            {"sheet_get_top_left_view",
                             [](LibXlWrapper& w) {
                                 int row = 0, column = 0;
                                 w.sheet_get_top_left_view(kSheet, row, column);
                                 return std::vector<int>{row, column};
                             },
                             {9002, 9003}},
                            {"sheet_addr_to_row_col",
                             [](LibXlWrapper& w) {
                                 int row = 0, column = 0, row_relative = 0, column_relative = 0;
                                 w.sheet_addr_to_row_col(kSheet, "B3", row, column, &row_relative, &column_relative);
                                 return std::vector<int>{row, column, row_relative, column_relative};
                             },
                             {9003, 9004, 9005, 9006}},
                        });
}

TEST_F(SheetViewTest, ResultsComeBackAsTheirKind) {
    ExpectResults(
        wrapper,
        {
            {"xlSheetDisplayGridlinesA", "1", [](LibXlWrapper& w) { return double(w.sheet_display_gridlines(kSheet)); },
             1},
            {"xlSheetDisplayGridlinesA", "2", [](LibXlWrapper& w) { return double(w.sheet_display_gridlines(kSheet)); },
             0},
            {"xlSheetZoomA", "135", [](LibXlWrapper& w) { return w.sheet_zoom(kSheet); }, 135},
            {"xlSheetRightToLeftA", "1", [](LibXlWrapper& w) { return double(w.sheet_right_to_left(kSheet)); }, 1},
            {"xlSheetAddIgnoredErrorA", "2",
             [](LibXlWrapper& w) { return double(w.sheet_add_ignored_error(kSheet, 0, 0, 0, 0, 1)); }, 0},
        });
    ExpectTextsCopied(
        wrapper, {
                     {"xlSheetRowColToAddrA", [](LibXlWrapper& w) { return w.sheet_row_col_to_addr(kSheet, 0, 0); }},
                 });
}

}  // namespace
