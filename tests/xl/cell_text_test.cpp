// Cell type, format and string operations, and reading and writing any cell
// as text, against the recording fake "libxl.dll".
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/date.h"
#include "tests/xl/fake_libxl.h"
#include "tests/xl/wrapper_journal.h"
#include "xl/libxl_cell_text.h"
#include "xl/libxl_wrapper.h"

using namespace xl;

namespace {

const XlHandle kSheet = fake::handle(9);

class CellTextTest : public testing::Test {
protected:
    void SetUp() override { fake::FakeReset(); }

    LibXlWrapper wrapper;
};

// A date that date_from_parts rejects fails the test and gives 0.
double Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    double date = 0;
    EXPECT_TRUE(date_from_parts({y, mo, d, h, mi, s}, &date));
    return date;
}

TEST_F(CellTextTest, OperationsPassTheirArgumentsToTheirExport) {
    // Each lambda runs on the wrapper, and the journal must then be exactly its text; the last
    // case shows that a format not given goes as handle 0.
    wrapper_journal::ExpectJournals(
        wrapper, {
                     {[](LibXlWrapper& w) { w.sheet_cell_type(kSheet, 3, 4); }, "xlSheetCellTypeA(9,3,4)\n"},
                     {[](LibXlWrapper& w) { w.sheet_is_formula(kSheet, 5, 6); }, "xlSheetIsFormulaA(9,5,6)\n"},
                     {[](LibXlWrapper& w) { w.sheet_cell_format(kSheet, 7, 8); }, "xlSheetCellFormatA(9,7,8)\n"},
                     {[](LibXlWrapper& w) { w.sheet_set_cell_format(kSheet, 1, 2, fake::handle(33)); },
                      "xlSheetSetCellFormatA(9,1,2,33)\n"},
                     {[](LibXlWrapper& w) { w.sheet_write_str(kSheet, 2, 3, "文本", fake::handle(44)); },
                      "xlSheetWriteStrA(9,2,3,\"文本\",44)\n"},
                     {[](LibXlWrapper& w) { w.sheet_write_str(kSheet, 0, 0, ""); }, "xlSheetWriteStrA(9,0,0,\"\",0)\n"},
                 });
}

TEST_F(CellTextTest, PlainResultsComeBackAsTheirKind) {
    fake::script("xlSheetCellTypeA", "4");
    fake::script("xlSheetIsFormulaA", "2");
    fake::script("xlSheetCellFormatA", "4660");
    fake::script("xlSheetWriteStrA", "1");
    EXPECT_EQ(wrapper.sheet_cell_type(kSheet, 0, 0), 4);
    // The export gave 2, yet the answer is false, so not every nonzero result counts as true.
    EXPECT_FALSE(wrapper.sheet_is_formula(kSheet, 0, 0));
    EXPECT_EQ(wrapper.sheet_cell_format(kSheet, 0, 0), fake::handle(4660));
    EXPECT_TRUE(wrapper.sheet_write_str(kSheet, 0, 0, "x"));
}

TEST_F(CellTextTest, ReadCellAsTextByCellType) {
    struct Case {
        const char* type;
        // With no read export, only the type is asked for and the text is "".
        const char* read_export;  // null: no read
        const char* read_value;
        const char* text;
    };
    // A number keeps at most 13 significant digits (0.33333333333333331 gives 0.3333333333333), a
    // bool other than 1 reads FALSE, an error shows its code, and types 0, 4, 6 and -1 read
    // nothing.
    const Case cases[] = {
        {"1", "xlSheetReadNumA", "3", "3"},
        {"1", "xlSheetReadNumA", "0.1", "0.1"},
        {"1", "xlSheetReadNumA", "0.33333333333333331", "0.3333333333333"},
        {"1", "xlSheetReadNumA", "-44539.5", "-44539.5"},
        {"1", "xlSheetReadNumA", "1e300", "1e+300"},
        {"2", "xlSheetReadStrA", "中文 text", "中文 text"},
        {"3", "xlSheetReadBoolA", "1", "TRUE"},
        {"3", "xlSheetReadBoolA", "0", "FALSE"},
        {"3", "xlSheetReadBoolA", "2", "FALSE"},
        {"5", "xlSheetReadErrorA", "7", "7"},
        {"5", "xlSheetReadErrorA", "42", "42"},
        {"0", nullptr, nullptr, ""},
        {"4", nullptr, nullptr, ""},
        {"6", nullptr, nullptr, ""},
        {"-1", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("type ") + c.type + (c.read_value ? std::string(" value ") + c.read_value : ""));
        fake::FakeReset();
        ASSERT_TRUE(fake::script("xlSheetCellTypeA", c.type));
        if (c.read_export) {
            ASSERT_TRUE(fake::script(c.read_export, c.read_value));
        }
        // Starting at -99 shows that read_cell_as_text wrote the type, also for -1.
        int type = -99;
        EXPECT_EQ(wrapper.read_cell_as_text(kSheet, 2, 3, &type), c.text);
        EXPECT_EQ(type, std::stoi(c.type));
        std::string journal = "xlSheetCellTypeA(9,2,3)\n";
        // The error read takes row and column only; the other reads get a fourth argument, passed
        // as null.
        if (c.read_export)
            journal += std::string(c.read_export) +
                       (std::string(c.read_export) == "xlSheetReadErrorA" ? "(9,2,3)\n" : "(9,2,3,null)\n");
        EXPECT_EQ(fake::FakeJournal(), journal);
    }
}

// The type pointer may be left out.
TEST_F(CellTextTest, ReadCellAsTextWithoutTheTypeVariable) {
    fake::script("xlSheetCellTypeA", "2");
    fake::script("xlSheetReadStrA", "abc");
    EXPECT_EQ(wrapper.read_cell_as_text(kSheet, 0, 1), "abc");
}

// What each text is written as. Row 1, column 2; format 0 unless given.
TEST_F(CellTextTest, WriteCellFromTextWritesWhatTheTextReadsAs) {
    struct Case {
        const char* value;
        const char* journal;
    };
    // Expected journal lines for row 1, column 2 and format 0, as a string or as a number.
    auto str = [](const std::string& s) { return "xlSheetWriteStrA(9,1,2,\"" + s + "\",0)\n"; };
    auto num = [](const std::string& n) { return "xlSheetWriteNumA(9,1,2," + n + ",0)\n"; };
    // The apostrophe goes only when the rest would be read as a formula, number, bool or date:
    // "'abc" keeps it, and "''123" keeps both because "'123" is already a string; 10:30 adds
    // 10.5/24 = 0.4375, and 08:05:03 adds 29103/86400, written with 13 significant digits.
    const std::pair<const char*, std::string> cases[] = {
        {"", "xlSheetWriteBlankA(9,1,2,0)\n"},
        {"hello", str("hello")},
        {"中文", str("中文")},
        // Plain numbers.
        {"0", num("0")},
        {"-0", num("-0")},
        {"007", num("7")},
        {"3.14", num("3.14")},
        {"-3.5", num("-3.5")},
        {"+.5", num("0.5")},
        {"7.", num("7")},
        // A lone sign or dot is a placeholder, not 0.
        {"-", str("-")},
        {"+", str("+")},
        {".", str(".")},
        {"1,234", str("1,234")},
        {"1.2.3", str("1.2.3")},
        {" 12", str(" 12")},
        {"12abc", str("12abc")},
        {"1e5", str("1e5")},
        // Bools, exactly in capitals.
        {"TRUE", "xlSheetWriteBoolA(9,1,2,1,0)\n"},
        {"FALSE", "xlSheetWriteBoolA(9,1,2,0,0)\n"},
        {"true", str("true")},
        // Formulas lose their "=".
        {"=SUM(A1:A3)", "xlSheetWriteFormulaA(9,1,2,\"SUM(A1:A3)\",0)\n"},
        {"=", "xlSheetWriteFormulaA(9,1,2,\"\",0)\n"},
        // An apostrophe protects what would be something else, and goes.
        {"'=SUM(A1:A3)", str("=SUM(A1:A3)")},
        {"'123", str("123")},
        {"'TRUE", str("TRUE")},
        {"'2021-12-09", str("2021-12-09")},
        {"'abc", str("'abc")},
        {"'", str("'")},
        {"''123", str("''123")},
        {"'''", str("'''")},
        // Dates in the zero-padded form, as serial numbers.
        {"1901-01-01", num("367")},
        {"1901-01-01 12:00:00", num("367.5")},
        {"2021-12-09", num("44539")},
        {"2021-12-09 10:30", num("44539.4375")},
        {"2021-12-09 08:05:03", num("44539.33684028")},
        {"1900-03-01", num("61")},
        {"1901-1-1", str("1901-1-1")},
        {"2021/12/09", str("2021/12/09")},
        {"2021-12", str("2021-12")},
        {"2021-12-09 8:05", str("2021-12-09 8:05")},
        {"2021年12月09日", str("2021年12月09日")},
        // No such day.
        {"2021-02-30", str("2021-02-30")},
        {"2021-13-01", str("2021-13-01")},
        // No date at all, though the earliest date would read back like it.
        {"100-", str("100-")},
        {"100-01-01", str("100-01-01")},
        // Before March 1900 the serial numbers are a day off.
        {"1900-02-28", str("1900-02-28")},
        {"1900-01-01", str("1900-01-01")},
        {"1899-12-31", str("1899-12-31")},
    };
    // The text is passed as a variable and compared afterwards: write_cell_from_text leaves it as
    // it was, while ClassifyCellText rewrites its argument.
    for (const auto& [value, journal] : cases) {
        SCOPED_TRACE(value);
        fake::FakeReset();
        Text text = value;
        wrapper.write_cell_from_text(kSheet, 1, 2, text);
        EXPECT_EQ(fake::FakeJournal(), journal);
        EXPECT_EQ(text, value);
    }
}

TEST_F(CellTextTest, WriteCellFromTextPassesTheFormatAndGivesTheWritesResult) {
    struct Case {
        const char* value;
        const char* write_export;
        const char* journal;
    };
    const Case cases[] = {
        {"", "xlSheetWriteBlankA", "xlSheetWriteBlankA(9,4,5,55)\n"},
        {"x", "xlSheetWriteStrA", "xlSheetWriteStrA(9,4,5,\"x\",55)\n"},
        {"FALSE", "xlSheetWriteBoolA", "xlSheetWriteBoolA(9,4,5,0,55)\n"},
        {"=A1", "xlSheetWriteFormulaA", "xlSheetWriteFormulaA(9,4,5,\"A1\",55)\n"},
        {"5", "xlSheetWriteNumA", "xlSheetWriteNumA(9,4,5,5,55)\n"},
        {"2021-12-09", "xlSheetWriteNumA", "xlSheetWriteNumA(9,4,5,44539,55)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Only a write result of "1" gives true; "0" and "2" give false, and the journal is the
        // same for all three.
        for (const char* result : {"1", "0", "2"}) {
            fake::FakeReset();
            fake::script(c.write_export, result);
            EXPECT_EQ(wrapper.write_cell_from_text(kSheet, 4, 5, c.value, fake::handle(55)),
                      std::string(result) == "1");
            EXPECT_EQ(fake::FakeJournal(), std::string(c.journal));
        }
    }
}

// ClassifyCellText gives the kind and rewrites the text into what is written: TRUE becomes "1",
// "=1+2" loses its "=", and a date becomes its serial number.
TEST(ClassifyCellText, KindsAndTheFormToWrite) {
    struct Case {
        const char* value;
        int kind;
        const char* written;
    };
    const Case cases[] = {
        {"", TextBlank, ""},
        {"x", TextString, "x"},
        {"-2", TextNumber, "-2"},
        {"TRUE", TextBool, "1"},
        {"FALSE", TextBool, "0"},
        {"=1+2", TextFormula, "1+2"},
        {"'=1", TextString, "=1"},
        {"'x", TextString, "'x"},
        {"2021-12-09", TextDate, "44539"},
        {"1901-01-01 12:00", TextDate, "367.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Text w = c.value;
        EXPECT_EQ(ClassifyCellText(w), c.kind);
        EXPECT_EQ(w, c.written);
    }
}

TEST(IsPlainNumberText, DigitsWithOneDotAndASignInFront) {
    const std::pair<const char*, bool> cases[] = {
        {"12", true},     {"-3.5", true}, {"+.5", true},  {"7.", true},   {"0", true},    {"+", false},
        {"-", false},     {".", false},   {"+.", false},  {"", false},    {"1e5", false}, {"1,234", false},
        {"1.2.3", false}, {" 12", false}, {"12 ", false}, {"1-2", false}, {"--1", false}, {"１２", false},
    };
    // Fullwidth digits such as "１２" do not count as digits here.
    for (const auto& [value, plain] : cases) EXPECT_EQ(IsPlainNumberText(value), plain) << value;
}

TEST(FormatDateTime, ReplacesTheTokensInOrder) {
    const double date = Date(2021, 12, 9, 8, 5, 3);
    // Only the listed tokens are replaced: in "dd days" the "d" and "s" of "days" are replaced
    // too, giving "09 9ay3", while "h" and a single "y" stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2021-12-09 08:05:03"},
        {"yy/M/d H:m:s", "21/12/9 8:5:3"},
        {"dd days", "09 9ay3"},
        {"yyyy年M月d日 h y", "2021年12月9日 h y"},
        {"", ""},
    };
    for (const auto& [pattern, text] : cases) EXPECT_EQ(FormatDateTime(date, pattern), text) << pattern;
    EXPECT_EQ(FormatDateTime(date), "2021-12-09");
    // For year 100, yy gives its last two digits, "00".
    EXPECT_EQ(FormatDateTime(Date(100, 1, 1), "yyyy yy"), "100 00");
    // A value a day past the last second of 9999 still prints as that last second.
    EXPECT_EQ(FormatDateTime(Date(9999, 12, 31, 23, 59, 59) + 1, "yyyy-MM-dd HH:mm:ss"), "9999-12-31 23:59:59");
}

// 1900-03-01 lies 31 + 28 = 59 days after 1900-01-01, plus two gives 61; 1899-12-30 at 06:00 gives
// 0 + 0.25.
TEST(DateSerial, DaysSinceJanuary1900PlusTwo) {
    const std::pair<double, double> cases[] = {
        {Date(1900, 1, 1), 2},         {Date(1900, 3, 1), 61},     {Date(1901, 1, 1), 367},
        {Date(1901, 1, 1, 12), 367.5}, {Date(2021, 12, 9), 44539}, {Date(1899, 12, 31), 1},
        {Date(1899, 12, 30, 6), 0.25},
    };
    for (const auto& [date, serial] : cases) EXPECT_DOUBLE_EQ(DateSerial(date), serial) << date;
}

}  // namespace
