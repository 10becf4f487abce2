// Pictures: one row per operation, then the loops, the picture files and the
// folder listing.
#include <algorithm>

#include "excel/excel_app.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"
#include "tests/support/test_support.h"

namespace excel {

namespace {

using PicturesTest = ExcelFixture;

Text le(unsigned value, int bytes) {
    Text out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// A bitmap header of that pixel size (the pixel rows are never read).
Text bitmap(int width, int height) {
    return "BM" + le(54, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(width, 4) + le(height, 4) + le(1, 2) + le(24, 2) +
           Text(24, '\0');
}

TEST(ExcelAppPictures, Table) {
    run_app_table({
        // The comment's box filled with the picture, then sized when both
        // sizes are given: the comment of that very cell.
        {OP(x.set_comment_picture(3, 2, 4, "D:\\图\\a.png", 100, 80)),
         {"Worksheets.Item(3).Cells.Item(2, 4).AddComment.Shape.Fill",
          "Worksheets.Item(3).Cells.Item(2, 4).Comment.Shape"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Cells", "get Cells.Item(2, 4)",
          "call Item2.ClearComments()", "get Item2.AddComment", "get AddComment.Shape", "get Shape.Fill",
          "call Fill.UserPicture(\"D:\\图\\a.png\")", "get Item2.Comment", "get Comment.Shape",
          "put Shape2.Height = 100", "put Shape2.Width = 80"},
         "empty"},
        // One size alone keeps Excel's; an omitted sheet is the active one itself.
        {OP(x.set_comment_picture({}, 2, 4, "a.png", 100)),
         {"ActiveSheet.Cells.Item(2, 4).AddComment.Shape.Fill"},
         "empty",
         {"get App.ActiveSheet", "get Active.Cells", "get Cells.Item(2, 4)", "call Item.ClearComments()",
          "get Item.AddComment", "get AddComment.Shape", "get Shape.Fill", "call Fill.UserPicture(\"a.png\")"},
         "empty"},

        // A picture sized to a cell 64 by 20 at (48, 26.25): 63 by 19 at 49, 28,
        // named after the file, its name written into the cell.
        {OP(x.insert_picture_in_cell({}, 3, 2, "D:\\pic\\a.b.jpg")),
         {"ActiveWorkbook.Sheets.Item(2).cells.item(3, 2).Left -> 48.0",
          "ActiveWorkbook.Sheets.Item(2).cells.item(3, 2).Top -> 26.25",
          "ActiveWorkbook.Sheets.Item(2).cells.item(3, 2).Width -> 64.0",
          "ActiveWorkbook.Sheets.Item(2).cells.item(3, 2).Height -> 20.0",
          "ActiveWorkbook.Sheets.Item(2).Shapes.AddPicture -> <Pic>"},
         "empty",
         {"get App.ActiveSheet",    "get Active.Index",
          "get App.ActiveWorkbook", "get Book.Sheets",
          "get Sheets.Item(2)",     "get Item.cells",
          "get cells.item(3, 2)",   "get item.Left",
          "get item.Top",           "get item.Width",
          "get item.Height",        "get App.ActiveWorkbook",
          "get Book.Sheets",        "get Sheets.Item(2)",
          "get Item.Shapes",        "call Shapes.AddPicture(\"D:\\pic\\a.b.jpg\", False, True, 49, 28, 63, 19)",
          "put Pic.Name = \"a.b\"", "put Pic.Placement = 2",
          "get Pic.Name",           "put item.Value = \"a.b\""},
         "empty"},
        // Both sizes given are used as they are; so is the placement.
        {OP(x.insert_picture_in_cell(4, 1, 1, "cat", 200, 150, 1, 1)),
         {"ActiveWorkbook.Sheets.Item(4).cells.item(1, 1)", "ActiveWorkbook.Sheets.Item(4).Shapes.AddPicture -> <Pic>"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(4)", "get Item.cells", "get cells.item(1, 1)",
          "get item.Left", "get item.Top", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(4)",
          "get Item.Shapes", "call Shapes.AddPicture(\"cat\", False, True, 1, 2, 200, 150)", "put Pic.Name = \"\"",
          "put Pic.Placement = 1", "get Pic.Name", "put item.Value = \"\""},
         "empty"},

        // A folder without files places nothing; the range is still read.
        {OP(x.insert_folder_pictures(3, "A1:B2", Text("Z:\\无此目录"))),
         {"ActiveWorkbook.Sheets.Item(3)"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(3)", "get Item.Range(\"A1:B2\")"},
         "empty"},

        // An empty names range moves nothing.
        {OP(x.place_named_pictures(3, "A1:A3", "C1:C3")),
         {"Worksheets.Item(3).Shapes", "ActiveWorkbook.Sheets.Item(3).Range(\"A1:A3\").Count -> 0.0",
          "ActiveWorkbook.Sheets.Item(3).Range(\"C1:C3\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes", "get App.ActiveWorkbook",
          "get Book.Sheets", "get Sheets.Item(3)", "get Item2.Range(\"A1:A3\")", "get App.ActiveWorkbook",
          "get Book.Sheets", "get Sheets.Item(3)", "get Item2.Range(\"C1:C3\")", "get Range.Count"},
         "empty"},
        {OP(x.list_pictures_in_column({}, 2, 4)),
         {"ActiveSheet.Shapes.Count -> 0.0"},
         "empty",
         {"get App.ActiveSheet", "get Active.cells", "get App.ActiveSheet", "get Active.Shapes", "get Shapes.Count"},
         "empty"},
        {OP(x.fit_pictures_in_range(3, "B2:D9")),
         {"Worksheets.Item(3).Shapes.Count -> 0.0"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Count"},
         "empty"},
        {OP(x.fit_pictures_named_in_range({}, "B2:D9")),
         {"ActiveSheet.Range(\"B2:D9\").Count -> 0.0"},
         "empty",
         {"get App.ActiveSheet", "get Active.Shapes", "get App.ActiveSheet", "get Active.Range(\"B2:D9\")",
          "get Range.Count"},
         "empty"},
    });
}

// Scripts ActiveWorkbook.Sheets.Item(2).cells.item(3, 2) as a cell 64 by 20
// at (48, 26.25), and AddPicture answering Pic.
void script_cell(FakeExcel& fake) {
    for (const char* line : {"ActiveWorkbook.Sheets.Item(2).cells.item(3, 2).Left -> 48.0",
                             "ActiveWorkbook.Sheets.Item(2).cells.item(3, 2).Top -> 26.25",
                             "ActiveWorkbook.Sheets.Item(2).cells.item(3, 2).Width -> 64.0",
                             "ActiveWorkbook.Sheets.Item(2).cells.item(3, 2).Height -> 20.0",
                             "ActiveWorkbook.Sheets.Item(2).Shapes.AddPicture -> <Pic>"})
        fake.chain(line);
    fake.world.clear_log();
}

// The calls that size the cell or the picture, from the whole log.
Text sizing_calls(const FakeWorld& world) {
    Text out;
    for (const FakeCall& call : world.calls()) {
        Text line = world.describe(call);
        if (line.find("ColumnWidth") != Text::npos || line.find("RowHeight") != Text::npos ||
            line.find("AddPicture") != Text::npos)
            out += line.substr(line.find('.') + 1) + "\n";
    }
    return out;
}

TEST_F(PicturesTest, PictureInCellFromThePicturesPixels) {
    TempDir dir;
    Text wide = dir / "宽.bmp", tall = dir / "高.bmp", broken = dir / "坏.png";
    ASSERT_TRUE(WriteBytes(wide, bitmap(320, 240)));
    ASSERT_TRUE(WriteBytes(tall, bitmap(100, 400)));
    ASSERT_TRUE(WriteBytes(broken, "\x89PNG\r\n\x1a\n"));
    struct Case {
        const char* what;
        std::function<void(ExcelApp&)> run;
        Text path;
        Text calls;
    } cases[] = {
        // Fitting: 320 by 240 pixels make ColumnWidth 40 and RowHeight 179,
        // then the picture takes the cell's size (the fake's cell stays 64 by 20).
        {"fit", [&](ExcelApp& x) { x.insert_picture_in_cell({}, 3, 2, wide, {}, {}, 1); }, wide,
         "ColumnWidth = 40\nRowHeight = 179\nAddPicture(\"" + wide + "\", False, True, 49, 28, 63, 19)\n"},
        // Only fit_cell 1 fits, and only without a size.
        {"fit 2", [&](ExcelApp& x) { x.insert_picture_in_cell({}, 3, 2, wide, {}, {}, 2); }, wide,
         "AddPicture(\"" + wide + "\", False, True, 49, 28, 63, 19)\n"},
        {"fit with a size", [&](ExcelApp& x) { x.insert_picture_in_cell({}, 3, 2, wide, 200, 100, 1); }, wide,
         "AddPicture(\"" + wide + "\", False, True, 49, 28, 200, 100)\n"},
        // A picture that cannot be read leaves the cell as it is.
        {"fit unreadable", [&](ExcelApp& x) { x.insert_picture_in_cell({}, 3, 2, broken, {}, {}, 1); }, broken,
         "AddPicture(\"" + broken + "\", False, True, 49, 28, 63, 19)\n"},
        // One size alone keeps the picture's proportions.
        {"width alone", [&](ExcelApp& x) { x.insert_picture_in_cell({}, 3, 2, wide, 200, {}, 1); }, wide,
         "AddPicture(\"" + wide + "\", False, True, 49, 28, 200, 150)\n"},
        {"height alone", [&](ExcelApp& x) { x.insert_picture_in_cell({}, 3, 2, tall, {}, 200); }, tall,
         "AddPicture(\"" + tall + "\", False, True, 49, 28, 50, 200)\n"},
        // Without its proportions the file's own size (-1) for the other side.
        {"width alone, unreadable", [&](ExcelApp& x) { x.insert_picture_in_cell({}, 3, 2, broken, 200); }, broken,
         "AddPicture(\"" + broken + "\", False, True, 49, 28, 200, -1)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeExcel fake;
        script_cell(fake);
        c.run(*fake.excel);
        EXPECT_EQ(sizing_calls(fake.world), c.calls);
    }
}

// The files of a folder, one a cell: which files, in which cells, with which
// names. The listing's order is the file system's, so cases look at sets.
class FolderPicturesTest : public PicturesTest {
protected:
    void SetUp() override {
        PicturesTest::SetUp();
        for (const char* name : {"a.jpg", "b.JPG", "c.txt", "d.png", "x.pg", "jpg", "e.f.Png"})
            ASSERT_TRUE(WriteBytes(dir / name, "x"));
        ASSERT_TRUE(MakeDir(dir / "sub.png"));
    }
    // Range A1:B4 of the active sheet (8 cells) unless count says otherwise.
    void script_range(double count) {
        chain("ActiveWorkbook.Sheets.Item(2).Range(\"A1:B4\").Count -> " + to_text(count) + ".0");
        chain("ActiveWorkbook.Sheets.Item(2).Shapes.AddPicture -> <Pic>");
        world.clear_log();
    }
    // "file -> name" for each picture added, sorted.
    std::vector<Text> placed() {
        std::vector<Text> out;
        Text file;
        for (const FakeCall& call : world.calls()) {
            if (call.member == "AddPicture") file = call.args[0].text;
            if (call.kind == FakeKind::put && call.object == "Pic" && call.member == "Name")
                out.push_back(file + " -> " + call.args[0].text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    int count_of(const char* needle) {
        int n = 0;
        for (const FakeCall& call : world.calls())
            if (world.describe(call).find(needle) != Text::npos) ++n;
        return n;
    }
    TempDir dir;
};

TEST_F(FolderPicturesTest, WholeExtensionsInAnyCase) {
    using V = std::vector<Text>;
    Text d = dir.path() + "\\";
    struct Case {
        Opt<Text> extensions;
        V expected;
    } cases[] = {
        {{},
         V{"\"" + d + "a.jpg\" -> \"a\"", "\"" + d + "b.JPG\" -> \"b\"", "\"" + d + "d.png\" -> \"d\"",
           "\"" + d + "e.f.Png\" -> \"e.f\""}},
        {Text("png"), V{"\"" + d + "d.png\" -> \"d\"", "\"" + d + "e.f.Png\" -> \"e.f\""}},
        {Text("JPG,txt"),
         V{"\"" + d + "a.jpg\" -> \"a\"", "\"" + d + "b.JPG\" -> \"b\"", "\"" + d + "c.txt\" -> \"c\""}},
        {Text("g"), V{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extensions.value);
        world.clear_log();
        script_range(8);
        excel->insert_folder_pictures({}, "A1:B4", dir.path(), c.extensions);
        EXPECT_EQ(placed(), c.expected);
        EXPECT_EQ(count_of("put Pic.Placement = 2"), static_cast<int>(c.expected.size()));
    }
}

TEST_F(FolderPicturesTest, CellByCellUntilTheRangeIsFull) {
    script_range(2);
    chain("ActiveWorkbook.Sheets.Item(2).Range(\"A1:B4\").item(1).Left -> 10.0");
    chain("ActiveWorkbook.Sheets.Item(2).Range(\"A1:B4\").item(2).Top -> 30.0");
    chain("ActiveWorkbook.Sheets.Item(2).Range(\"A1:B4\").item(2).Width -> 100.0");
    world.clear_log();
    // A folder with its backslash names the same folder; placement passed on.
    excel->insert_folder_pictures({}, "A1:B4", dir.path() + "\\", {}, 3);
    ASSERT_EQ(placed().size(), 2u);
    Text log = world.script();
    EXPECT_NE(log.find("\", False, True, 11, 2, 0, 0)"), Text::npos) << log;
    EXPECT_NE(log.find("\", False, True, 1, 32, 99, 0)"), Text::npos) << log;
    EXPECT_NE(log.find("put item.Value = "), Text::npos) << log;
    EXPECT_NE(log.find("put item2.Value = "), Text::npos) << log;
    EXPECT_EQ(count_of("put Pic.Placement = 3"), 2);
    EXPECT_EQ(count_of("get Range.Count"), 2);
}

// A folder name ending in a character whose trail byte is 0x5C ("乗") still
// gets its backslash.
TEST_F(FolderPicturesTest, FolderEndingInATrailByteLikeABackslash) {
    ASSERT_TRUE(MakeDir(dir / "图乗"));
    ASSERT_TRUE(WriteBytes(dir / "图乗\\g.png", "x"));
    script_range(8);
    excel->insert_folder_pictures({}, "A1:B4", dir / "图乗");
    EXPECT_EQ(placed(), (std::vector<Text>{"\"" + dir / "图乗\\g.png\" -> \"g\""}));
}

TEST_F(FolderPicturesTest, UnreadableRangePlacesNothing) {
    chain("ActiveWorkbook.Sheets.Item(2).Range(\"A1:B4\") -> fail");
    world.clear_log();
    excel->insert_folder_pictures({}, "A1:B4", dir.path());
    EXPECT_EQ(count_of("AddPicture"), 0);
}

// Names in A1:A4 move their pictures into C1:C3.
TEST_F(PicturesTest, NamedPicturesMoveIntoTheirCells) {
    chain("ActiveSheet.Shapes.Item(\"猫\").Name -> \"猫\"");
    chain("ActiveSheet.Shapes.Item(\"无\") -> fail");
    chain("ActiveSheet.Range(\"A1:A4\").Count -> 4.0");
    chain("ActiveSheet.Range(\"A1:A4\").Item(1).Value -> \"猫\"");
    chain("ActiveSheet.Range(\"A1:A4\").Item(2).Value -> \"　 \"");
    chain("ActiveSheet.Range(\"A1:A4\").Item(3).Value -> \"无\"");
    chain("ActiveSheet.Range(\"A1:A4\").Item(4).Value -> \"猫\"");
    chain("ActiveSheet.Range(\"C1:C3\").Count -> 3.0");
    chain("ActiveSheet.Range(\"C1:C3\").Item(1).Top -> 10.5");
    chain("ActiveSheet.Range(\"C1:C3\").Item(1).Left -> 20.5");
    chain("ActiveSheet.Range(\"C1:C3\").Item(1).Height -> 30.9");
    chain("ActiveSheet.Range(\"C1:C3\").Item(1).Width -> 50.9");
    chain("ActiveSheet.Range(\"C1:C3\").Item(2)");
    chain("ActiveSheet.Range(\"C1:C3\").Item(3)");
    world.clear_log();
    excel->place_named_pictures({}, "A1:A4", "C1:C3");
    EXPECT_EQ(world.script(),
              script({"get App.ActiveSheet", "get Active.Shapes", "get App.ActiveSheet", "get Active.Range(\"A1:A4\")",
                      "get App.ActiveSheet", "get Active.Range(\"C1:C3\")", "get Range.Count",
                      // A picture found: moved and sized, its name moved.
                      "get Range.Item(1)", "get Item2.Value", "get Range2.Item(1)", "get Item6.Top", "get Item6.Left",
                      "get Item6.Height", "get Item6.Width", "get Shapes.Item(\"猫\")",
                      "put Item.LockAspectRatio = False", "put Item.Top = 12", "put Item.Left = 21",
                      "put Item.height = 28.8", "put Item.width = 49.5", "get Range.Item(1)",
                      "call Item2.ClearContents()", "get Item.Name", "put Item6.Value = \"猫\"", "get Range2.Count",
                      // Blanks only: passed over.
                      "get Range.Item(2)", "get Item3.Value", "get Range2.Count",
                      // No such picture: both cells stay.
                      "get Range.Item(3)", "get Item4.Value", "get Range2.Item(3)", "get Item8.Top", "get Item8.Left",
                      "get Item8.Height", "get Item8.Width", "get Shapes.Item(\"无\")",
                      // The target range is full.
                      "get Range2.Count"}));
}

// Pictures of column 2 listed into column 4: a shape elsewhere, or no
// picture, is passed over and the walk goes on.
TEST_F(PicturesTest, PicturesOfAColumnListed) {
    struct Shape {
        double type;
        const char* name;
        double row;
        double column;
    } shapes[] = {{13, "P1", 3, 2}, {13, "P2", 5, 5}, {1, "Box", 4, 2}, {13, "P3", 7, 2}};
    chain("Worksheets.Item(3).Shapes.Count -> 4.0");
    chain("ActiveWorkbook.Sheets.Item(3).cells.item(3, 4)");
    chain("ActiveWorkbook.Sheets.Item(3).cells.item(7, 4)");
    for (int i = 0; i < 4; ++i) {
        Text item = "Worksheets.Item(3).Shapes.Item(" + to_text(i + 1) + ")";
        chain(item + ".Type -> " + to_text(shapes[i].type) + ".0");
        chain(item + ".Name -> \"" + shapes[i].name + "\"");
        chain(item + ".TopLeftCell.Row -> " + to_text(shapes[i].row) + ".0");
        chain(item + ".TopLeftCell.Column -> " + to_text(shapes[i].column) + ".0");
    }
    world.clear_log();
    excel->list_pictures_in_column(3, 2, 4);
    std::vector<Text> writes;
    for (const FakeCall& call : world.calls())
        if (call.kind == FakeKind::put) writes.push_back(world.describe(call));
    EXPECT_EQ(writes, (std::vector<Text>{"put item.Value = \"P1\"", "put item2.Value = \"P3\""}));
}

// Shapes 1 and 2 of worksheet 3, from the last: shape 2's corner meets the
// range, shape 1's does not (Intersect gives no range).
TEST_F(PicturesTest, PicturesInARangeFittedToTheirCells) {
    chain("Worksheets.Item(3).Shapes.Count -> 2.0");
    chain("Worksheets.Item(3).Shapes.Item(2).TopLeftCell.Address(False, False) -> \"C4\"");
    chain("Worksheets.Item(3).Shapes.Item(1).TopLeftCell");
    chain("Worksheets.Item(3).Range(\"B2:D9\")");
    chain("Application.Intersect(<TopLeftCell>, <Range>).Row -> 4.0");
    chain("Application.Intersect(<TopLeftCell>, <Range>).Column -> 3.0");
    chain("Application.Intersect(<TopLeftCell2>, <Range>) -> nothing");
    chain("Worksheets.Item(3).Range(\"C4\").Left -> 100.5");
    chain("Worksheets.Item(3).Range(\"C4\").Top -> 40.25");
    chain("Worksheets.Item(3).Range(\"C4\").Width -> 64.8");
    chain("Worksheets.Item(3).Range(\"C4\").Height -> 20.5");
    world.clear_log();
    excel->fit_pictures_in_range(3, "B2:D9");
    EXPECT_EQ(
        world.script(),
        script({"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Count",
                "get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Item(2)",
                "get Item2.TopLeftCell", "get App.Worksheets", "get Worksheets.Item(3)", "get Item.Range(\"B2:D9\")",
                "get App.Application", "call Application.Intersect(<TopLeftCell>, <Range>)", "get Intersect.Row",
                "get App.Application", "call Application.Intersect(<TopLeftCell>, <Range>)", "get Intersect.Column",
                "get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Item(2)",
                "get Item2.TopLeftCell", "get TopLeftCell.Address(False, False)",
                // The cell of the shapes' own sheet.
                "get App.Worksheets", "get Worksheets.Item(3)", "get Item.Range(\"C4\")", "get Range2.Left",
                "get Range2.Top", "get Range2.Width", "get Range2.Height", "get App.Worksheets",
                "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Item(2)", "put Item2.LockAspectRatio = False",
                "get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Item(2)",
                "put Item2.height = 19.2", "get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes",
                "get Shapes.Item(2)", "put Item2.width = 63.36", "get App.Worksheets", "get Worksheets.Item(3)",
                "get Item.Shapes", "get Shapes.Item(2)", "put Item2.Left = 101", "get App.Worksheets",
                "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Item(2)", "put Item2.Top = 42",
                // Shape 1 lies outside: left alone.
                "get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Item(1)",
                "get Item3.TopLeftCell", "get App.Worksheets", "get Worksheets.Item(3)", "get Item.Range(\"B2:D9\")",
                "get App.Application", "call Application.Intersect(<TopLeftCell2>, <Range>)", "get App.Application",
                "call Application.Intersect(<TopLeftCell2>, <Range>)"}));
}

// Each named cell's picture goes to that cell; an empty cell is passed over.
TEST_F(PicturesTest, PicturesNamedInARangeFitted) {
    chain("ActiveSheet.Shapes.Item(\"图1\")");
    chain("ActiveSheet.Range(\"A1:A2\").Count -> 2.0");
    chain("ActiveSheet.Range(\"A1:A2\").Item(1).Value -> \"\"");
    chain("ActiveSheet.Range(\"A1:A2\").Item(2).Value -> \"图1\"");
    chain("ActiveSheet.Range(\"A1:A2\").Item(2).Top -> 15.0");
    chain("ActiveSheet.Range(\"A1:A2\").Item(2).Left -> 48.0");
    chain("ActiveSheet.Range(\"A1:A2\").Item(2).Height -> 15.75");
    chain("ActiveSheet.Range(\"A1:A2\").Item(2).Width -> 72.0");
    world.clear_log();
    excel->fit_pictures_named_in_range({}, "A1:A2");
    std::vector<Text> writes;
    for (const FakeCall& call : world.calls())
        if (call.kind == FakeKind::put) writes.push_back(world.describe(call));
    EXPECT_EQ(writes, (std::vector<Text>{"put Item.Top = 17", "put Item.Left = 49", "put Item.height = 14.4",
                                         "put Item.width = 71.28"}));
}

}  // namespace

}  // namespace excel
