// Shapes: one row per operation, then the deleting loops and the selected
// shape's facts.
#include "excel/excel_app.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

using ShapesTest = ExcelFixture;

TEST(ExcelAppShapes, Table) {
    run_app_table({
        {OP(x.shape_name(3, 2)),
         {"Worksheets.Item(3).Shapes.Item(2).Name -> \"图片 2\""},
         "\"图片 2\"",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Item(2)", "get Item2.Name"},
         "\"\""},
        // An omitted sheet is the active sheet itself, which Worksheets.Item
        // of its Index need not be.
        {OP(x.shape_name({}, 1)),
         {"ActiveSheet.Shapes.Item(1).Name -> \"图表 1\""},
         "\"图表 1\"",
         {"get App.ActiveSheet", "get Active.Shapes", "get Shapes.Item(1)", "get Item.Name"},
         "\"\""},
        {OP(x.shape_alt_text(3, 2)),
         {"Worksheets.Item(3).Shapes.Item(2).AlternativeText -> \"说明\""},
         "\"说明\"",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Item(2)",
          "get Item2.AlternativeText"},
         "\"\""},
        {OP(x.shape_count()),
         {"ActiveSheet.Shapes.Count -> 5.0"},
         "5",
         {"get App.ActiveSheet", "get Active.Shapes", "get Shapes.Count"},
         "0"},
        {OP(x.shape_count(3)),
         {"Worksheets.Item(3).Shapes.Count -> 2.0"},
         "2",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Count"},
         "0"},
        {OP(x.shape_type(3, 1)),
         {"Worksheets.Item(3).Shapes.Item(1).Type -> 13.0"},
         "13",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Item(1)", "get Item2.Type"},
         "0"},
        // The relative form.
        {OP(x.shape_top_left_address(3, 1)),
         {"ActiveWorkbook.Worksheets.Item(3).Shapes.Item(1).TopLeftCell.Address(False, False) -> \"C7\""},
         "\"C7\"",
         {"get App.ActiveWorkbook", "get Book.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes",
          "get Shapes.Item(1)", "get Item2.TopLeftCell", "get TopLeftCell.Address(False, False)"},
         "\"\""},
        {OP(x.shape_top_left_address({}, 1)),
         {"ActiveSheet.Shapes.Item(1).TopLeftCell.Address(False, False) -> \"B2\""},
         "\"B2\"",
         {"get App.ActiveSheet", "get Active.Shapes", "get Shapes.Item(1)", "get Item.TopLeftCell",
          "get TopLeftCell.Address(False, False)"},
         "\"\""},

        // A whole number other than 0 is an index; any other text a name.
        {OP(x.delete_shape(3, "2")),
         {"Worksheets.Item(3).Shapes.Item(2)"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Item(2)",
          "call Item2.Delete()"},
         "empty"},
        {OP(x.delete_shape({}, "1号图片")),
         {"ActiveSheet.Shapes.Item(\"1号图片\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Shapes", "get Shapes.Item(\"1号图片\")", "call Item.Delete()"},
         "empty"},
        {OP(x.delete_shape({}, "1.9")),
         {"ActiveSheet.Shapes.Item(\"1.9\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Shapes", "get Shapes.Item(\"1.9\")", "call Item.Delete()"},
         "empty"},
        {OP(x.delete_shape({}, "0")),
         {"ActiveSheet.Shapes.Item(\"0\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Shapes", "get Shapes.Item(\"0\")", "call Item.Delete()"},
         "empty"},

        // Nothing to delete: only the count is read.
        {OP(x.delete_shapes_in_range(3, "A1:C9")),
         {"Worksheets.Item(3).Shapes.Count -> 0.0"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(3)", "get Item.Shapes", "get Shapes.Count"},
         "empty"},
        {OP(x.delete_all_shapes(3)),
         {"ActiveWorkbook.Sheets.Item(3).Shapes.Count -> 0.0"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(3)", "get Item.Shapes", "get Shapes.Count"},
         "empty"},

        // No shape selected.
        {OP(x.selected_shape_info()),
         {"Application.Selection.ShapeRange -> fail"},
         "False",
         {"get App.Application", "get Application.Selection", "get Selection.ShapeRange"},
         "False"},

        {OP(x.nudge_selection_left(-5)),
         {"Application.Selection.ShapeRange"},
         "empty",
         {"get App.Application", "get Application.Selection", "get Selection.ShapeRange",
          "call ShapeRange.IncrementLeft(-5)"},
         "empty"},
        {OP(x.nudge_selection_top(7)),
         {"Application.Selection.ShapeRange"},
         "empty",
         {"get App.Application", "get Application.Selection", "get Selection.ShapeRange",
          "call ShapeRange.IncrementTop(7)"},
         "empty"},
        {OP(x.rotate_selection(90)),
         {"Application.Selection.ShapeRange"},
         "empty",
         {"get App.Application", "get Application.Selection", "get Selection.ShapeRange",
          "call ShapeRange.IncrementRotation(90)"},
         "empty"},
    });
}

// Five shapes; the range holds the corners of shapes 2 and 5, on the shapes'
// own sheet: 5 goes first, then 2.
TEST_F(ShapesTest, ShapesInARangeDeletedFromTheLast) {
    chain("Worksheets.Item(3).Shapes.Count -> 5.0");
    chain("Worksheets.Item(3).Range(\"B2:D9\")");
    for (int i = 1; i <= 5; ++i) {
        Text corner = "<Corner" + to_text(i) + ">";
        chain("ActiveWorkbook.Worksheets.Item(3).Shapes.Item(" + to_text(i) + ").TopLeftCell -> " + corner);
        if (i == 2 || i == 5) {
            chain("Application.Intersect(" + corner + ", <Range>).Row -> 4.0");
            chain("Application.Intersect(" + corner + ", <Range>).Column -> 3.0");
        } else {
            chain("Application.Intersect(" + corner + ", <Range>) -> nothing");
        }
        chain("Worksheets.Item(3).Shapes.Item(" + to_text(i) + ")");
    }
    world.clear_log();
    excel->delete_shapes_in_range(3, "B2:D9");
    std::vector<Text> deletes;
    Text last_item;
    for (const FakeCall& call : world.calls()) {
        Text line = world.describe(call);
        if (line.rfind("get Shapes", 0) == 0 && call.member == "Item") last_item = call.args[0].text;
        if (call.member == "Delete") deletes.push_back(last_item);
        // The range is read on the shapes' sheet, not on the active one.
        EXPECT_EQ(line.find("App.Range"), Text::npos) << line;
    }
    EXPECT_EQ(deletes, (std::vector<Text>{"5", "2"}));
}

TEST_F(ShapesTest, AllShapesDeletedThroughTheSheetsOwnShapes) {
    chain("ActiveWorkbook.Sheets.Item(2).Shapes.Count -> 3.0");
    for (int i = 1; i <= 3; ++i) chain("ActiveWorkbook.Sheets.Item(2).Shapes.Item(" + to_text(i) + ")");
    world.clear_log();
    excel->delete_all_shapes();
    EXPECT_EQ(world.script(), script({"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook",
                                      "get Book.Sheets", "get Sheets.Item(2)", "get Item.Shapes", "get Shapes.Count",
                                      "get Shapes.Item(3)", "call Item4.Delete()", "get Shapes.Item(2)",
                                      "call Item3.Delete()", "get Shapes.Item(1)", "call Item2.Delete()"}));
}

TEST_F(ShapesTest, SelectedShapeInfo) {
    chain("Application.Selection.ShapeRange.Name -> \"图片 1\"");
    chain("Application.Selection.ShapeRange.Height -> 60.5");
    chain("Application.Selection.ShapeRange.Width -> 80.25");
    chain("Application.Selection.ShapeRange.Top -> 15.0");
    chain("Application.Selection.ShapeRange.Left -> 48.75");
    chain("Application.Selection.ShapeRange.AlternativeText -> \"猫\"");
    chain("Application.Selection.TopLeftCell.Address(False, False) -> \"B2\"");
    chain("Application.Selection.BottomRightCell.Address(False, False) -> \"D6\"");
    Text alt = "旧", name = "旧", top_left = "旧", bottom_right = "旧";
    double top = -1, left = -1, height = -1, width = -1;

    // Two shapes selected: nothing delivered.
    chain("Application.Selection.ShapeRange.Count -> 2.0");
    EXPECT_FALSE(excel->selected_shape_info(&alt, &name, &top, &left, &height, &width, &top_left, &bottom_right));
    EXPECT_EQ(alt + name + top_left + bottom_right, "旧旧旧旧");
    EXPECT_EQ(top + left + height + width, -4);

    chain("Application.Selection.ShapeRange.Count -> 1.0");
    world.clear_log();
    EXPECT_TRUE(excel->selected_shape_info(&alt, &name, &top, &left, &height, &width, &top_left, &bottom_right));
    EXPECT_EQ(alt, "猫");
    EXPECT_EQ(name, "图片 1");
    EXPECT_EQ(top, 15.0);
    EXPECT_EQ(left, 48.75);
    EXPECT_EQ(height, 60.5);
    EXPECT_EQ(width, 80.25);
    EXPECT_EQ(top_left, "B2");
    EXPECT_EQ(bottom_right, "D6");
    // The cells are read on the selection, the rest on its ShapeRange, in this order.
    Text reads;
    for (const FakeCall& call : world.calls())
        if (call.object != "App" && call.object != "Application") reads += call.object + "." + call.member + " ";
    EXPECT_EQ(reads,
              "Selection.ShapeRange ShapeRange.Count Selection.TopLeftCell TopLeftCell.Address "
              "Selection.BottomRightCell BottomRightCell.Address Selection.ShapeRange ShapeRange.Name "
              "Selection.ShapeRange ShapeRange.Height Selection.ShapeRange ShapeRange.Width Selection.ShapeRange "
              "ShapeRange.Top Selection.ShapeRange ShapeRange.Left Selection.ShapeRange ShapeRange.AlternativeText ");

    // Omitted out values are dropped.
    EXPECT_TRUE(excel->selected_shape_info(nullptr, &name));
}

}  // namespace

}  // namespace excel
