/*
 * Tests the wrapper's named-range, table, hyperlink, filter, name, protection and hidden-state
 * operations on a sheet. Journal checks show how arguments and their defaults reach each export.
 * ExpectOuts checks that reference out-parameters are written back, while ExpectResults and
 * ExpectTextsCopied check how raw answers become results and returned text.
 */
#include <gtest/gtest.h>

#include "tests/xl/wrapper_journal.h"

using namespace xl;
using namespace wrapper_journal;

namespace {

using SheetNamesTest = WrapperJournalTest;

// From the expected lines: an omitted or {} scope is sent as -2, and omitted scope and hidden
// pointers of sheet_named_range as null. sheet_set_protect_ex defaults to 0,null,-1 and
// sheet_set_hidden to 1. References and pointers both journal as &.
TEST_F(SheetNamesTest, OperationsPassTheirArgumentsToTheirExport) {
    ExpectJournals(wrapper,
                   {
                       {[](LibXlWrapper& w) {
                            // These locals are only passed as out references here, so they are
                            // left uninitialized.
                            int a, b, c, d, h;
                            w.sheet_get_named_range(kSheet, "区域", a, b, c, d, 3, h);
                        },
                        "xlSheetGetNamedRangeA(9,\"区域\",&,&,&,&,3,&)\n"},
                       {[](LibXlWrapper& w) {
                            int a, b, c, d, h;
                            // An empty scope argument is passed as -2, the same as an omitted
                            // scope in sheet_set_named_range.
                            w.sheet_get_named_range(kSheet, "区域", a, b, c, d, {}, h);
                        },
                        "xlSheetGetNamedRangeA(9,\"区域\",&,&,&,&,-2,&)\n"},
                       {[](LibXlWrapper& w) {
                            int a, b, c, d, h;
                            w.sheet_get_named_range(kSheet, "n", a, b, c, d, 0, h);
                        },
                        "xlSheetGetNamedRangeA(9,\"n\",&,&,&,&,0,&)\n"},
                       {[](LibXlWrapper& w) { w.sheet_set_named_range(kSheet, "区域", 1, 2, 3, 4, 5); },
                        "xlSheetSetNamedRangeA(9,\"区域\",1,2,3,4,5)\n"},
                       {[](LibXlWrapper& w) { w.sheet_set_named_range(kSheet, "区域", 1, 2, 3, 4); },
                        "xlSheetSetNamedRangeA(9,\"区域\",1,2,3,4,-2)\n"},
                       {[](LibXlWrapper& w) { w.sheet_set_named_range(kSheet, "n", 1, 2, 3, 4, 0); },
                        "xlSheetSetNamedRangeA(9,\"n\",1,2,3,4,0)\n"},
                       {[](LibXlWrapper& w) { w.sheet_del_named_range(kSheet, "区域", 1); },
                        "xlSheetDelNamedRangeA(9,\"区域\",1)\n"},
                       {[](LibXlWrapper& w) { w.sheet_del_named_range(kSheet, "区域"); },
                        "xlSheetDelNamedRangeA(9,\"区域\",-2)\n"},
                       {[](LibXlWrapper& w) { w.sheet_named_range_size(kSheet); }, "xlSheetNamedRangeSizeA(9)\n"},
                       {[](LibXlWrapper& w) {
                            int a, b, c, d, s, h;
                            w.sheet_named_range(kSheet, 2, a, b, c, d, &s, &h);
                        },
                        "xlSheetNamedRangeA(9,2,&,&,&,&,&,&)\n"},
                       {[](LibXlWrapper& w) {
                            int a, b, c, d;
                            w.sheet_named_range(kSheet, 2, a, b, c, d);
                        },
                        "xlSheetNamedRangeA(9,2,&,&,&,&,null,null)\n"},
                       {[](LibXlWrapper& w) { w.sheet_table_size(kSheet); }, "xlSheetTableSizeA(9)\n"},
                       {[](LibXlWrapper& w) {
                            int a, b, c, d, e, f;
                            w.sheet_table(kSheet, 1, a, b, c, d, e, f);
                        },
                        "xlSheetTableA(9,1,&,&,&,&,&,&)\n"},
                       {[](LibXlWrapper& w) { w.sheet_hyperlink_size(kSheet); }, "xlSheetHyperlinkSizeA(9)\n"},
                       {[](LibXlWrapper& w) {
                            int a, b, c, d;
                            w.sheet_hyperlink(kSheet, 3, a, b, c, d);
                        },
                        "xlSheetHyperlinkA(9,3,&,&,&,&)\n"},
                       {[](LibXlWrapper& w) { w.sheet_del_hyperlink(kSheet, 3); }, "xlSheetDelHyperlinkA(9,3)\n"},
                       {[](LibXlWrapper& w) { w.sheet_add_hyperlink(kSheet, "http://例子.cn/", 1, 2, 3, 4); },
                        "xlSheetAddHyperlinkA(9,\"http://例子.cn/\",1,2,3,4)\n"},

                       {[](LibXlWrapper& w) { w.sheet_auto_filter(kSheet); }, "xlSheetAutoFilterA(9)\n"},
                       {[](LibXlWrapper& w) { w.sheet_apply_filter(kSheet); }, "xlSheetApplyFilterA(9)\n"},
                       {[](LibXlWrapper& w) { w.sheet_remove_filter(kSheet); }, "xlSheetRemoveFilterA(9)\n"},

                       {[](LibXlWrapper& w) { w.sheet_name(kSheet); }, "xlSheetNameA(9)\n"},
                       {[](LibXlWrapper& w) { w.sheet_set_name(kSheet, "汇总"); }, "xlSheetSetNameA(9,\"汇总\")\n"},
                       {[](LibXlWrapper& w) { w.sheet_protect(kSheet); }, "xlSheetProtectA(9)\n"},
                       {[](LibXlWrapper& w) { w.sheet_set_protect(kSheet, true); }, "xlSheetSetProtectA(9,1)\n"},
                       {[](LibXlWrapper& w) { w.sheet_set_protect_ex(kSheet, true, "密码", 4); },
                        "xlSheetSetProtectExA(9,1,\"密码\",4)\n"},
                       {[](LibXlWrapper& w) { w.sheet_set_protect_ex(kSheet); }, "xlSheetSetProtectExA(9,0,null,-1)\n"},
                       {[](LibXlWrapper& w) { w.sheet_set_protect_ex(kSheet, true, "", 0); },
                        "xlSheetSetProtectExA(9,1,\"\",0)\n"},
                       {[](LibXlWrapper& w) { w.sheet_hidden(kSheet); }, "xlSheetHiddenA(9)\n"},
                       {[](LibXlWrapper& w) { w.sheet_set_hidden(kSheet, 2); }, "xlSheetSetHiddenA(9,2)\n"},
                       {[](LibXlWrapper& w) { w.sheet_set_hidden(kSheet); }, "xlSheetSetHiddenA(9,1)\n"},
                       {[](LibXlWrapper& w) { w.sheet_set_hidden(kSheet, 0); }, "xlSheetSetHiddenA(9,0)\n"},
                   });
}

// The expected values equal 9000 plus each out argument's position in the journaled call.
// sheet_get_named_range therefore has no 9007, because position 7 is its scope input, and its
// hidden flag comes back as 9008.
TEST_F(SheetNamesTest, OutArgumentsAreWrittenBack) {
    ExpectOuts(wrapper, {
                            {"sheet_get_named_range",
                             [](LibXlWrapper& w) {
                                 // Zeroed beforehand so that any value still 0 afterwards shows a
                                 // write did not happen.
                                 int fr = 0, lr = 0, fc = 0, lc = 0, hidden = 0;
                                 w.sheet_get_named_range(kSheet, "n", fr, lr, fc, lc, {}, hidden);
                                 return std::vector<int>{fr, lr, fc, lc, hidden};
                             },
                             {9003, 9004, 9005, 9006, 9008}},
                            {"sheet_named_range",
                             [](LibXlWrapper& w) {
                                 int fr = 0, lr = 0, fc = 0, lc = 0, scope = 0, hidden = 0;
                                 w.sheet_named_range(kSheet, 0, fr, lr, fc, lc, &scope, &hidden);
                                 return std::vector<int>{fr, lr, fc, lc, scope, hidden};
                             },
                             {9003, 9004, 9005, 9006, 9007, 9008}},
                            {"sheet_table",
                             [](LibXlWrapper& w) {
                                 int fr = 0, lr = 0, fc = 0, lc = 0, header = 0, totals = 0;
                                 w.sheet_table(kSheet, 0, fr, lr, fc, lc, header, totals);
                                 return std::vector<int>{fr, lr, fc, lc, header, totals};
                             },
                             {9003, 9004, 9005, 9006, 9007, 9008}},
                            {"sheet_hyperlink",
                             [](LibXlWrapper& w) {
                                 int fr = 0, lr = 0, fc = 0, lc = 0;
                                 w.sheet_hyperlink(kSheet, 0, fr, lr, fc, lc);
                                 return std::vector<int>{fr, lr, fc, lc};
                             },
                             {9003, 9004, 9005, 9006}},
                        });
}

// Bool-kind results again count only a raw 1 as true, so a 2 comes back 0. Size queries and
// sheet_hidden return the raw number, and Number maps the handle from sheet_auto_filter back to
// 4660.
TEST_F(SheetNamesTest, ResultsComeBackAsTheirKind) {
    // Shared out targets, captured by reference by the lambdas below.
    int a, b, c, d, h;
    ExpectResults(
        wrapper,
        {
            {"xlSheetGetNamedRangeA", "1",
             [&](LibXlWrapper& w) { return double(w.sheet_get_named_range(kSheet, "n", a, b, c, d, {}, h)); }, 1},
            {"xlSheetGetNamedRangeA", "2",
             [&](LibXlWrapper& w) { return double(w.sheet_get_named_range(kSheet, "n", a, b, c, d, {}, h)); }, 0},
            {"xlSheetSetNamedRangeA", "1",
             [](LibXlWrapper& w) { return double(w.sheet_set_named_range(kSheet, "n", 0, 0, 0, 0)); }, 1},
            {"xlSheetDelNamedRangeA", "2", [](LibXlWrapper& w) { return double(w.sheet_del_named_range(kSheet, "n")); },
             0},
            {"xlSheetNamedRangeSizeA", "6", [](LibXlWrapper& w) { return w.sheet_named_range_size(kSheet); }, 6},
            {"xlSheetTableSizeA", "2", [](LibXlWrapper& w) { return w.sheet_table_size(kSheet); }, 2},
            {"xlSheetHyperlinkSizeA", "4", [](LibXlWrapper& w) { return w.sheet_hyperlink_size(kSheet); }, 4},
            {"xlSheetDelHyperlinkA", "1", [](LibXlWrapper& w) { return double(w.sheet_del_hyperlink(kSheet, 0)); }, 1},
            {"xlSheetAutoFilterA", "4660", [](LibXlWrapper& w) { return Number(w.sheet_auto_filter(kSheet)); }, 4660},
            {"xlSheetProtectA", "2", [](LibXlWrapper& w) { return double(w.sheet_protect(kSheet)); }, 0},
            {"xlSheetHiddenA", "2", [](LibXlWrapper& w) { return w.sheet_hidden(kSheet); }, 2},
            {"xlSheetSetHiddenA", "1", [](LibXlWrapper& w) { return double(w.sheet_set_hidden(kSheet)); }, 1},
        });
    // Each entry pairs an export that returns text with the wrapper call that gives it back.
    ExpectTextsCopied(
        wrapper,
        {
            {"xlSheetNamedRangeA", [&](LibXlWrapper& w) { return w.sheet_named_range(kSheet, 0, a, b, c, d); }},
            {"xlSheetTableA",
             [&](LibXlWrapper& w) {
                 // Header and totals outs are not needed by the text check and are only supplied
                 // to satisfy the signature.
                 int e, f;
                 return w.sheet_table(kSheet, 0, a, b, c, d, e, f);
             }},
            {"xlSheetHyperlinkA", [&](LibXlWrapper& w) { return w.sheet_hyperlink(kSheet, 0, a, b, c, d); }},
            {"xlSheetNameA", [](LibXlWrapper& w) { return w.sheet_name(kSheet); }},
        });
}

}  // namespace
