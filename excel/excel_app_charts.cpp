// Charts of the active sheet, panes and zoom of a window, and Excel's speech.
#include "excel/chain.h"
#include "excel/excel_app.h"

namespace excel {

namespace {

// Chart type used when the caller gives none.
constexpr int xlColumnClustered = 51;

ComObject active_chart(const ComObject& app) { return app.get("ActiveWindow").get("ActiveChart"); }

ComObject speech(const ComObject& app) { return app.get("Application").get("Speech"); }

// A sheet name inside a formula's quotes, its apostrophes doubled.
Text quoted_sheet(const Text& name) { return replace_subtext(name, "'", "''"); }

}  // namespace

// Works on the chart AddChart made, not on whichever chart is active or
// stands last, and stops when none was made.
void ExcelApp::add_chart(const Text& cell, const Text& data_range, Opt<int> chart_type, Opt<Text> chart_name,
                         Opt<Text> title, Opt<Text> series_name, Opt<int> height, Opt<int> width) {
    ComObject shape = app().get("ActiveSheet").get("Shapes").get("AddChart");
    if (shape.empty()) return;
    shape.call("Select");
    ComObject chart = shape.get("Chart");
    // Application.Range reads an address without a sheet prefix on the active sheet, so the source
    // data comes from there.
    chart.call("SetSourceData", {app().get("Range", {data_range})});
    chart.put("ChartType", {chart_type.value_or(xlColumnClustered)});
    if (title.given) {
        chart.put("HasTitle", {true});
        chart.get("ChartTitle").put("Text", {title.value});
    } else {
        chart.put("HasTitle", {false});
    }
    if (series_name.given) {
        chart.put("HasLegend", {true});
        // Only the first series is named, however many series the data range produced.
        chart.call("SeriesCollection", {1}).put("Name", {series_name.value});
    } else {
        chart.put("HasLegend", {false});
    }
    chart.release();
    if (chart_name.given) shape.put("Name", {chart_name.value});
    // The chart is nudged inside the cell's border: a cell at Left 48 and Top 15 puts the chart at
    // 49 and 17.
    int left = to_int(app().get("Range", {cell}).get_number("Left") + 1);
    int top = to_int(app().get("Range", {cell}).get_number("Top") + 2);
    shape.put("Left", {left});
    shape.put("Top", {top});
    // With neither size given, the chart takes the cell's size at 96% height and 99% width. A 64
    // by 20 cell gives a chart 63.36 wide and 19.2 high.
    if (!height.given && !width.given) {
        int w = to_int(app().get("Range", {cell}).get_number("Width"));
        int h = to_int(app().get("Range", {cell}).get_number("Height"));
        shape.put("height", {h * 0.96});
        shape.put("width", {w * 0.99});
    } else {
        // A size given alone leaves the other at Excel's own.
        if (height.given) shape.put("height", {height.value * 0.96});
        // A given size is scaled by the same factor, so a width of 100 becomes 99.
        if (width.given) shape.put("width", {width.value * 0.99});
    }
}

void ExcelApp::add_chart_series(const Text& series_name, Opt<Text> sheet_name, const Text& range,
                                Opt<int> chart_index) {
    Text sheet = sheet_name.given ? sheet_name.value : this->sheet_name();
    // Selecting the chart object makes it the ActiveChart that the following lines use. Without
    // chart_index, they work on whatever chart is already active.
    if (chart_index.given) app().get("ActiveSheet").get("ChartObjects").get("Item", {chart_index.value}).call("Select");
    // The count is taken before NewSeries, so n + 1 addresses the series just added. A chart with
    // 2 series gets its new one at index 3.
    int n = active_chart(app()).call("SeriesCollection").get_int("Count");
    // For sheet Q1's and range B2:B9, this gives ='Q1''s'!B2:B9.
    Text formula = format_text("='%s'!%s", {quoted_sheet(sheet), range});
    active_chart(app()).call("SeriesCollection").call("NewSeries");
    active_chart(app()).call("SeriesCollection", {n + 1}).put("Values", {formula});
    active_chart(app()).call("SeriesCollection", {n + 1}).put("Name", {series_name});
}

int ExcelApp::list_charts(std::vector<int>* indexes, std::vector<Text>* names, std::vector<Text>* bottom_right,
                          std::vector<Text>* top_left) {
    // Each call fetches ChartObjects.Item(i) again rather than holding one object across the
    // pushes.
    auto item = [&](int i) { return app().get("ActiveSheet").get("ChartObjects").get("Item", {i}); };
    int count = app().get("ActiveSheet").get("ChartObjects").get_int("Count");
    // Indexes are 1-based, matching ChartObjects.Item. Every non-null vector gets one entry per
    // chart, so the filled vectors stay aligned by position.
    for (int i = 1; i <= count; ++i) {
        if (names) names->push_back(item(i).get_text("Name"));
        if (bottom_right) bottom_right->push_back(address_of(item(i).get("BottomRightCell")));
        if (top_left) top_left->push_back(address_of(item(i).get("TopLeftCell")));
        if (indexes) indexes->push_back(i);
    }
    // The count is returned even when every pointer is null.
    return count;
}

void ExcelApp::freeze_panes(Opt<int> row, Opt<int> column) {
    // SplitRow is the number of rows above the split, so freezing at row 3 keeps rows 1 and 2
    // above it. A row of 0 leaves the existing split as it is.
    if (row.value != 0) app().get("ActiveWindow").put("splitrow", {row.value - 1.0});
    if (column.value != 0) app().get("ActiveWindow").put("splitColumn", {column.value - 1.0});
    // The freeze is set after the split positions so it takes the split just placed.
    app().get("ActiveWindow").put("FreezePanes", {true});
}

void ExcelApp::unfreeze_panes() {
    app().get("ActiveWindow").put("splitrow", {-1});
    app().get("ActiveWindow").put("splitColumn", {-1});
    app().get("ActiveWindow").put("FreezePanes", {false});
}

void ExcelApp::set_window_zoom(const Text& window, int zoom) {
    app().get("Windows").get("item", {window_item(window)}).put("Zoom", {zoom});
}

bool ExcelApp::set_speak_cell_on_enter(bool on) {
    speech(app()).put("SpeakCellOnEnter", {on});
    // The setting is read back after writing, so the result is what Excel holds rather than the
    // argument echoed.
    return speech(app()).get_bool("SpeakCellOnEnter");
}

int ExcelApp::set_speech_direction(int direction) {
    speech(app()).put("Direction", {direction});
    // Like the setter above, this returns the direction Excel reports after the write.
    return speech(app()).get_int("Direction");
}

void ExcelApp::speak(Opt<int> sheet, Opt<Text> text, Opt<Text> cell, Opt<bool> speak_async, Opt<bool> speak_xml,
                     Opt<bool> purge) {
    Text value = default_sheet(app(), sheet).get("Range", {cell.value}).get_text("Value");
    // Exactly one of text and cell must be given; with both or neither, nothing is spoken. The
    // cell value above is read in every case.
    if (text.given == cell.given) return;
    speech(app()).call("Speak", {text.given ? text.value : value, speak_async.value, speak_xml.value, purge.value});
}

void ExcelApp::speak_range(Opt<int> sheet, const Text& range) {
    // Range.Speak reads the range's cells aloud on the given sheet, or the default one.
    default_sheet(app(), sheet).get("Range", {range}).call("Speak");
}

}  // namespace excel
