// Charts, panes, zoom and speech: one row per operation, then the chart
// that AddChart made, and the chart lists.
#include "excel/excel_app.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

using ChartsTest = ExcelFixture;

TEST(ExcelAppCharts, Table) {
    run_app_table({
        // Everything on the new chart; a series name gives a legend.
        {OP(x.add_chart("B2:H20", "A1:C9", 4, Text("销量图"), Text("销量"), Text("一月"), 250, 400)),
         {"ActiveSheet.Shapes.AddChart.Chart.SeriesCollection(1)", "ActiveSheet.Shapes.AddChart.Chart.ChartTitle",
          "Range(\"B2:H20\").Left -> 48.0", "Range(\"B2:H20\").Top -> 15.0", "Range(\"A1:C9\") -> <Data>"},
         "empty",
         {"get App.ActiveSheet",
          "get Active.Shapes",
          "get Shapes.AddChart",
          "call AddChart.Select()",
          "get AddChart.Chart",
          "get App.Range(\"A1:C9\")",
          "call Chart.SetSourceData(<Data>)",
          "put Chart.ChartType = 4",
          "put Chart.HasTitle = True",
          "get Chart.ChartTitle",
          "put ChartTitle.Text = \"销量\"",
          "put Chart.HasLegend = True",
          "call Chart.SeriesCollection(1)",
          "put SeriesCollection.Name = \"一月\"",
          "put AddChart.Name = \"销量图\"",
          "get App.Range(\"B2:H20\")",
          "get Range.Left",
          "get App.Range(\"B2:H20\")",
          "get Range.Top",
          "put AddChart.Left = 49",
          "put AddChart.Top = 17",
          "put AddChart.height = 240.0",
          "put AddChart.width = 396.0"},
         "empty"},
        // Defaults: type 51, no title, no legend, the size of the place.
        {OP(x.add_chart("B2", "A1:C9")),
         {"ActiveSheet.Shapes.AddChart.Chart", "Range(\"B2\").Width -> 72.5", "Range(\"B2\").Height -> 15.75",
          "Range(\"A1:C9\") -> <Data>"},
         "empty",
         {"get App.ActiveSheet",
          "get Active.Shapes",
          "get Shapes.AddChart",
          "call AddChart.Select()",
          "get AddChart.Chart",
          "get App.Range(\"A1:C9\")",
          "call Chart.SetSourceData(<Data>)",
          "put Chart.ChartType = 51",
          "put Chart.HasTitle = False",
          "put Chart.HasLegend = False",
          "get App.Range(\"B2\")",
          "get Range.Left",
          "get App.Range(\"B2\")",
          "get Range.Top",
          "put AddChart.Left = 1",
          "put AddChart.Top = 2",
          "get App.Range(\"B2\")",
          "get Range.Width",
          "get App.Range(\"B2\")",
          "get Range.Height",
          "put AddChart.height = 14.4",
          "put AddChart.width = 71.28"},
         "empty"},

        // The series formula quotes the sheet name, apostrophes doubled.
        {OP(x.add_chart_series("二月", Text("O'Brien's"), "B2:B9", 2)),
         {"ActiveSheet.ChartObjects.Item(2)", "ActiveWindow.ActiveChart.SeriesCollection.Count -> 2.0",
          "ActiveWindow.ActiveChart.SeriesCollection(3)"},
         "empty",
         {"get App.ActiveSheet",
          "get Active.ChartObjects",
          "get ChartObjects.Item(2)",
          "call Item.Select()",
          "get App.ActiveWindow",
          "get ActiveWindow.ActiveChart",
          "call ActiveChart.SeriesCollection()",
          "get SeriesCollection.Count",
          "get App.ActiveWindow",
          "get ActiveWindow.ActiveChart",
          "call ActiveChart.SeriesCollection()",
          "call SeriesCollection.NewSeries()",
          "get App.ActiveWindow",
          "get ActiveWindow.ActiveChart",
          "call ActiveChart.SeriesCollection(3)",
          "put SeriesCollection2.Values = \"='O''Brien''s'!B2:B9\"",
          "get App.ActiveWindow",
          "get ActiveWindow.ActiveChart",
          "call ActiveChart.SeriesCollection(3)",
          "put SeriesCollection2.Name = \"二月\""},
         "empty"},
        // The active sheet's name by default, the active chart.
        {OP(x.add_chart_series("一月", {}, "C2:C9")),
         {"ActiveSheet.Name -> \"数据\"", "ActiveWindow.ActiveChart.SeriesCollection(1)"},
         "empty",
         {"get App.ActiveSheet", "get Active.Name", "get App.ActiveWindow", "get ActiveWindow.ActiveChart",
          "call ActiveChart.SeriesCollection()", "get App.ActiveWindow", "get ActiveWindow.ActiveChart",
          "call ActiveChart.SeriesCollection()", "get App.ActiveWindow", "get ActiveWindow.ActiveChart",
          "call ActiveChart.SeriesCollection(1)", "put SeriesCollection.Values = \"='数据'!C2:C9\"",
          "get App.ActiveWindow", "get ActiveWindow.ActiveChart", "call ActiveChart.SeriesCollection(1)",
          "put SeriesCollection.Name = \"一月\""},
         "empty"},

        {OP(x.list_charts()),
         {"ActiveSheet.ChartObjects.Count -> 0.0"},
         "0",
         {"get App.ActiveSheet", "get Active.ChartObjects", "get ChartObjects.Count"},
         "0"},

        // The first row and column that scroll; 0 or omitted leaves a split.
        {OP(x.freeze_panes(2, 2)),
         {"ActiveWindow"},
         "empty",
         {"get App.ActiveWindow", "put ActiveWindow.splitrow = 1.0", "get App.ActiveWindow",
          "put ActiveWindow.splitColumn = 1.0", "get App.ActiveWindow", "put ActiveWindow.FreezePanes = True"},
         "empty"},
        {OP(x.freeze_panes(3)),
         {"ActiveWindow"},
         "empty",
         {"get App.ActiveWindow", "put ActiveWindow.splitrow = 2.0", "get App.ActiveWindow",
          "put ActiveWindow.FreezePanes = True"},
         "empty"},
        {OP(x.freeze_panes()),
         {"ActiveWindow"},
         "empty",
         {"get App.ActiveWindow", "put ActiveWindow.FreezePanes = True"},
         "empty"},
        {OP(x.unfreeze_panes()),
         {"ActiveWindow"},
         "empty",
         {"get App.ActiveWindow", "put ActiveWindow.splitrow = -1", "get App.ActiveWindow",
          "put ActiveWindow.splitColumn = -1", "get App.ActiveWindow", "put ActiveWindow.FreezePanes = False"},
         "empty"},

        // A window by number, passed as a real number: a text that is a number
        // further from 0 than 0.0000001.
        {OP(x.set_window_zoom("1", 150)),
         {"Windows.item(1.0)"},
         "empty",
         {"get App.Windows", "get Windows.item(1.0)", "put item.Zoom = 150"},
         "empty"},
        {OP(x.set_window_zoom("1.5", 150)),
         {"Windows.item(1.5)"},
         "empty",
         {"get App.Windows", "get Windows.item(1.5)", "put item.Zoom = 150"},
         "empty"},
        {OP(x.set_window_zoom(" ２ ", 90)),
         {"Windows.item(2.0)"},
         "empty",
         {"get App.Windows", "get Windows.item(2.0)", "put item.Zoom = 90"},
         "empty"},
        {OP(x.set_window_zoom("-1", 90)),
         {"Windows.item(-1.0)"},
         "empty",
         {"get App.Windows", "get Windows.item(-1.0)", "put item.Zoom = 90"},
         "empty"},
        // Any other text is a caption (a workbook's name), 0 and near 0 too,
        // and a name that only begins with a number.
        {OP(x.set_window_zoom("0", 80)),
         {"Windows.item(\"0\")"},
         "empty",
         {"get App.Windows", "get Windows.item(\"0\")", "put item.Zoom = 80"},
         "empty"},
        {OP(x.set_window_zoom("0.00000001", 80)),
         {"Windows.item(\"0.00000001\")"},
         "empty",
         {"get App.Windows", "get Windows.item(\"0.00000001\")", "put item.Zoom = 80"},
         "empty"},
        {OP(x.set_window_zoom("1月.xls", 80)),
         {"Windows.item(\"1月.xls\")"},
         "empty",
         {"get App.Windows", "get Windows.item(\"1月.xls\")", "put item.Zoom = 80"},
         "empty"},
        {OP(x.set_window_zoom("2019年报表.xls", 80)),
         {"Windows.item(\"2019年报表.xls\")"},
         "empty",
         {"get App.Windows", "get Windows.item(\"2019年报表.xls\")", "put item.Zoom = 80"},
         "empty"},

        // Speech: the value read back.
        {OP(x.set_speak_cell_on_enter(true)),
         {"Application.Speech"},
         "True",
         {"get App.Application", "get Application.Speech", "put Speech.SpeakCellOnEnter = True", "get App.Application",
          "get Application.Speech", "get Speech.SpeakCellOnEnter"},
         "False"},
        {OP(x.set_speech_direction(1)),
         {"Application.Speech"},
         "1",
         {"get App.Application", "get Application.Speech", "put Speech.Direction = 1", "get App.Application",
          "get Application.Speech", "get Speech.Direction"},
         "0"},
        // A text, or the value of a cell; the flags as passed.
        {OP(x.speak({}, Text("你好"))),
         {"Application.Speech"},
         "empty",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get App.Application", "get Application.Speech", "call Speech.Speak(\"你好\", False, False, False)"},
         "empty"},
        {OP(x.speak(3, {}, Text("B2"), true, false, true)),
         {"ActiveWorkbook.Sheets.Item(3).Range(\"B2\").Value -> \"一百\"", "Application.Speech"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(3)", "get Item.Range(\"B2\")",
          "get Range.Value", "get App.Application", "get Application.Speech",
          "call Speech.Speak(\"一百\", True, False, True)"},
         "empty"},
        // Both or neither: nothing spoken (the cell is read all the same).
        {OP(x.speak(3, Text("你好"), Text("B2"))),
         {"ActiveWorkbook.Sheets.Item(3).Range(\"B2\").Value -> \"一百\"", "Application.Speech"},
         "empty",
         {"get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(3)", "get Item.Range(\"B2\")",
          "get Range.Value"},
         "empty"},
        {OP(x.speak_range({}, "A1:C3")),
         {"ActiveWorkbook.Sheets.Item(2).Range(\"A1:C3\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Index", "get App.ActiveWorkbook", "get Book.Sheets", "get Sheets.Item(2)",
          "get Item.Range(\"A1:C3\")", "call Range.Speak()"},
         "empty"},
    });
}

// AddChart failing: nothing else is called, so no other chart changes.
TEST_F(ChartsTest, NoChartMadeChangesNothing) {
    chain("ActiveSheet.Shapes.AddChart -> fail");
    world.clear_log();
    excel->add_chart("B2", "A1:C9", 4, Text("图"), Text("题"), Text("系列"), 100, 100);
    EXPECT_EQ(world.script(), script({"get App.ActiveSheet", "get Active.Shapes", "get Shapes.AddChart"}));
}

// One size alone: that one written, the other left at Excel's.
TEST_F(ChartsTest, OneSizeAloneKeepsTheOther) {
    struct Case {
        Opt<int> height;
        Opt<int> width;
        Text written;
    } cases[] = {
        {300, {}, "put AddChart.height = 288.0\n"},
        {{}, 400, "put AddChart.width = 396.0\n"},
    };
    for (const Case& c : cases) {
        FakeExcel fake;
        fake.chain("ActiveSheet.Shapes.AddChart.Chart");
        fake.world.clear_log();
        fake.excel->add_chart("B2", "A1:C9", {}, {}, {}, {}, c.height, c.width);
        Text sizes;
        for (const FakeCall& call : fake.world.calls())
            if (call.member == "height" || call.member == "width" ||
                (call.object == "Range" && call.member != "Left" && call.member != "Top"))
                sizes += fake.world.describe(call) + "\n";
        EXPECT_EQ(sizes, c.written);
    }
}

// Every chart into each array passed, after what it held.
TEST_F(ChartsTest, ChartsListedIntoTheArraysPassed) {
    chain("ActiveSheet.ChartObjects.Count -> 2.0");
    chain("ActiveSheet.ChartObjects.Item(1).Name -> \"图表 1\"");
    chain("ActiveSheet.ChartObjects.Item(1).TopLeftCell.Address(False, False) -> \"B2\"");
    chain("ActiveSheet.ChartObjects.Item(1).BottomRightCell.Address(False, False) -> \"F9\"");
    chain("ActiveSheet.ChartObjects.Item(2).Name -> \"图表 2\"");
    chain("ActiveSheet.ChartObjects.Item(2).TopLeftCell.Address(False, False) -> \"H2\"");
    chain("ActiveSheet.ChartObjects.Item(2).BottomRightCell.Address(False, False) -> \"M9\"");
    std::vector<int> indexes{7};
    std::vector<Text> names, bottom_right, top_left;
    EXPECT_EQ(excel->list_charts(&indexes, &names, &bottom_right, &top_left), 2);
    EXPECT_EQ(excel->list_charts(&indexes, nullptr, nullptr, &top_left), 2);
    EXPECT_EQ(indexes, (std::vector<int>{7, 1, 2, 1, 2}));
    EXPECT_EQ(names, (std::vector<Text>{"图表 1", "图表 2"}));
    EXPECT_EQ(bottom_right, (std::vector<Text>{"F9", "M9"}));
    EXPECT_EQ(top_left, (std::vector<Text>{"B2", "H2", "B2", "H2"}));
}

}  // namespace

}  // namespace excel
