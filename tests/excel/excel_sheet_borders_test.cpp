// Cell borders and the border settings file: the edge operations as table
// rows, the file's reader and the save / load round trip against files
// written byte for byte.
#include "excel/excel_sheet.h"

#include "platform/files.h"
#include "platform/whole_file.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"
#include "tests/support/test_support.h"

namespace excel {

namespace {

// Flags, then the four weights: "1001|2|||-4138".
Text shown(const BorderInfo& b) {
    // The four edge flags print as 1 or 0 in the order top, bottom, left, right, and the weights
    // follow. An edge that is not a continuous line keeps an empty weight, so top and right
    // continuous with weights 2 and -4138 print as "1001|2|||-4138".
    return to_text(b.top) + to_text(b.bottom) + to_text(b.left) + to_text(b.right) + "|" + b.top_weight + "|" +
           b.bottom_weight + "|" + b.left_weight + "|" + b.right_weight;
}

TEST(ExcelSheetBorders, Table) {
    // Each row holds the call, the chains scripted from App, the expected result, the expected
    // call log, and last the result's value when nothing is read ("0000||||", False, empty). An
    // edge whose LineStyle is not within tolerance of 1 has no Weight read, and an edge whose
    // Borders.Item call fails reads as absent without a LineStyle call. In the set rows an omitted
    // weight skips the second walk, while an empty Text still walks again and writes Weight = "".
    run_sheet_table({
        // Continuous top (weight read), dashed bottom, no left, a right edge
        // within the tolerance of a continuous line (medium weight); an
        // omitted sheet is the active one itself.
        {OP(shown(x.cell_borders({}, 3, 2))),
         {"ActiveSheet.cells.item(3, 2).Borders.Item(8).LineStyle -> 1",
          "ActiveSheet.cells.item(3, 2).Borders.Item(8).Weight -> 2",
          "ActiveSheet.cells.item(3, 2).Borders.Item(9).LineStyle -> -4115",
          "ActiveSheet.cells.item(3, 2).Borders.Item(7).LineStyle -> -4142",
          "ActiveSheet.cells.item(3, 2).Borders.Item(10).LineStyle -> 1.00000001",
          "ActiveSheet.cells.item(3, 2).Borders.Item(10).Weight -> -4138"},
         "\"1001|2|||-4138\"",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(3, 2)", "get item.Borders", "get Borders.Item(8)",
          "get Item.LineStyle", "get Item.Weight", "get Borders.Item(9)", "get Item2.LineStyle", "get Borders.Item(7)",
          "get Item3.LineStyle", "get Borders.Item(10)", "get Item4.LineStyle", "get Item4.Weight"},
         "\"0000||||\""},
        {OP(shown(x.cell_borders(4, 1, 1))),
         {"Worksheets.Item(4).cells.item(1, 1).Borders.Item(8).LineStyle -> 1.001"},
         "\"0000||||\"",
         {"get App.Worksheets", "get Worksheets.Item(4)", "get Item.cells", "get cells.item(1, 1)", "get item.Borders",
          "get Borders.Item(8)", "get Item2.LineStyle", "get Borders.Item(9)", "get Borders.Item(7)",
          "get Borders.Item(10)"},
         "\"0000||||\""},

        // The whole collection: 1 only when every edge is continuous.
        {OP(x.has_borders({}, 3, 2)),
         {"ActiveSheet.cells.item(3, 2).Borders.LineStyle -> 1"},
         "True",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(3, 2)", "get item.Borders",
          "get Borders.LineStyle"},
         "False"},
        {OP(x.has_borders({}, 3, 2)),
         {"ActiveSheet.cells.item(3, 2).Borders.LineStyle -> -4119"},
         "False",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(3, 2)", "get item.Borders",
          "get Borders.LineStyle"},
         "False"},
        {OP(x.has_top_border(3, 4, 5)),
         {"Worksheets.Item(3).cells.item(4, 5).Borders.Item(8).LineStyle -> 1.0"},
         "True",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.cells", "get cells.item(4, 5)", "get item.Borders",
          "get Borders.Item(8)", "get Item2.LineStyle"},
         "False"},
        {OP(x.has_bottom_border({}, 4, 5)),
         {"ActiveSheet.cells.item(4, 5).Borders.Item(9).LineStyle -> 1"},
         "True",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(4, 5)", "get item.Borders", "get Borders.Item(9)",
          "get Item.LineStyle"},
         "False"},
        {OP(x.has_left_border({}, 4, 5)),
         {"ActiveSheet.cells.item(4, 5).Borders.Item(7).LineStyle -> -4118"},
         "False",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(4, 5)", "get item.Borders", "get Borders.Item(7)",
          "get Item.LineStyle"},
         "False"},
        {OP(x.has_right_border({}, 4, 5)),
         {"ActiveSheet.cells.item(4, 5).Borders.Item(10).LineStyle -> 1"},
         "True",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(4, 5)", "get item.Borders", "get Borders.Item(10)",
          "get Item.LineStyle"},
         "False"},

        // The line style, then the weight through a second walk.
        {OP(x.set_top_border({}, 3, 2, Text("4"))),
         {"ActiveSheet.cells.item(3, 2).Borders.Item(8)"},
         "empty",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(3, 2)", "get item.Borders", "get Borders.Item(8)",
          "put Item.LineStyle = 1", "get App.ActiveSheet", "get Active.cells", "get cells.item(3, 2)",
          "get item.Borders", "get Borders.Item(8)", "put Item.Weight = \"4\""},
         "empty"},
        {OP(x.set_bottom_border(2, 3, 2, Text("-4138"))),
         {"Worksheets.Item(2).cells.item(3, 2).Borders.Item(9)"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.cells", "get cells.item(3, 2)", "get item.Borders",
          "get Borders.Item(9)", "put Item2.LineStyle = 1", "get App.Worksheets", "get Worksheets.Item(2)",
          "get Item.cells", "get cells.item(3, 2)", "get item.Borders", "get Borders.Item(9)",
          "put Item2.Weight = \"-4138\""},
         "empty"},
        // Without a weight the edge keeps the one it had.
        {OP(x.set_left_border({}, 3, 2)),
         {"ActiveSheet.cells.item(3, 2).Borders.Item(7)"},
         "empty",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(3, 2)", "get item.Borders", "get Borders.Item(7)",
          "put Item.LineStyle = 1"},
         "empty"},
        {OP(x.set_right_border({}, 3, 2, Text(""))),
         {"ActiveSheet.cells.item(3, 2).Borders.Item(10)"},
         "empty",
         {"get App.ActiveSheet", "get Active.cells", "get cells.item(3, 2)", "get item.Borders", "get Borders.Item(10)",
          "put Item.LineStyle = 1", "get App.ActiveSheet", "get Active.cells", "get cells.item(3, 2)",
          "get item.Borders", "get Borders.Item(10)", "put Item.Weight = \"\""},
         "empty"},
    });
}

// ---- the section reader ----

struct Section {
    // Whether ReadIniSection reported the section as present.
    bool found;
    // Only the entries ReadIniSection added, with Read's sentinel entry already removed.
    std::vector<Text> keys, values;
};

// Each vector is seeded with one sentinel entry before the call, so the checks below prove that
// ReadIniSection appends rather than clearing. The section defaults to the one the border file
// uses.
Section Read(const Text& path, const Text& section = "边框线") {
    Section s;
    s.keys = {"早"};
    s.values = {"先"};
    s.found = ReadIniSection(path, section, s.keys, s.values);
    EXPECT_EQ(s.keys.front(), "早");  // appended to, never emptied
    EXPECT_EQ(s.values.front(), "先");
    // The sentinels are dropped here, so callers compare only what was read.
    s.keys.erase(s.keys.begin());
    s.values.erase(s.values.begin());
    return s;
}

TEST(ReadIniSection, ReadsTheKeyLinesOfOneSection) {
    // One file's bytes together with the expected found flag and the key and value lists, which
    // pair up by position.
    struct Case {
        const char* name;
        Text bytes;
        bool found;
        std::vector<Text> keys, values;
    } cases[] = {
        {"between other sections",
         "[其他]\r\na=1\r\n[边框线]\r\n上:3-2=3-2:2\r\n下:3-2=3-2:-4138\r\n[后]\r\nb=2\r\n",
         true,
         {"上:3-2", "下:3-2"},
         {"3-2:2", "3-2:-4138"}},
        {"last line without CR LF",
         "[边框线]\r\n左:1-1=1-1:2\r\n右:1-1=1-1:4",
         true,
         {"左:1-1", "右:1-1"},
         {"1-1:2", "1-1:4"}},
        {"header only in the middle of a line", "x=[边框线]\r\n上:1-1=1-1:2\r\n", false, {}, {}},
        // The first header at a line's start counts, not an earlier one
        // inside a line.
        {"header inside a line, then at a line start",
         "a=[边框线]\r\nk=v\r\n[边框线]\r\n上:1-1=1-1:2\r\n",
         true,
         {"上:1-1"},
         {"1-1:2"}},
        {"header without its line break", "k=v\r\n[边框线]", false, {}, {}},
        {"blank lines only", "[边框线]\r\n\r\n  \r\n\r\n[后]\r\nk=v\r\n", true, {}, {}},
        {"next section right after the header", "[边框线]\r\n[后]\r\nk=v\r\n", true, {}, {}},
        {"lines without = passed over, none trimmed",
         "[边框线]\r\n注释\r\n 键 = 值 \r\n=空键\r\n",
         true,
         {" 键 ", ""},
         {" 值 ", "空键"}},
        {"further = stay in the value", "[边框线]\r\nk=a=b\r\n", true, {"k"}, {"a=b"}},
        {"text ends at a zero byte", Text("[边框线]\r\nk=v\r\n\0x=y\r\n", 24), true, {"k"}, {"v"}},
        {"another section asked for", "[边框线]\r\nk=v\r\n[其他]\r\n甲=乙\r\n", true, {"甲"}, {"乙"}},
    };
    // All cases share one directory and one file name, and each case overwrites the file before it
    // reads it.
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text path = dir / "边框线配置.ini";
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        // Only the case with this exact name reads 其他. Every other case reads the default section.
        Section s = Read(path, Text(c.name) == "another section asked for" ? "其他" : "边框线");
        EXPECT_EQ(s.found, c.found);
        EXPECT_EQ(s.keys, c.keys);
        EXPECT_EQ(s.values, c.values);
    }
    // With no file at all the section is not found and nothing is appended, and Read still checks
    // that the sentinels survive.
    Section missing = Read(dir / "没有.ini");
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.keys.empty());
}

// This file grows past 1 << 20 = 1048576 bytes of key lines, which sit between one section before
// and one after, so that reading it cannot stop at a fixed buffer size.
TEST(ReadIniSection, ReadsAMegabyteFile) {
    Text bytes = "[其他]\r\nk=v\r\n[边框线]\r\n";
    int lines = 0;
    while (bytes.size() < (1u << 20)) {
        ++lines;
        Text cell = to_text(lines) + "-" + to_text(lines % 256 + 1);
        bytes += "上:" + cell + "=" + cell + ":2\r\n";
    }
    bytes += "[后]\r\nz=9\r\n";
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir / "大.ini", bytes));
    Section s = Read(dir / "大.ini");
    EXPECT_TRUE(s.found);
    // The count must equal the lines written. Keys from 其他 or 后 would raise it, and a cut-off read
    // would lower it.
    ASSERT_EQ(s.keys.size(), static_cast<size_t>(lines));
    Text last = to_text(lines) + "-" + to_text(lines % 256 + 1);
    // Checking the last pair proves that the read reached the end of the section, just before the
    // [后] header.
    EXPECT_EQ(s.keys.back(), "上:" + last);
    EXPECT_EQ(s.values.back(), last + ":2");
}

// ---- saving and loading ----

class BorderFile : public BoundSheetFixture {
protected:
    // One cell's edges: a LineStyle per edge (top, bottom, left, right) and
    // the weights of the continuous ones.
    void Cell(int row, int column, const std::vector<const char*>& edges) {
        // Positions in the edges list map to Borders.Item indices: top 8, bottom 9, left 7, right
        // 10. Keys 上, 下, 左 and 右 match these in the tests below.
        static const int kIndex[] = {8, 9, 7, 10};
        Text cell = "ActiveSheet.cells.item(" + to_text(row) + ", " + to_text(column) + ").Borders.Item(";
        // A list shorter than four scripts only the first edges, so the rest cannot be reached.
        // For example, Cell(3, 2, {"LineStyle -> 1"}) scripts "ActiveSheet.cells.item(3,
        // 2).Borders.Item(8).LineStyle -> 1". A second Cell call for the same cell adds the
        // weights to the same chain.
        for (size_t i = 0; i < edges.size(); ++i) chain(cell + to_text(kIndex[i]) + ")." + edges[i]);
    }
    // Every cell answers, so a drawing shows its cell, edge and weight.
    void AnyCell() {
        // One shared object per step lets any row, column and edge resolve. The log then shows the
        // arguments under the fixed names cell, Borders and Edge, which is the form Drawn builds.
        active.set("cells", world.object("cells"));
        world.object("cells").set("item", world.object("cell"));
        world.object("cell").set("Borders", world.object("Borders"));
        world.object("Borders").set("Item", world.object("Edge"));
    }

    TempDir dir;
    // Each test gets a fresh directory, so no file carries over between tests.
    Text file = dir / "边框线配置.ini";
};

// The calls that draw one edge of a cell on the active sheet.
Text Drawn(int edge, int row, int column, const char* weight) {
    // This builds the log that set_*_border writes. It walks from App to the edge, puts LineStyle
    // = 1, walks the same way again and puts Weight as quoted text.
    Text cell = "get cells.item(" + to_text(row) + ", " + to_text(column) + ")\n";
    Text walk = "get App.ActiveSheet\nget Active.cells\n" + cell + "get cell.Borders\nget Borders.Item(" +
                to_text(edge) + ")\n";
    return walk + "put Edge.LineStyle = 1\n" + walk + "put Edge.Weight = \"" + weight + "\"\n";
}

TEST_F(BorderFile, SavesTheContinuousEdgesOfACell) {
    // Only the top and right edges have LineStyle 1. The styles -4115 and -4142 are skipped, and
    // no weight is read for them, which is why their weight scripts go unused.
    Cell(3, 2, {"LineStyle -> 1", "LineStyle -> -4115", "LineStyle -> -4142", "LineStyle -> 1"});
    Cell(3, 2, {"Weight -> 2", "Weight -> 2", "Weight -> 2", "Weight -> -4138"});
    sheet.save_borders_to_ini(3, 2, file);
    // A key is the edge character plus row-column, and a value is row-column:weight. The section
    // header and every line end in CR LF.
    EXPECT_EQ(ReadBytes(file), "[边框线]\r\n上:3-2=3-2:2\r\n右:3-2=3-2:-4138\r\n");
}

// The existing file has another section, two keys for this cell and one key for another cell.
TEST_F(BorderFile, AnEdgeWithoutALineLosesItsKeyAndAnUnreadOneKeepsIt) {
    ASSERT_TRUE(WriteBytes(file,
                           "[其他]\r\nk=v\r\n[边框线]\r\n上:3-2=3-2:2\r\n下:3-2=3-2:4\r\n上:5-5=5-5:2\r\n"
                           "左:3-2=3-2:2\r\n"));
    // Top taken away, bottom unreadable, left and right drawn.
    Cell(3, 2, {"LineStyle -> -4142", "LineStyle -> fail", "LineStyle -> 1", "LineStyle -> 1"});
    // Left now has weight 4, where the file held 2.
    Cell(3, 2, {"Weight -> 2", "Weight -> 2", "Weight -> 4", "Weight -> 2"});
    sheet.save_borders_to_ini(3, 2, file);
    // The old 上:3-2 goes because top now has no line. 下:3-2 keeps its old weight because its
    // LineStyle read failed, and 上:5-5 belongs to another cell. 左:3-2 is rewritten in place with
    // the new weight, 右:3-2 is appended at the end, and [其他] stays untouched.
    EXPECT_EQ(ReadBytes(file),
              "[其他]\r\nk=v\r\n[边框线]\r\n下:3-2=3-2:4\r\n上:5-5=5-5:2\r\n左:3-2=3-2:4\r\n"
              "右:3-2=3-2:2\r\n");
}

// A sheet never bound to an ExcelApp neither creates the file nor alters an existing one.
TEST_F(BorderFile, NothingIsWrittenWithoutExcel) {
    ExcelSheet unbound;
    unbound.save_borders_to_ini(3, 2, file);
    EXPECT_FALSE(file_exists(file));
    ASSERT_TRUE(WriteBytes(file, "[边框线]\r\n上:3-2=3-2:2\r\n"));
    unbound.save_borders_to_ini(3, 2, file);
    EXPECT_EQ(ReadBytes(file), "[边框线]\r\n上:3-2=3-2:2\r\n");
}

TEST_F(BorderFile, ACellWithoutLinesMakesNoFile) {
    // With no continuous edge there is nothing to write, so no file is created.
    Cell(3, 2, {"LineStyle -> -4142", "LineStyle -> -4142", "LineStyle -> -4142", "LineStyle -> -4142"});
    sheet.save_borders_to_ini(3, 2, file);
    EXPECT_FALSE(file_exists(file));
}

TEST_F(BorderFile, LoadingDrawsWhatTheValuesSay) {
    struct Case {
        // Each case gives the file's bytes (an empty string means no file), load's result and the
        // expected call log.
        const char* name;
        Text bytes;
        bool loaded;
        Text drawn;
    } cases[] = {
        {"no file", "", false, ""},
        {"no section", "[其他]\r\n上:1-1=1-1:2\r\n", false, ""},
        {"blank lines only", "[边框线]\r\n\r\n\r\n", false, ""},
        {"header inside a line", "x=[边框线]\r\n上:1-1=1-1:2\r\n", false, ""},
        // The value names the cell, the key only the edges.
        {"both edges of one key", "[边框线]\r\n上下:1-1=4-5:2\r\n", true, Drawn(8, 4, 5, "2") + Drawn(9, 4, 5, "2")},
        {"medium weight kept whole, last line open", "[边框线]\r\n左:3-2=3-2:-4138\r\n右:9-9=7-1:4", true,
         Drawn(7, 3, 2, "-4138") + Drawn(10, 7, 1, "4")},
        {"no edge in the key", "[边框线]\r\n中:1-1=1-1:2\r\n", true, ""},
        {"malformed values", "[边框线]\r\n上:x=abc\r\n下:y=3-2\r\n", true, Drawn(8, 0, 0, "") + Drawn(9, 3, 2, "")},
    };
    // Cell and edge arguments come from the value, and the key's own row-column is ignored. In
    // "4-5:2" the text before ':' gives row 4 and column 5, and the text after it is the weight,
    // kept whole, as in "-4138". A key naming two edges draws top then bottom. A value with no '-'
    // or ':' draws at row 0, column 0 with an empty weight. Load returns true once the section
    // holds an entry, even when no edge is drawn.
    AnyCell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting first keeps one case's file from reaching the next, and it also produces the
        // "no file" case.
        DeleteFileA(file.c_str());
        if (!c.bytes.empty()) {
            ASSERT_TRUE(WriteBytes(file, c.bytes));
        }
        // Clearing the log leaves only load's own calls for the comparison.
        world.clear_log();
        EXPECT_EQ(sheet.load_borders_from_ini(file), c.loaded);
        EXPECT_EQ(world.script(), c.drawn);
    }
}

TEST_F(BorderFile, ASavedBorderLoadsAsTheSameDrawing) {
    // Top and left are continuous, so they are saved with weights -4138 and 1. Bottom's style 2
    // and right's -4142 are not saved.
    Cell(3, 2, {"LineStyle -> 1", "LineStyle -> 2", "LineStyle -> 1", "LineStyle -> -4142"});
    Cell(3, 2, {"Weight -> -4138", "Weight -> 2", "Weight -> 1", "Weight -> 2"});
    sheet.save_borders_to_ini(3, 2, file);
    // A second fake Excel with its own world keeps the drawing's log apart from the world that
    // served the save.
    FakeExcel drawing;
    ExcelSheet loader;
    ASSERT_TRUE(loader.bind_app(*drawing.excel));
    drawing.chain("ActiveSheet.cells.item(3, 2).Borders.Item(8)");
    drawing.chain("ActiveSheet.cells.item(3, 2).Borders.Item(7)");
    drawing.world.clear_log();
    EXPECT_TRUE(loader.load_borders_from_ini(file));
    Text loaded = drawing.world.take_script();
    // The direct calls follow the file's line order, top then left, so an identical log shows that
    // load made exactly these calls with these weights.
    loader.set_top_border({}, 3, 2, Text("-4138"));
    loader.set_left_border({}, 3, 2, Text("1"));
    EXPECT_EQ(loaded, drawing.world.take_script());
}

TEST_F(BorderFile, TheDefaultFileIsInTheProgramDirectory) {
    // Without a path, save and load use this file in the program's run directory. It is deleted
    // before and after so that runs stay independent.
    Text defaults = run_directory() + "\\边框线配置.ini";
    DeleteFileA(defaults.c_str());
    // Only the top edge is scripted. The other edges cannot be reached and are not written.
    Cell(6, 1, {"LineStyle -> 1"});
    Cell(6, 1, {"Weight -> 4"});
    sheet.save_borders_to_ini(6, 1);
    EXPECT_EQ(ReadBytes(defaults), "[边框线]\r\n上:6-1=6-1:4\r\n");
    world.clear_log();
    EXPECT_TRUE(sheet.load_borders_from_ini());
    Text loaded = world.take_script();
    sheet.set_top_border({}, 6, 1, Text("4"));
    EXPECT_EQ(loaded, world.take_script());
    DeleteFileA(defaults.c_str());
}

}  // namespace

}  // namespace excel
