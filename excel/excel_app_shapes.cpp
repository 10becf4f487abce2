// Shapes of a sheet (pictures, charts, drawings) and the selected shapes.
#include "excel/chain.h"
#include "excel/excel_app.h"

namespace excel {

namespace {

ComObject shape_at(const ComObject& app, const Opt<int>& sheet, int index) {
    return worksheet(app, sheet).get("Shapes").get("Item", {index});
}

ComObject selected_shapes(const ComObject& app) { return app.get("Application").get("Selection").get("ShapeRange"); }

}  // namespace

Text ExcelApp::shape_name(Opt<int> sheet, int index) { return shape_at(app(), sheet, index).get_text("Name"); }

Text ExcelApp::shape_alt_text(Opt<int> sheet, int index) {
    return shape_at(app(), sheet, index).get_text("AlternativeText");
}

int ExcelApp::shape_count(Opt<int> sheet) { return worksheet(app(), sheet).get("Shapes").get_int("Count"); }

int ExcelApp::shape_type(Opt<int> sheet, int index) { return shape_at(app(), sheet, index).get_int("Type"); }

Text ExcelApp::shape_top_left_address(Opt<int> sheet, int index) {
    ComObject target = sheet.given ? app().get("ActiveWorkbook").get("Worksheets").get("Item", {sheet.value})
                                   : app().get("ActiveSheet");
    return address_of(target.get("Shapes").get("Item", {index}).get("TopLeftCell"));
}

void ExcelApp::delete_shape(Opt<int> sheet, const Text& name_or_index) {
    worksheet(app(), sheet).get("Shapes").get("Item", {excel::name_or_index(name_or_index)}).call("Delete");
}

// From the last shape to the first, so a deletion moves none still to come.
void ExcelApp::delete_shapes_in_range(Opt<int> sheet, const Text& range) {
    int n = worksheet(app(), sheet).get("Shapes").get_int("Count");
    for (int i = n; i >= 1; --i) {
        ComObject target = sheet.given ? app().get("ActiveWorkbook").get("Worksheets").get("Item", {sheet.value})
                                       : app().get("ActiveSheet");
        ComObject corner = target.get("Shapes").get("Item", {i}).get("TopLeftCell");
        target.release();
        // The range of the shapes' own sheet, which need not be the active one.
        int r = app()
                    .get("Application")
                    .call("Intersect", {corner, worksheet(app(), sheet).get("Range", {range})})
                    .get_int("Row");
        int c = app()
                    .get("Application")
                    .call("Intersect", {corner, worksheet(app(), sheet).get("Range", {range})})
                    .get_int("Column");
        corner.release();
        if (r > 0 || c > 0) shape_at(app(), sheet, i).call("Delete");
    }
}

// Through the sheet's own shapes, never through a selection, which belongs to
// the active sheet and to the user.
void ExcelApp::delete_all_shapes(Opt<int> sheet) {
    ComObject shapes = default_sheet(app(), sheet).get("Shapes");
    for (int i = shapes.get_int("Count"); i >= 1; --i) shapes.get("Item", {i}).call("Delete");
}

bool ExcelApp::selected_shape_info(Text* alt_text, Text* name, double* top, double* left, double* height, double* width,
                                   Text* top_left_address, Text* bottom_right_address) {
    if (selected_shapes(app()).get_int("Count") != 1) return false;
    auto selection = [&] { return app().get("Application").get("Selection"); };
    Text top_left = address_of(selection().get("TopLeftCell"));
    Text bottom_right = address_of(selection().get("BottomRightCell"));
    Text shape_name = selected_shapes(app()).get_text("Name");
    double shape_height = selected_shapes(app()).get_number("Height");
    double shape_width = selected_shapes(app()).get_number("Width");
    double shape_top = selected_shapes(app()).get_number("Top");
    double shape_left = selected_shapes(app()).get_number("Left");
    Text shape_alt_text = selected_shapes(app()).get_text("AlternativeText");
    if (top_left_address) *top_left_address = top_left;
    if (bottom_right_address) *bottom_right_address = bottom_right;
    if (name) *name = shape_name;
    if (height) *height = shape_height;
    if (width) *width = shape_width;
    if (top) *top = shape_top;
    if (left) *left = shape_left;
    if (alt_text) *alt_text = shape_alt_text;
    return true;
}

void ExcelApp::nudge_selection_left(int points) { selected_shapes(app()).call("IncrementLeft", {points}); }

void ExcelApp::nudge_selection_top(int points) { selected_shapes(app()).call("IncrementTop", {points}); }

void ExcelApp::rotate_selection(int degrees) { selected_shapes(app()).call("IncrementRotation", {degrees}); }

}  // namespace excel
