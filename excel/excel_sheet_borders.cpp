// Cell borders: the four edges of one cell, looked at and drawn one by one,
// and saved to and drawn again from the border settings file.
#include "excel/excel_sheet_borders.h"

#include <cmath>

#include "excel/chain.h"
#include "excel/constants.h"
#include "excel/excel_sheet.h"
#include "platform/files.h"
#include "platform/whole_file.h"

namespace excel {

namespace {

const char kSection[] = "边框线";

// The edges in the order every loop here takes them, with their key prefixes
// in the settings file and the characters a key is searched for.
struct Edge {
    int index;
    const char* prefix;
    const char* character;
    int BorderInfo::*flag;
    Text BorderInfo::*weight;
};
const Edge kEdges[] = {
    {xlEdgeTop, "上:", "上", &BorderInfo::top, &BorderInfo::top_weight},
    {xlEdgeBottom, "下:", "下", &BorderInfo::bottom, &BorderInfo::bottom_weight},
    {xlEdgeLeft, "左:", "左", &BorderInfo::left, &BorderInfo::left_weight},
    {xlEdgeRight, "右:", "右", &BorderInfo::right, &BorderInfo::right_weight},
};

ComObject borders_of(const ComObject& app, const Opt<int>& sheet, int row, int column) {
    return worksheet(app, sheet).get("cells").get("item", {row, column}).get("Borders");
}

bool continuous(double line_style) { return std::fabs(line_style - xlContinuous) <= 0.0000001; }

bool edge_has_line(const ComObject& app, const Opt<int>& sheet, int row, int column, int edge) {
    return continuous(borders_of(app, sheet, row, column).get("Item", {edge}).get_number("LineStyle"));
}

void draw_edge(const ComObject& app, const Opt<int>& sheet, int row, int column, int edge, const Opt<Text>& weight) {
    borders_of(app, sheet, row, column).get("Item", {edge}).put("LineStyle", {xlContinuous});
    if (weight.given) borders_of(app, sheet, row, column).get("Item", {edge}).put("Weight", {weight.value});
}

// The cell's edges; read[i] tells whether edge i's line style could be read
// at all (a failed read also counts as no line).
BorderInfo read_edges(const ComObject& app, const Opt<int>& sheet, int row, int column, bool (&read)[4]) {
    BorderInfo info;
    ComObject borders = borders_of(app, sheet, row, column);
    for (int i = 0; i < 4; ++i) {
        ComObject item = borders.get("Item", {kEdges[i].index});
        double style = item.get_number("LineStyle");
        read[i] = com_last_error_text().empty();
        if (!continuous(style)) continue;
        info.*kEdges[i].flag = 1;
        info.*kEdges[i].weight = item.get_text("Weight");
    }
    return info;
}

Text default_path(const Opt<Text>& path) { return path.given ? path.value : run_directory() + "\\边框线配置.ini"; }

}  // namespace

BorderInfo ExcelSheet::cell_borders(Opt<int> sheet, int row, int column) {
    bool read[4];
    return read_edges(app(), sheet, row, column, read);
}

bool ExcelSheet::has_borders(Opt<int> sheet, int row, int column) {
    return continuous(borders_of(app(), sheet, row, column).get_number("LineStyle"));
}

bool ExcelSheet::has_top_border(Opt<int> sheet, int row, int column) {
    return edge_has_line(app(), sheet, row, column, xlEdgeTop);
}

bool ExcelSheet::has_bottom_border(Opt<int> sheet, int row, int column) {
    return edge_has_line(app(), sheet, row, column, xlEdgeBottom);
}

bool ExcelSheet::has_left_border(Opt<int> sheet, int row, int column) {
    return edge_has_line(app(), sheet, row, column, xlEdgeLeft);
}

bool ExcelSheet::has_right_border(Opt<int> sheet, int row, int column) {
    return edge_has_line(app(), sheet, row, column, xlEdgeRight);
}

void ExcelSheet::set_top_border(Opt<int> sheet, int row, int column, Opt<Text> weight) {
    draw_edge(app(), sheet, row, column, xlEdgeTop, weight);
}

void ExcelSheet::set_bottom_border(Opt<int> sheet, int row, int column, Opt<Text> weight) {
    draw_edge(app(), sheet, row, column, xlEdgeBottom, weight);
}

void ExcelSheet::set_left_border(Opt<int> sheet, int row, int column, Opt<Text> weight) {
    draw_edge(app(), sheet, row, column, xlEdgeLeft, weight);
}

void ExcelSheet::set_right_border(Opt<int> sheet, int row, int column, Opt<Text> weight) {
    draw_edge(app(), sheet, row, column, xlEdgeRight, weight);
}

// Key "上:3-2", value "3-2:2". An edge read as having no line loses its key,
// so loading does not bring back a border that was taken away; an edge that
// could not be read keeps whatever was saved.
void ExcelSheet::save_borders_to_ini(int row, int column, Opt<Text> path) {
    Text file = default_path(path);
    bool read[4];
    BorderInfo info = read_edges(app(), {}, row, column, read);
    Text cell = to_text(row) + "-" + to_text(column);
    for (int i = 0; i < 4; ++i) {
        Text key = kEdges[i].prefix + cell;
        if (info.*kEdges[i].flag) write_ini(file, kSection, key, cell + ":" + info.*kEdges[i].weight);
        else if (read[i]) delete_ini_key(file, kSection, key);
    }
}

// The value alone says which cell: "3-2:-4138" is row 3, column 2, weight
// "-4138"; the key only says which edges.
bool ExcelSheet::load_borders_from_ini(Opt<Text> path) {
    std::vector<Text> keys, values;
    ReadIniSection(default_path(path), kSection, keys, values);
    if (keys.empty()) return false;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Text& value = values[i];
        int dash = find_text(value, "-");
        int row = dash > 0 ? to_int(text_left(value, dash - 1)) : 0;
        int column = dash > 0 ? to_int(text_mid(value, dash + 1, 100)) : 0;
        int colon = find_text(value, ":");
        Text weight = colon > 0 ? text_mid(value, colon + 1, 100) : Text();
        for (const Edge& edge : kEdges)
            if (find_text(keys[i], edge.character) > 0) draw_edge(app(), {}, row, column, edge.index, weight);
    }
    return true;
}

}  // namespace excel
