/*
 * Tests the wrapper's sheet cell operations against a fake library that records each export call
 * as one journal line and returns scripted answers. Tests run LibXlWrapper methods through the
 * shared WrapperJournalTest fixture and compare either the journal or the converted result with
 * what is expected. The areas covered are argument passing with its defaults, the conversion of
 * raw answers to bool, number or handle, format out-pointers of reads, the copying of returned
 * text, and fill_formula. fill_formula checks the reference mode, switches it if needed, reads the
 * source, writes the block and switches back. Loops over cases call fake::FakeReset before each
 * case so that every journal starts empty.
 */
#include <gtest/gtest.h>

#include "tests/xl/wrapper_journal.h"

using namespace xl;
using namespace wrapper_journal;

namespace {

// A format handle that the fake journals as 31; an omitted or null format goes out as 0 in its
// place.
const XlHandle kFormat = fake::handle(31);

using SheetCellsTest = WrapperJournalTest;

// The expected lines show the defaults. An omitted format is sent as 0, and an omitted read
// out-pointer as null. A comment with no author or size is sent as null,129,75. Strings are
// journaled verbatim between quotes, multibyte text included, and the inner quotes of C3&"x"
// appear unescaped.
TEST_F(SheetCellsTest, OperationsPassTheirArgumentsToTheirExport) {
    // Each entry's expected text holds only its own call, so every lambda is compared against a
    // journal of one line.
    ExpectJournals(
        wrapper,
        {
            {[](LibXlWrapper& w) { w.sheet_cell_type(kSheet, 3, 4); }, "xlSheetCellTypeA(9,3,4)\n"},
            {[](LibXlWrapper& w) { w.sheet_is_formula(kSheet, 3, 4); }, "xlSheetIsFormulaA(9,3,4)\n"},
            {[](LibXlWrapper& w) { w.sheet_cell_format(kSheet, 3, 4); }, "xlSheetCellFormatA(9,3,4)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_cell_format(kSheet, 3, 4, kFormat); },
             "xlSheetSetCellFormatA(9,3,4,31)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_cell_format(kSheet, 0, 0, nullptr); },
             "xlSheetSetCellFormatA(9,0,0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_str(kSheet, 3, 4, "数据", kFormat); },
             "xlSheetWriteStrA(9,3,4,\"数据\",31)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_str(kSheet, 3, 4, ""); }, "xlSheetWriteStrA(9,3,4,\"\",0)\n"},

            {[](LibXlWrapper& w) { w.sheet_read_num(kSheet, 5, 6); }, "xlSheetReadNumA(9,5,6,null)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_num(kSheet, 5, 6, 2.5, kFormat); },
             "xlSheetWriteNumA(9,5,6,2.5,31)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_num(kSheet, 5, 6, -0.125); }, "xlSheetWriteNumA(9,5,6,-0.125,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_read_bool(kSheet, 5, 6); }, "xlSheetReadBoolA(9,5,6,null)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_bool(kSheet, 5, 6, true, kFormat); },
             "xlSheetWriteBoolA(9,5,6,1,31)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_bool(kSheet, 5, 6, false); }, "xlSheetWriteBoolA(9,5,6,0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_read_blank(kSheet, 5, 6); }, "xlSheetReadBlankA(9,5,6,null)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_blank(kSheet, 5, 6, kFormat); }, "xlSheetWriteBlankA(9,5,6,31)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_blank(kSheet, 5, 6); }, "xlSheetWriteBlankA(9,5,6,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_read_formula(kSheet, 5, 6); }, "xlSheetReadFormulaA(9,5,6,null)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_formula(kSheet, 5, 6, "SUM(A1:A3)", kFormat); },
             "xlSheetWriteFormulaA(9,5,6,\"SUM(A1:A3)\",31)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_formula(kSheet, 5, 6, "A1"); },
             "xlSheetWriteFormulaA(9,5,6,\"A1\",0)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_formula_num(kSheet, 5, 6, "B2*2", 8.5, kFormat); },
             "xlSheetWriteFormulaNumA(9,5,6,\"B2*2\",8.5,31)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_formula_num(kSheet, 5, 6, "B2*2", 0); },
             "xlSheetWriteFormulaNumA(9,5,6,\"B2*2\",0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_formula_str(kSheet, 5, 6, "C3&\"x\"", "值", kFormat); },
             "xlSheetWriteFormulaStrA(9,5,6,\"C3&\"x\"\",\"值\",31)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_formula_str(kSheet, 5, 6, "C3", ""); },
             "xlSheetWriteFormulaStrA(9,5,6,\"C3\",\"\",0)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_formula_bool(kSheet, 5, 6, "D4>1", true, kFormat); },
             "xlSheetWriteFormulaBoolA(9,5,6,\"D4>1\",1,31)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_formula_bool(kSheet, 5, 6, "D4>1", false); },
             "xlSheetWriteFormulaBoolA(9,5,6,\"D4>1\",0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_read_comment(kSheet, 7, 8); }, "xlSheetReadCommentA(9,7,8)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_comment(kSheet, 7, 8, "批注", "作者", 200, 90); },
             "xlSheetWriteCommentA(9,7,8,\"批注\",\"作者\",200,90)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_comment(kSheet, 7, 8, "批注"); },
             "xlSheetWriteCommentA(9,7,8,\"批注\",null,129,75)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_comment(kSheet, 7, 8, "c", "", 0, 0); },
             "xlSheetWriteCommentA(9,7,8,\"c\",\"\",0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_remove_comment(kSheet, 7, 8); }, "xlSheetRemoveCommentA(9,7,8)\n"},
            {[](LibXlWrapper& w) { w.sheet_is_date(kSheet, 7, 8); }, "xlSheetIsDateA(9,7,8)\n"},
            {[](LibXlWrapper& w) { w.sheet_read_error(kSheet, 7, 8); }, "xlSheetReadErrorA(9,7,8)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_error(kSheet, 7, 8, 42, kFormat); },
             "xlSheetWriteErrorA(9,7,8,42,31)\n"},
            {[](LibXlWrapper& w) { w.sheet_write_error(kSheet, 7, 8, 7); }, "xlSheetWriteErrorA(9,7,8,7,0)\n"},
        });
}

// ExpectResults scripts the named export's raw answer, runs the lambda and compares the double it
// returns. The cases show that bool-kind results count only a raw 1 as true: the answers 2 and -1
// both come back 0. Number turns a handle result back into its number, so 4660 goes in and comes
// out unchanged.
TEST_F(SheetCellsTest, ResultsComeBackAsTheirKind) {
    ExpectResults(
        wrapper,
        {
            {"xlSheetCellTypeA", "5", [](LibXlWrapper& w) { return w.sheet_cell_type(kSheet, 0, 0); }, 5},
            {"xlSheetIsFormulaA", "1", [](LibXlWrapper& w) { return double(w.sheet_is_formula(kSheet, 0, 0)); }, 1},
            {"xlSheetIsFormulaA", "2", [](LibXlWrapper& w) { return double(w.sheet_is_formula(kSheet, 0, 0)); }, 0},
            {"xlSheetCellFormatA", "4660", [](LibXlWrapper& w) { return Number(w.sheet_cell_format(kSheet, 0, 0)); },
             4660},
            {"xlSheetWriteStrA", "2", [](LibXlWrapper& w) { return double(w.sheet_write_str(kSheet, 0, 0, "a")); }, 0},
            {"xlSheetReadNumA", "-3.75", [](LibXlWrapper& w) { return w.sheet_read_num(kSheet, 0, 0); }, -3.75},
            {"xlSheetReadBoolA", "1", [](LibXlWrapper& w) { return double(w.sheet_read_bool(kSheet, 0, 0)); }, 1},
            {"xlSheetReadBoolA", "-1", [](LibXlWrapper& w) { return double(w.sheet_read_bool(kSheet, 0, 0)); }, 0},
            {"xlSheetReadBlankA", "1", [](LibXlWrapper& w) { return double(w.sheet_read_blank(kSheet, 0, 0)); }, 1},
            {"xlSheetWriteFormulaA", "1",
             [](LibXlWrapper& w) { return double(w.sheet_write_formula(kSheet, 0, 0, "A1")); }, 1},
            {"xlSheetIsDateA", "2", [](LibXlWrapper& w) { return double(w.sheet_is_date(kSheet, 0, 0)); }, 0},
            {"xlSheetReadErrorA", "42", [](LibXlWrapper& w) { return w.sheet_read_error(kSheet, 0, 0); }, 42},
        });
}

// Each read that takes a format out-pointer must store the handle the library writes through that
// pointer.
TEST_F(SheetCellsTest, ReadsWriteTheCellFormatIntoTheGivenVariable) {
    struct Case {
        const char* export_name;
        // Receives the variable whose address the wrapper passes as the format out-pointer.
        std::function<void(LibXlWrapper&, XlHandle*)> call;
    };
    const Case cases[] = {
        {"xlSheetReadNumA", [](LibXlWrapper& w, XlHandle* f) { w.sheet_read_num(kSheet, 1, 2, f); }},
        {"xlSheetReadBoolA", [](LibXlWrapper& w, XlHandle* f) { w.sheet_read_bool(kSheet, 1, 2, f); }},
        {"xlSheetReadBlankA", [](LibXlWrapper& w, XlHandle* f) { w.sheet_read_blank(kSheet, 1, 2, f); }},
        {"xlSheetReadFormulaA", [](LibXlWrapper& w, XlHandle* f) { w.sheet_read_formula(kSheet, 1, 2, f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.export_name);
        fake::FakeReset();
        // Makes the fake write 77 through the fourth journaled argument, which is the format
        // pointer shown as &.
        ASSERT_TRUE(fake::script_out(c.export_name, 4, "77"));
        // Starts as null so that a match with handle 77 can only come from the write through the
        // pointer.
        XlHandle format = nullptr;
        c.call(wrapper, &format);
        EXPECT_EQ(format, fake::handle(77));
        // The journal shows pointer arguments as & and not as their addresses.
        EXPECT_EQ(fake::FakeJournal(), std::string(c.export_name) + "(9,1,2,&)\n");
    }
}

// Each entry pairs a text-returning export with the wrapper call that returns its text, one for
// the formula reader and one for the comment reader.
TEST_F(SheetCellsTest, TextResultsAreCopiedAtOnce) {
    ExpectTextsCopied(wrapper,
                      {
                          {"xlSheetReadFormulaA", [](LibXlWrapper& w) { return w.sheet_read_formula(kSheet, 0, 0); }},
                          {"xlSheetReadCommentA", [](LibXlWrapper& w) { return w.sheet_read_comment(kSheet, 0, 0); }},
                      });
}

// fill_formula reads the source's formula in R1C1 mode and writes that one
// text into every cell of the block.
TEST_F(SheetCellsTest, FillFormulaWritesTheSourceFormulaIntoTheBlock) {
    // One fill scenario: the scripted mode and formula answers, the call under test and its full
    // expected journal.
    struct Case {
        const char* name;
        const char* r1c1_mode;  // what xlBookRefR1C1A says
        const char* formula;    // the source's formula, null for none
        std::function<void(LibXlWrapper&)> call;
        std::string journal;
    };
    // The wrapper first asks for the book's reference mode and sets R1C1 (1) only when that mode
    // was not on. switch_off puts the book back into A1 (0) after all writes.
    const std::string switch_on = "xlBookRefR1C1A(7)\nxlBookSetRefR1C1A(7,1)\n";
    const std::string switch_off = "xlBookSetRefR1C1A(7,0)\n";
    // In the first case the 2×2 target block, rows 10–11 by columns 20–21, is written row by row,
    // and each cell gets the source's format 55. With the last argument false the writes carry 0
    // instead. A book that reports 1 gets no set calls at all, while a report of 2 is treated as
    // A1 and switched. A null formula and an inverted block (first row 11 > last row 10) still
    // switch and read but write nothing.
    const Case cases[] = {
        {"A1 book, with the source's format", "0", "R[-1]C+1",
         [](LibXlWrapper& w) { w.fill_formula(kBook, kSheet, 2, 3, 10, 20, 11, 21, true); },
         switch_on +
             "xlSheetReadFormulaA(9,2,3,&)\n"
             "xlSheetWriteFormulaA(9,10,20,\"R[-1]C+1\",55)\n"
             "xlSheetWriteFormulaA(9,10,21,\"R[-1]C+1\",55)\n"
             "xlSheetWriteFormulaA(9,11,20,\"R[-1]C+1\",55)\n"
             "xlSheetWriteFormulaA(9,11,21,\"R[-1]C+1\",55)\n" +
             switch_off},
        {"without the format", "0", "RC[-1]*2",
         [](LibXlWrapper& w) { w.fill_formula(kBook, kSheet, 0, 0, 4, 5, 4, 6, false); },
         switch_on +
             "xlSheetReadFormulaA(9,0,0,&)\n"
             "xlSheetWriteFormulaA(9,4,5,\"RC[-1]*2\",0)\n"
             "xlSheetWriteFormulaA(9,4,6,\"RC[-1]*2\",0)\n" +
             switch_off},
        {"book already in R1C1 mode stays so", "1", "R1C1",
         [](LibXlWrapper& w) { w.fill_formula(kBook, kSheet, 1, 1, 1, 1, 1, 1, true); },
         "xlBookRefR1C1A(7)\n"
         "xlSheetReadFormulaA(9,1,1,&)\n"
         "xlSheetWriteFormulaA(9,1,1,\"R1C1\",55)\n"},
        {"mode answer other than 1 counts as A1", "2", "R1C1",
         [](LibXlWrapper& w) { w.fill_formula(kBook, kSheet, 1, 1, 3, 3, 3, 3, true); },
         switch_on + "xlSheetReadFormulaA(9,1,1,&)\nxlSheetWriteFormulaA(9,3,3,\"R1C1\",55)\n" + switch_off},
        {"source without a formula leaves the block alone", "0", nullptr,
         [](LibXlWrapper& w) { w.fill_formula(kBook, kSheet, 2, 3, 10, 20, 11, 21, true); },
         switch_on + "xlSheetReadFormulaA(9,2,3,&)\n" + switch_off},
        {"inverted block writes nothing", "0", "R1C1",
         [](LibXlWrapper& w) { w.fill_formula(kBook, kSheet, 2, 3, 11, 20, 10, 21, true); },
         switch_on + "xlSheetReadFormulaA(9,2,3,&)\n" + switch_off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::FakeReset();
        ASSERT_TRUE(fake::script("xlBookRefR1C1A", c.r1c1_mode));
        // A null script makes the source read return no formula.
        ASSERT_TRUE(fake::script("xlSheetReadFormulaA", c.formula));
        // The source's format 55 comes back through the fourth argument; when the last argument is
        // false it is not used and 0 is written.
        ASSERT_TRUE(fake::script_out("xlSheetReadFormulaA", 4, "55"));
        c.call(wrapper);
        EXPECT_EQ(fake::FakeJournal(), c.journal);
    }
}

}  // namespace
