/*
 * Checks the print and page-setup calls of LibXlWrapper against the fake library's call journal.
 * The first tests cover one-to-one wrappers: arguments and defaults reach the export, out
 * arguments are written back, and results come back as int, double, bool or text. The later tests
 * cover the grouped setters set_page_setup, set_margins, set_header_footer and set_print_ranges.
 * Each takes optional values and makes export calls only for those given, in a fixed order.
 * set_header_footer also reads back whichever header or footer half is left out, since the library
 * sets text and margin in one call.
 */
#include <gtest/gtest.h>

#include "tests/xl/wrapper_journal.h"

using namespace xl;
using namespace wrapper_journal;

namespace {

using SheetPrintTest = WrapperJournalTest;

TEST_F(SheetPrintTest, OperationsPassTheirArgumentsToTheirExport) {
    // Journal lines show bools as 1 or 0, out arguments as &, and strings quoted, with non-ASCII
    // header text passed as given. Defaults seen here: sheet_set_print_fit sends 1,1 and
    // sheet_set_paper sends 0. sheet_set_header and sheet_set_footer send a 0.5 margin when none
    // is given, while an explicit 0 margin is still sent as 0.
    ExpectJournals(
        wrapper,
        {
            {[](LibXlWrapper& w) { w.sheet_print_gridlines(kSheet); }, "xlSheetPrintGridlinesA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_print_gridlines(kSheet, true); }, "xlSheetSetPrintGridlinesA(9,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_print_zoom(kSheet); }, "xlSheetPrintZoomA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_print_zoom(kSheet, 85); }, "xlSheetSetPrintZoomA(9,85)\n"},
            {[](LibXlWrapper& w) {
                 int a, b;
                 w.sheet_get_print_fit(kSheet, a, b);
             },
             "xlSheetGetPrintFitA(9,&,&)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_print_fit(kSheet, 2, 3); }, "xlSheetSetPrintFitA(9,2,3)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_print_fit(kSheet); }, "xlSheetSetPrintFitA(9,1,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_print_fit(kSheet, 0, 0); }, "xlSheetSetPrintFitA(9,0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_landscape(kSheet); }, "xlSheetLandscapeA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_landscape(kSheet, true); }, "xlSheetSetLandscapeA(9,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_paper(kSheet); }, "xlSheetPaperA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_paper(kSheet, 9); }, "xlSheetSetPaperA(9,9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_paper(kSheet); }, "xlSheetSetPaperA(9,0)\n"},

            {[](LibXlWrapper& w) { w.sheet_header(kSheet); }, "xlSheetHeaderA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_header(kSheet, "&C第&P页", 0.3); },
             "xlSheetSetHeaderA(9,\"&C第&P页\",0.3)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_header(kSheet, "h"); }, "xlSheetSetHeaderA(9,\"h\",0.5)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_header(kSheet, "h", 0); }, "xlSheetSetHeaderA(9,\"h\",0)\n"},
            {[](LibXlWrapper& w) { w.sheet_header_margin(kSheet); }, "xlSheetHeaderMarginA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_footer(kSheet); }, "xlSheetFooterA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_footer(kSheet, "页脚", 0.4); }, "xlSheetSetFooterA(9,\"页脚\",0.4)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_footer(kSheet, "f"); }, "xlSheetSetFooterA(9,\"f\",0.5)\n"},
            {[](LibXlWrapper& w) { w.sheet_footer_margin(kSheet); }, "xlSheetFooterMarginA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_h_center(kSheet); }, "xlSheetHCenterA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_h_center(kSheet, true); }, "xlSheetSetHCenterA(9,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_v_center(kSheet); }, "xlSheetVCenterA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_v_center(kSheet, false); }, "xlSheetSetVCenterA(9,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_margin_left(kSheet); }, "xlSheetMarginLeftA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_margin_left(kSheet, 0.7); }, "xlSheetSetMarginLeftA(9,0.7)\n"},
            {[](LibXlWrapper& w) { w.sheet_margin_right(kSheet); }, "xlSheetMarginRightA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_margin_right(kSheet, 0.8); }, "xlSheetSetMarginRightA(9,0.8)\n"},
            {[](LibXlWrapper& w) { w.sheet_margin_top(kSheet); }, "xlSheetMarginTopA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_margin_top(kSheet, 0.9); }, "xlSheetSetMarginTopA(9,0.9)\n"},
            {[](LibXlWrapper& w) { w.sheet_margin_bottom(kSheet); }, "xlSheetMarginBottomA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_margin_bottom(kSheet, 1.1); }, "xlSheetSetMarginBottomA(9,1.1)\n"},

            {[](LibXlWrapper& w) { w.sheet_print_row_col(kSheet); }, "xlSheetPrintRowColA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_print_row_col(kSheet, true); }, "xlSheetSetPrintRowColA(9,1)\n"},
            {[](LibXlWrapper& w) {
                 int a, b;
                 w.sheet_print_repeat_rows(kSheet, a, b);
             },
             "xlSheetPrintRepeatRowsA(9,&,&)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_print_repeat_rows(kSheet, 1, 2); },
             "xlSheetSetPrintRepeatRowsA(9,1,2)\n"},
            {[](LibXlWrapper& w) {
                 int a, b;
                 w.sheet_print_repeat_cols(kSheet, a, b);
             },
             "xlSheetPrintRepeatColsA(9,&,&)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_print_repeat_cols(kSheet, 3, 4); },
             "xlSheetSetPrintRepeatColsA(9,3,4)\n"},
            {[](LibXlWrapper& w) {
                 int a, b, c, d;
                 w.sheet_print_area(kSheet, a, b, c, d);
             },
             "xlSheetPrintAreaA(9,&,&,&,&)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_print_area(kSheet, 1, 2, 3, 4); }, "xlSheetSetPrintAreaA(9,1,2,3,4)\n"},
            {[](LibXlWrapper& w) { w.sheet_clear_print_repeats(kSheet); }, "xlSheetClearPrintRepeatsA(9)\n"},
            {[](LibXlWrapper& w) { w.sheet_clear_print_area(kSheet); }, "xlSheetClearPrintAreaA(9)\n"},
        });
}

TEST_F(SheetPrintTest, OutArgumentsAreWrittenBack) {
    // ExpectOuts names each case, runs a call with its out variables set to 0 and compares what is
    // written back. The expected values differ for every out argument, so two outs swapped or left
    // unwritten would not match.
    ExpectOuts(wrapper, {
                            {"sheet_get_print_fit",
                             [](LibXlWrapper& w) {
                                 int width = 0, height = 0;
                                 w.sheet_get_print_fit(kSheet, width, height);
                                 return std::vector<int>{width, height};
                             },
                             {9002, 9003}},
                            {"sheet_print_repeat_rows",
                             [](LibXlWrapper& w) {
                                 int first = 0, last = 0;
                                 w.sheet_print_repeat_rows(kSheet, first, last);
                                 return std::vector<int>{first, last};
                             },
                             {9002, 9003}},
                            {"sheet_print_repeat_cols",
                             [](LibXlWrapper& w) {
                                 int first = 0, last = 0;
                                 w.sheet_print_repeat_cols(kSheet, first, last);
                                 return std::vector<int>{first, last};
                             },
                             {9002, 9003}},
                            {"sheet_print_area",
                             [](LibXlWrapper& w) {
                                 int fr = 0, lr = 0, fc = 0, lc = 0;
                                 w.sheet_print_area(kSheet, fr, lr, fc, lc);
                                 return std::vector<int>{fr, lr, fc, lc};
                             },
                             {9002, 9003, 9004, 9005}},
                        });
}

// The repeat-rows and print-area getters are bools; the repeat-columns and
// print-fit getters give the library's int as it comes.
TEST_F(SheetPrintTest, ResultsComeBackAsTheirKind) {
    // These ints only serve as out arguments and are captured by reference. Each entry scripts the
    // named export's return text and compares the wrapper's result as a double. A scripted 2 reads
    // as false for the repeat-rows, print-area and landscape bools while 1 reads as true, and
    // margins such as 0.3 or 1.25 come back unchanged.
    int a, b, c, d;
    ExpectResults(
        wrapper,
        {
            {"xlSheetPrintRepeatRowsA", "2",
             [&](LibXlWrapper& w) { return double(w.sheet_print_repeat_rows(kSheet, a, b)); }, 0},
            {"xlSheetPrintRepeatRowsA", "1",
             [&](LibXlWrapper& w) { return double(w.sheet_print_repeat_rows(kSheet, a, b)); }, 1},
            {"xlSheetPrintAreaA", "2", [&](LibXlWrapper& w) { return double(w.sheet_print_area(kSheet, a, b, c, d)); },
             0},
            {"xlSheetPrintRepeatColsA", "2", [&](LibXlWrapper& w) { return w.sheet_print_repeat_cols(kSheet, a, b); },
             2},
            {"xlSheetGetPrintFitA", "-1", [&](LibXlWrapper& w) { return w.sheet_get_print_fit(kSheet, a, b); }, -1},
            {"xlSheetPrintZoomA", "85", [](LibXlWrapper& w) { return w.sheet_print_zoom(kSheet); }, 85},
            {"xlSheetPaperA", "9", [](LibXlWrapper& w) { return w.sheet_paper(kSheet); }, 9},
            {"xlSheetLandscapeA", "2", [](LibXlWrapper& w) { return double(w.sheet_landscape(kSheet)); }, 0},
            {"xlSheetSetHeaderA", "1", [](LibXlWrapper& w) { return double(w.sheet_set_header(kSheet, "h")); }, 1},
            {"xlSheetHeaderMarginA", "0.3", [](LibXlWrapper& w) { return w.sheet_header_margin(kSheet); }, 0.3},
            {"xlSheetMarginBottomA", "1.25", [](LibXlWrapper& w) { return w.sheet_margin_bottom(kSheet); }, 1.25},
            {"xlSheetHCenterA", "1", [](LibXlWrapper& w) { return double(w.sheet_h_center(kSheet)); }, 1},
        });
    // The header and footer getters return text, so they are checked per export apart from the
    // numeric results above.
    ExpectTextsCopied(wrapper, {
                                   {"xlSheetHeaderA", [](LibXlWrapper& w) { return w.sheet_header(kSheet); }},
                                   {"xlSheetFooterA", [](LibXlWrapper& w) { return w.sheet_footer(kSheet); }},
                               });
}

// set_page_setup takes optional landscape, paper, zoom, fit width and fit height; with none given
// it makes no call. Given values are sent in the order landscape, paper, zoom, fit, and false or 0
// still counts as given. Both fit values share one export, so giving one fills the other with 0:
// width 2 alone sends 2,0 and height 4 alone sends 0,4. Paper 8 alone sends only the paper call.
TEST_F(SheetPrintTest, PageSetupSetsTheGivenGroupsOnly) {
    ExpectJournals(
        wrapper,
        {
            {[](LibXlWrapper& w) { w.set_page_setup(kSheet); }, ""},
            {[](LibXlWrapper& w) { w.set_page_setup(kSheet, true, 9, 85, 2, 3); },
             "xlSheetSetLandscapeA(9,1)\nxlSheetSetPaperA(9,9)\nxlSheetSetPrintZoomA(9,85)\nxlSheetSetPrintFitA(9,2,3)"
             "\n"},
            {[](LibXlWrapper& w) { w.set_page_setup(kSheet, false, 0, 0); },
             "xlSheetSetLandscapeA(9,0)\nxlSheetSetPaperA(9,0)\nxlSheetSetPrintZoomA(9,0)\n"},
            {[](LibXlWrapper& w) { w.set_page_setup(kSheet, {}, {}, {}, 2); }, "xlSheetSetPrintFitA(9,2,0)\n"},
            {[](LibXlWrapper& w) { w.set_page_setup(kSheet, {}, {}, {}, {}, 4); }, "xlSheetSetPrintFitA(9,0,4)\n"},
            {[](LibXlWrapper& w) { w.set_page_setup(kSheet, {}, 8); }, "xlSheetSetPaperA(9,8)\n"},
        });
}

// set_margins takes optional top, bottom, left and right margins plus horizontal and vertical
// centring, and sends only those given, in that order. A bottom of 0.0 is still sent because
// presence, not the value, decides.
TEST_F(SheetPrintTest, MarginsSetsTheGivenMarginsOnly) {
    ExpectJournals(
        wrapper,
        {
            {[](LibXlWrapper& w) { w.set_margins(kSheet); }, ""},
            {[](LibXlWrapper& w) { w.set_margins(kSheet, 0.1, 0.2, 0.3, 0.4, true, false); },
             "xlSheetSetMarginTopA(9,0.1)\nxlSheetSetMarginBottomA(9,0.2)\nxlSheetSetMarginLeftA(9,0.3)\n"
             "xlSheetSetMarginRightA(9,0.4)\nxlSheetSetHCenterA(9,1)\nxlSheetSetVCenterA(9,0)\n"},
            {[](LibXlWrapper& w) { w.set_margins(kSheet, {}, 0.0, {}, 0.4); },
             "xlSheetSetMarginBottomA(9,0)\nxlSheetSetMarginRightA(9,0.4)\n"},
            {[](LibXlWrapper& w) { w.set_margins(kSheet, {}, {}, {}, {}, {}, true); }, "xlSheetSetVCenterA(9,1)\n"},
        });
}

// The library sets a header's text and margin together; the one left out is
// read back so it stays.
TEST_F(SheetPrintTest, HeaderFooterKeepsWhatIsLeftOut) {
    // Each case pairs one set_header_footer call with the exact journal it must leave, including
    // any getter it reads first.
    struct Case {
        std::function<void(LibXlWrapper&)> call;
        std::string journal;
    };
    // Traced with the scripted values below: header text alone reads xlSheetHeaderMarginA, gets
    // 0.35 and sends it with the new text. A header margin of 0.6 alone reads xlSheetHeaderA and
    // resends the old text with 0.6. When text and margin are both given no read is made, and an
    // empty text with a 0 margin still counts as given. The footer follows the same rule with its
    // own getters and 0.45.
    const Case cases[] = {
        {[](LibXlWrapper& w) { w.set_header_footer(kSheet); }, ""},
        {[](LibXlWrapper& w) { w.set_header_footer(kSheet, "页眉", 0.2, "页脚", 0.4); },
         "xlSheetSetHeaderA(9,\"页眉\",0.2)\nxlSheetSetFooterA(9,\"页脚\",0.4)\n"},
        {[](LibXlWrapper& w) { w.set_header_footer(kSheet, "页眉"); },
         "xlSheetHeaderMarginA(9)\nxlSheetSetHeaderA(9,\"页眉\",0.35)\n"},
        {[](LibXlWrapper& w) { w.set_header_footer(kSheet, {}, 0.6); },
         "xlSheetHeaderA(9)\nxlSheetSetHeaderA(9,\"&L旧页眉\",0.6)\n"},
        {[](LibXlWrapper& w) { w.set_header_footer(kSheet, "", 0.0); }, "xlSheetSetHeaderA(9,\"\",0)\n"},
        {[](LibXlWrapper& w) { w.set_header_footer(kSheet, {}, {}, "页脚"); },
         "xlSheetFooterMarginA(9)\nxlSheetSetFooterA(9,\"页脚\",0.45)\n"},
        {[](LibXlWrapper& w) { w.set_header_footer(kSheet, {}, {}, {}, 0.9); },
         "xlSheetFooterA(9)\nxlSheetSetFooterA(9,\"&R旧页脚\",0.9)\n"},
    };
    // Each case starts from a fresh fake, so the journal holds only this call's exports. All four
    // getters are scripted because which one is read depends on what the case leaves out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journal);
        fake::FakeReset();
        fake::script("xlSheetHeaderA", "&L旧页眉");
        fake::script("xlSheetHeaderMarginA", "0.35");
        fake::script("xlSheetFooterA", "&R旧页脚");
        fake::script("xlSheetFooterMarginA", "0.45");
        c.call(wrapper);
        EXPECT_EQ(fake::FakeJournal(), c.journal);
    }
}

// set_print_ranges takes the print area, the repeat rows, the repeat columns, gridlines and
// row-column headings, all optional, and sends them in that order. Each range group is keyed on
// its first value. A missing partner becomes 0, so first row 6 alone sends 6,0,0,0, while a
// missing first value drops the group even when the rest are given. A first row of 0 still sets an
// area, and gridlines and headings are sent whenever given, false included.
TEST_F(SheetPrintTest, PrintRangesSetsTheGivenGroupsOnly) {
    ExpectJournals(
        wrapper,
        {
            {[](LibXlWrapper& w) { w.set_print_ranges(kSheet); }, ""},
            {[](LibXlWrapper& w) { w.set_print_ranges(kSheet, 1, 2, 3, 4, 5, 6, 7, 8, true, false); },
             "xlSheetSetPrintAreaA(9,1,2,3,4)\nxlSheetSetPrintRepeatRowsA(9,5,6)\nxlSheetSetPrintRepeatColsA(9,7,8)\n"
             "xlSheetSetPrintGridlinesA(9,1)\nxlSheetSetPrintRowColA(9,0)\n"},
            // Only the first row decides whether an area is set.
            {[](LibXlWrapper& w) { w.set_print_ranges(kSheet, 6); }, "xlSheetSetPrintAreaA(9,6,0,0,0)\n"},
            {[](LibXlWrapper& w) { w.set_print_ranges(kSheet, 0); }, "xlSheetSetPrintAreaA(9,0,0,0,0)\n"},
            {[](LibXlWrapper& w) { w.set_print_ranges(kSheet, {}, 2, 3, 4); }, ""},
            {[](LibXlWrapper& w) { w.set_print_ranges(kSheet, {}, {}, {}, {}, 5); },
             "xlSheetSetPrintRepeatRowsA(9,5,0)\n"},
            {[](LibXlWrapper& w) { w.set_print_ranges(kSheet, {}, {}, {}, {}, {}, 6); }, ""},
            {[](LibXlWrapper& w) { w.set_print_ranges(kSheet, {}, {}, {}, {}, {}, {}, 7, 8); },
             "xlSheetSetPrintRepeatColsA(9,7,8)\n"},
            {[](LibXlWrapper& w) { w.set_print_ranges(kSheet, {}, {}, {}, {}, {}, {}, {}, 8); }, ""},
            {[](LibXlWrapper& w) { w.set_print_ranges(kSheet, {}, {}, {}, {}, {}, {}, {}, {}, false, true); },
             "xlSheetSetPrintGridlinesA(9,0)\nxlSheetSetPrintRowColA(9,1)\n"},
        });
}

}  // namespace
