// Colours, fonts, border styles, inserting, deleting and clearing: one row
// per operation; the font writes, the refused forms and the colouring walks
// beside the table.
#include <regex>

#include "excel/excel_sheet.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

// Rows read as in the filters table: operation on x, chains, expected result, exact script, and a
// second expected result. Sheet addressing differs by operation. interior_color and remove_spaces
// reach an omitted sheet through ActiveSheet.Index and ActiveWorkbook.Sheets. font_color_index
// goes through Sheets.Item(n). set_orientation and the delete and clear rows use
// Worksheets.Item(n) or ActiveSheet directly. Most other writes act on App.Range and take no sheet
// argument.
TEST(ExcelSheetFormat, Table) {
    // After the range, set_font takes name, size, colour index, bold, strikethrough, superscript,
    // subscript, underline and italic, and writes only those given, in that order. With none given
    // it still fetches Font and answers True; a failing Range answers False before Font is
    // touched. insert_rows and insert_columns send Insert(3) and Insert(2) when no shift is given,
    // and pass a given one through. delete_visible_cells calls Delete only when SpecialCells(12)
    // succeeds, and answers False otherwise.
    run_sheet_table({
        {OP(x.set_interior_color_index("B2", 6)),
         {"Range(\"B2\").Interior"},
         "True",
         {"get App.Range(\"B2\")", "get Range.Interior", "put Interior.Colorindex = 6"},
         "False"},
        {OP(x.set_font_color("B2", 255)),
         {"Range(\"B2\").Font"},
         "True",
         {"get App.Range(\"B2\")", "get Range.Font", "put Font.Color = 255"},
         "False"},
        {OP(x.interior_color({}, "B2")),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"B2\").Interior.Color -> 65535.0"},
         "65535",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"B2\")", "get Range.Interior", "get Interior.Color"},
         "0"},
        {OP(x.font_color_index(1, "B2")),
         {"ActiveWorkbook.Sheets.Item(1).Range(\"B2\").Font.ColorIndex -> 3"},
         "3",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(1)", "get Item.Range(\"B2\")", "get Range.Font",
          "get Font.ColorIndex"},
         "0"},
        {OP(x.active_cell_allow_edit()),
         {"ActiveCell.AllowEdit -> True"},
         "True",
         {"get App.ActiveCell", "get ActiveCell.AllowEdit"},
         "False"},

        // Orientation of a range or of one cell; no other form writes.
        {OP(x.set_orientation({}, 90, {}, {}, Text("B2:C3"))),
         {"ActiveSheet.range(\"B2:C3\")"},
         "True",
         {"get App.ActiveSheet", "get Active.range(\"B2:C3\")", "put range.Orientation = 90"},
         "False"},
        {OP(x.set_orientation(1, -45, 2, 3)),
         {"worksheets.item(1).cells.item(2, 3)"},
         "True",
         {"get App.worksheets", "get worksheets.item(1)", "get item.cells", "get cells.item(2, 3)",
          "put item2.Orientation = -45"},
         "False"},
        {OP(x.set_orientation({}, 90, 2)), {}, "False", {}, "False"},
        {OP(x.set_orientation(1, 90, 2, 3, Text("B2"))), {}, "False", {}, "False"},
        {OP(x.set_orientation({}, 90, {}, 3, Text("B2"))), {}, "False", {}, "False"},

        // The font's given properties in their fixed order.
        {OP(x.set_font("B2", {}, 12, {}, true)),
         {"Range(\"B2\").Font"},
         "True",
         {"get App.Range(\"B2\")", "get Range.Font", "put Font.Size = 12", "put Font.Bold = True"},
         "False"},
        {OP(x.set_font("B2")), {"Range(\"B2\").Font"}, "True", {"get App.Range(\"B2\")", "get Range.Font"}, "False"},
        {OP(x.set_font("B2", Text("宋体"), 9, 5, false, true, false, true, 2, true)),
         {"Range(\"B2\").Font"},
         "True",
         {"get App.Range(\"B2\")", "get Range.Font", "put Font.Name = \"宋体\"", "put Font.Size = 9",
          "put Font.ColorIndex = 5", "put Font.Bold = False", "put Font.Strikethrough = True",
          "put Font.Superscript = False", "put Font.Subscript = True", "put Font.Underline = 2",
          "put Font.Italic = True"},
         "False"},
        {OP(x.set_font("B2:", {}, 12)), {"Range(\"B2:\") -> fail"}, "False", {"get App.Range(\"B2:\")"}, "False"},
        {OP(x.set_font_size("B2", 14)),
         {"Range(\"B2\").Font"},
         "True",
         {"get App.Range(\"B2\")", "get Range.Font", "put Font.Size = 14"},
         "False"},
        {OP(x.set_font_name("B2", "黑体")),
         {"Range(\"B2\").Font"},
         "True",
         {"get App.Range(\"B2\")", "get Range.Font", "put Font.Name = \"黑体\""},
         "False"},
        {OP(x.set_bold("B2")),
         {"Range(\"B2\").Font"},
         "True",
         {"get App.Range(\"B2\")", "get Range.Font", "put Font.Bold = True"},
         "False"},
        {OP(x.set_bold("B2", false)),
         {"Range(\"B2\").Font"},
         "True",
         {"get App.Range(\"B2\")", "get Range.Font", "put Font.Bold = False"},
         "False"},
        {OP(x.set_italic("B2")),
         {"Range(\"B2\").Font"},
         "True",
         {"get App.Range(\"B2\")", "get Range.Font", "put Font.Italic = True"},
         "False"},
        {OP(x.set_strikethrough("B2", false)),
         {"Range(\"B2\").Font"},
         "True",
         {"get App.Range(\"B2\")", "get Range.Font", "put Font.Strikethrough = False"},
         "False"},
        // Written as a bool, under its own spelling.
        {OP(x.set_underline("B2")),
         {"Range(\"B2\").Font"},
         "True",
         {"get App.Range(\"B2\")", "get Range.Font", "put Font.UnderLine = True"},
         "False"},

        // All borders of the range.
        {OP(x.set_border_weight("B2:C3", 2.0)),
         {"Range(\"B2:C3\").borders"},
         "True",
         {"get App.Range(\"B2:C3\")", "get Range.borders", "put borders.Weight = 2.0"},
         "False"},
        {OP(x.set_border_color_index("B2:C3", 5)),
         {"Range(\"B2:C3\").borders"},
         "True",
         {"get App.Range(\"B2:C3\")", "get Range.borders", "put borders.ColorIndex = 5"},
         "False"},
        {OP(x.set_border_line_style("B2:C3", 1)),
         {"Range(\"B2:C3\").borders"},
         "True",
         {"get App.Range(\"B2:C3\")", "get Range.borders", "put borders.LineStyle = 1"},
         "False"},

        {OP(x.insert_rows("B2:C3")),
         {"Range(\"B2:C3\").Rows"},
         "empty",
         {"get App.Range(\"B2:C3\")", "get Range.Rows", "call Rows.Insert(3)"},
         "empty"},
        {OP(x.insert_rows("B2:C3", -4121)),
         {"Range(\"B2:C3\").Rows"},
         "empty",
         {"get App.Range(\"B2:C3\")", "get Range.Rows", "call Rows.Insert(-4121)"},
         "empty"},
        {OP(x.insert_columns("B2:C3")),
         {"Range(\"B2:C3\").Columns"},
         "empty",
         {"get App.Range(\"B2:C3\")", "get Range.Columns", "call Columns.Insert(2)"},
         "empty"},
        {OP(x.delete_row(4)),
         {"Rows.item(4)"},
         "empty",
         {"get App.Rows", "get Rows.item(4)", "call item.Delete()"},
         "empty"},
        {OP(x.delete_column(3)),
         {"Columns.item(3)"},
         "empty",
         {"get App.Columns", "get Columns.item(3)", "call item.Delete()"},
         "empty"},
        {OP(x.clear_selection_comments()),
         {"Application.Selection"},
         "empty",
         {"get App.Application", "get Application.Selection", "call Selection.ClearComments()"},
         "empty"},

        // Only ASCII blanks: the full-width one is another character.
        {OP(x.remove_spaces({}, "A1:C9")),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"A1:C9\").Replace(\" \", \"\") -> True"},
         "True",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"A1:C9\")", "call Range.Replace(\" \", \"\")"},
         "False"},

        // Deleting and clearing on an omitted sheet act on the sheet in
        // view, never on Worksheets.Item(ActiveSheet.Index), which with a
        // chart sheet in front is another one.
        {OP(x.delete_visible_cells({}, "A2:C9")),
         {"ActiveSheet.Range(\"A2:C9\").SpecialCells(12)"},
         "True",
         {"get App.ActiveSheet", "get Active.Range(\"A2:C9\")", "call Range.SpecialCells(12)",
          "call SpecialCells.Delete()"},
         "False"},
        {OP(x.delete_visible_cells(3, "A2:C9")),
         {"Worksheets.Item(3).Range(\"A2:C9\").SpecialCells(12) -> fail"},
         "False",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Range(\"A2:C9\")", "call Range.SpecialCells(12)"},
         "False"},
        {OP(x.clear_range({}, "A1:C9")),
         {"ActiveSheet.Range(\"A1:C9\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:C9\")", "call Range.Clear()"},
         "empty"},
        {OP(x.clear_range(3, "A1:C9")),
         {"Worksheets.Item(3).Range(\"A1:C9\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Range(\"A1:C9\")", "call Range.Clear()"},
         "empty"},
        {OP(x.clear_formats({}, "A1:C9")),
         {"ActiveSheet.Range(\"A1:C9\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:C9\")", "call Range.ClearFormats()"},
         "empty"},
        {OP(x.clear_contents({}, "A1:C9")),
         {"ActiveSheet.Range(\"A1:C9\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:C9\")", "call Range.ClearContents()"},
         "empty"},
        {OP(x.clear_contents(1, "A1")),
         {"Worksheets.Item(1).Range(\"A1\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.Range(\"A1\")", "call Range.ClearContents()"},
         "empty"},
        {OP(x.clear_comments({}, "A1:C9")),
         {"ActiveSheet.Range(\"A1:C9\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A1:C9\")", "call Range.ClearComments()"},
         "empty"},

        {OP(x.set_page_break("A10")),
         {"Range(\"A10\")"},
         "True",
         {"get App.Range(\"A10\")", "put Range.PageBreak = 1"},
         "False"},
        {OP(x.remove_page_break("A10")),
         {"Range(\"A10\")"},
         "True",
         {"get App.Range(\"A10\")", "put Range.PageBreak = 0"},
         "False"},

        // In place, or copied: the target is read first.
        {OP(x.unique_records("A1:C20")),
         {"Range(\"A1:C20\")"},
         "empty",
         {"get App.Range(\"A1:C20\")", "call Range.AdvancedFilter(1, missing, missing, True)"},
         "empty"},
        {OP(x.unique_records("A1:C20", Text("E1"))),
         {"Range(\"E1\")", "Range(\"A1:C20\")"},
         "empty",
         {"get App.Range(\"E1\")", "get App.Range(\"A1:C20\")",
          "call Range2.AdvancedFilter(2, missing, <Range>, True)"},
         "empty"},

        // Column 1 and no header row unless told.
        {OP(x.remove_duplicates({}, {}, "A1:C20")),
         {"ActiveSheet.Range(\"A1:C20\")"},
         "True",
         {"get App.ActiveSheet", "get Active.Range(\"A1:C20\")", "call Range.RemoveDuplicates(1, 2)"},
         "False"},
        {OP(x.remove_duplicates(2, 3, "A1:C20")),
         {"Worksheets.Item(2).Range(\"A1:C20\").RemoveDuplicates -> fail"},
         "False",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"A1:C20\")",
          "call Range.RemoveDuplicates(3, 2)"},
         "False"},

        // The colouring walks, two rows each; their logic is below.
        {OP(x.color_repeated_values(3, 1, 2)),
         {"cells.item(1, 3).Value -> \"甲\"", "cells.item(2, 3).Value -> \"甲\"", "cells.item(2, 3).Interior"},
         "empty",
         {"get App.cells", "get cells.item(1, 3)", "get item.Value", "get App.cells", "get cells.item(2, 3)",
          "get item2.Value", "get App.cells", "get cells.item(2, 3)", "get item2.Interior",
          "put Interior.Colorindex = 3"},
         "empty"},
        {OP(x.color_unique_values({}, 3, 2, 3, 6)),
         {"ActiveSheet.UsedRange.Row -> 2", "ActiveSheet.UsedRange.Rows.Count -> 2",
          "ActiveSheet.cells.item(2, 3).Value -> 1.0", "ActiveSheet.cells.item(3, 3).Value -> 2.0",
          "ActiveSheet.cells.item(3, 3).Interior"},
         "empty",
         {"get App.ActiveSheet", "get Active.UsedRange", "get UsedRange.Row", "get UsedRange.Rows", "get Rows.Count",
          "get Active.cells", "get cells.item(2, 3)", "get item.Value", "get Active.cells", "get cells.item(3, 3)",
          "get item2.Value", "get Active.cells", "get cells.item(2, 3)", "get item.Interior", "get Active.cells",
          "get cells.item(3, 3)", "get item2.Interior", "put Interior.Colorindex = 6"},
         "empty"},
    });
}

// Bold refuses every way of being set, which pins down how set_font tries a write and where it
// gives up.
TEST_F(ExcelFixture, SetFontStopsAtTheFirstRefusedWrite) {
    // Builds App.Range("B2").Font, so the object to refuse is reachable as Font.
    world.chain(app, "Range(\"B2\").Font");
    FakeObject& font = world.object("Font");
    // Refusing put, putref and call covers all three forms the script shows being tried; refusing
    // fewer would let one of them succeed and the writes go on.
    for (FakeKind kind : {FakeKind::put, FakeKind::putref, FakeKind::call}) font.refuse("Bold", kind);
    ExcelSheet sheet;
    sheet.bind_app(*excel);
    // The binding's own calls are dropped, so the script starts at the Range fetch.
    world.clear_log();
    // Name, Bold and Italic are given. Name is written and Bold fails; Italic comes later in the
    // fixed order and is never attempted, so the call answers false.
    EXPECT_FALSE(sheet.set_font("B2", Text("宋体"), {}, {}, true, {}, {}, {}, {}, true));
    // For the refused Bold the script shows put, then putref, then a method call with the value,
    // each tried only after the one before failed.
    EXPECT_EQ(world.take_script(), script({
                                       "get App.Range(\"B2\")",
                                       "get Range.Font",
                                       "put Font.Name = \"宋体\"",
                                       "put Font.Bold = True",
                                       "putref Font.Bold = True",
                                       "call Font.Bold(True)",
                                   }));
}

// Arguments that fit neither form: false, though the thread's last call
// succeeded.
TEST_F(ExcelFixture, OrientationWithoutAFormFails) {
    ExcelSheet sheet;
    sheet.bind_app(*excel);
    // The error text is blanked before each call, so a false result cannot come from an error left
    // by an earlier call.
    set_com_last_error_text("");
    // Sheet and row without a column: neither the cell form nor the range form fits.
    EXPECT_FALSE(sheet.set_orientation(1, 90, 2));
    set_com_last_error_text("");
    // A column without a row, and no range: still no form fits.
    EXPECT_FALSE(sheet.set_orientation(1, 90, {}, 4));
    // Nothing is fetched at all: the arguments are rejected before any object is touched.
    EXPECT_EQ(world.take_script(), "");
}

// The colouring walks over one column of cells C<first>.. on a sheet object;
// each cell's Interior is its own object "Fill<row>", so the coloured rows
// can be read off the log.
class ColouringTest : public ExcelFixture {
protected:
    // cells of `on` (App, or a worksheet) holding the values from row `first`.
    void column(FakeObject& on, int first, const std::vector<Variant>& values) {
        // One shared Cells object is hung on `on`, so every row of the column is reached through
        // the same collection and the log names it Cells.
        FakeObject& cells = world.object("Cells");
        on.set("cells", cells);
        for (size_t i = 0; i < values.size(); ++i) {
            // Rows are numbered from `first`: first 3 with three values fills rows 3, 4 and 5.
            int row = first + static_cast<int>(i);
            // Each cell is an object named C<row>, so a read in the log shows which row was
            // touched.
            FakeObject& cell = world.object("C" + to_text(row));
            cell.set("Value", values[i]).set("Interior", world.object("Fill" + to_text(row)));
            // Cells are registered only under column 3, so the walks here must be asked for column
            // 3; any other column would find no cell.
            cells.set("item(" + to_text(row) + ", 3)", cell);
        }
        // The setup traffic is dropped, so coloured() sees only the walk's writes.
        world.clear_log();
    }

    // "row=index" for every colour written, in order.
    Text coloured() {
        // Matches writes such as "put Fill4.Colorindex = 3", capturing the row from the Fill name
        // and the colour index, which may be negative.
        static const std::regex put(R"(put Fill(\d+)\.Colorindex = (-?\d+))");
        // take_script consumes the log, so each call reports only the writes made since the last
        // one.
        Text out, log = world.take_script();
        for (std::sregex_iterator it(log.begin(), log.end(), put), end; it != end; ++it)
            out += (out.empty() ? "" : " ") + (*it)[1].str() + "=" + (*it)[2].str();
        return out;
    }

    void SetUp() override {
        ExcelFixture::SetUp();
        // ASSERT ends the test at once if binding fails, since every walk needs the bound sheet.
        ASSERT_TRUE(sheet_.bind_app(*excel));
        world.snapshot_refs();
    }

    ExcelSheet& sheet() { return sheet_; }

    // One sheet per test, bound in SetUp and reused by every case in the loops.
    ExcelSheet sheet_;
};

// Wraps a C string as a text Variant, keeping text cells visibly apart from the number and bool
// Variants in the cases.
Variant text(const char* value) { return Variant(value); }

// color_repeated_values colours a row whose value already appeared earlier within
// first_row..last_row; the first occurrence stays uncoloured.
TEST_F(ColouringTest, RepeatedValuesCountOnlyTheStretchAbove) {
    // `what` labels the case in SCOPED_TRACE, `values` fill column 3 from row 1, and `coloured` is
    // the string coloured() must give.
    struct Case {
        const char* what;
        std::vector<Variant> values;
        int first_row, last_row;
        Opt<int> color_index;
        const char* coloured;
    };
    // Two 301-character texts that differ only in the last character, so they count as equal only
    // when compared to the end. The third row repeats long_a and is the only one coloured.
    Text long_a(300, 'x'), long_b(300, 'x');
    long_a += "a";
    long_b += "b";
    // In the first case (a, b, a, c, b, a), row 3 repeats row 1, row 5 repeats row 2, and row 6
    // repeats a again, giving 3, 5 and 6 with the default index 3. In "no rows", first_row 2 lies
    // below last_row 1, so nothing is read. In "kinds", the integer 5 matches 5.0 and "a" matches
    // "A", but "5" and "True" stay apart from the number and the bool.
    std::vector<Case> cases = {
        {"later copies only",
         {text("a"), text("b"), text("a"), text("c"), text("b"), text("a")},
         1,
         6,
         {},
         "3=3 5=3 6=3"},
        {"given colour", {text("a"), text("a")}, 1, 2, 6, "2=6"},
        // Counting starts at first_row: what stands above it does not count.
        {"from first_row", {text("a"), text("a"), text("b"), text("a")}, 2, 4, {}, "4=3"},
        {"no rows", {text("a"), text("a")}, 2, 1, {}, ""},
        // Criteria characters are plain text here.
        {"wildcards", {text("a*"), text("abc"), text("?"), text("x"), text("a*"), text("?")}, 1, 6, {}, "5=3 6=3"},
        {"operators",
         {text(">5"), Variant(7.0), text("=1"), Variant(1.0), text(">5"), text("=1")},
         1,
         6,
         {},
         "5=3 6=3"},
        {"long texts", {Variant(long_a), Variant(long_b), Variant(long_a)}, 1, 3, {}, "3=3"},
        // A number and a text that reads as it are different values; texts
        // compare without regard to case, as Excel compares them.
        {"kinds",
         {Variant(5.0), text("5"), Variant(5), text("A"), text("a"), Variant(true), text("True")},
         1,
         7,
         {},
         "3=3 5=3"},
        {"blanks never", {Variant(), text(""), Variant(), text("")}, 1, 4, {}, ""},
    };
    // Every case rebuilds the column on App, since this walk is given no sheet and reads
    // App.cells.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        column(app, 1, c.values);
        // An omitted colour index colours with 3, as the expected strings show.
        sheet().color_repeated_values(3, c.first_row, c.last_row, c.color_index);
        EXPECT_EQ(coloured(), c.coloured);
    }
}

// color_unique_values counts each value over the whole used range of the column, but colours only
// the rows inside first_row..last_row whose value occurs once.
TEST_F(ColouringTest, UniqueValuesCountTheWholeColumn) {
    struct Case {
        const char* what;
        std::vector<Variant> values;  // the used rows, from used_top
        int used_top, first_row, last_row;
        const char* coloured;
    };
    // In "outside rows count", rows 1 to 4 hold a, b, c, b and rows 2 to 3 are chosen. b at row 2
    // recurs at row 4, so only c at row 3 is coloured. In "used from row 3", rows 3 to 5 hold x,
    // y, x and rows 1 to 9 are chosen; only y at row 4 is coloured.
    std::vector<Case> cases = {
        {"one unique", {text("a"), text("b"), text("a"), text("c"), text("b"), text("a")}, 1, 1, 6, "4=3"},
        // Rows outside first_row..last_row count but are not coloured.
        {"outside rows count", {text("a"), text("b"), text("c"), text("b")}, 1, 2, 3, "3=3"},
        // A blank in the middle does not end the walk.
        {"blank skipped", {text("a"), Variant(), text("b"), text("")}, 1, 1, 4, "1=3 3=3"},
        {"patterns",
         {text("a*"), text("ab"), text(">5"), Variant(7.0), text("=1"), Variant(1.0)},
         1,
         1,
         6,
         "1=3 2=3 3=3 4=3 5=3 6=3"},
        // The used range starts lower: rows above it are blank.
        {"used from row 3", {text("x"), text("y"), text("x")}, 3, 1, 9, "4=3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The used range's top row and row count fix which rows are read; the count is the number
        // of values, so used_top 3 with three values reads rows 3 to 5.
        world.chain(active, "UsedRange.Row -> " + to_text(c.used_top));
        world.chain(active, "UsedRange.Rows.Count -> " + to_text(static_cast<int>(c.values.size())));
        // The cells start at used_top, the row the walk starts reading at.
        column(active, c.used_top, c.values);
        // No sheet and no colour: the active sheet is used and the default index 3 is written.
        sheet().color_unique_values({}, 3, c.first_row, c.last_row);
        EXPECT_EQ(coloured(), c.coloured);
    }
}

// A given sheet is addressed through Worksheets, and one walk reads the
// column once.
TEST_F(ColouringTest, UniqueValuesOnAGivenWorksheet) {
    // A worksheet object Third, reached as Worksheets.Item(3), carries its own used range and
    // cells.
    FakeObject& third = world.object("Third");
    world.chain(app, "Worksheets.Item(3) -> <Third>");
    world.chain(third, "UsedRange.Row -> 1");
    world.chain(third, "UsedRange.Rows.Count -> 2");
    column(third, 1, {text("a"), text("b")});
    // Sheet 3, column 3, rows 1 to 2, colour 8: a and b each occur once, so both rows get 8.
    sheet().color_unique_values(3, 3, 1, 2, 8);
    // The script shows each Value read once in the counting pass. Then, for each coloured row, the
    // cell is fetched again to reach its Interior, and cells is fetched from Third for every
    // access.
    EXPECT_EQ(world.script(),
              script({
                  "get App.Worksheets", "get Worksheets.Item(3)", "get Third.UsedRange",  "get UsedRange.Row",
                  "get UsedRange.Rows", "get Rows.Count",         "get Third.cells",      "get Cells.item(1, 3)",
                  "get C1.Value",       "get Third.cells",        "get Cells.item(2, 3)", "get C2.Value",
                  "get Third.cells",    "get Cells.item(1, 3)",   "get C1.Interior",      "put Fill1.Colorindex = 8",
                  "get Third.cells",    "get Cells.item(2, 3)",   "get C2.Interior",      "put Fill2.Colorindex = 8",
              }));
}

}  // namespace

}  // namespace excel
