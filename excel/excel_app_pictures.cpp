// Pictures: picture files put into cells and comments, and pictures already
// on a sheet fitted to cells.
#include "excel/chain.h"
#include "excel/constants.h"
#include "excel/excel_app.h"
#include "platform/files.h"
#include "platform/image_size.h"

namespace excel {

namespace {

constexpr int msoPicture = 13;
constexpr char kPictureExtensions[] = "bmp,jpg,jpeg,png,gif";

// Where a picture goes in a cell, and the size of a new one.
struct Place {
    int left;
    int top;
};

Place place_in(const ComObject& cell) {
    return {to_int(cell.get_number("Left") + 1), to_int(cell.get_number("Top") + 2)};
}

// The file name without its folder and without its last extension; "" when
// the name holds no ".".
Text base_name(const Text& path) {
    int slash = find_text_reverse(path, "\\");
    Text name = slash > 0 ? text_right(path, text_length(path) - slash) : path;
    int dot = find_text_reverse(name, ".");
    return dot > 0 ? text_left(name, dot - 1) : Text();
}

// Whether ext is one of the comma list's pieces, ASCII letters in any case.
bool listed_extension(const Text& list, const Text& ext) {
    if (ext.empty()) return false;
    for (const Text& piece : split_text(list, ","))
        if (text_length(piece) == text_length(ext) && find_text(piece, ext, 1, true) == 1) return true;
    return false;
}

// The sheet's Sheets.Item for a given number, ActiveSheet for an omitted one:
// the same object as the worksheet of the same argument when no
// chart sheet stands in front.
ComObject sheet_or_active_sheet(const ComObject& app, const Opt<int>& sheet) {
    return sheet.given ? default_sheet(app, sheet) : app.get("ActiveSheet");
}

}  // namespace

void ExcelApp::set_comment_picture(Opt<int> sheet, int row, int column, const Text& picture_path, Opt<int> height,
                                   Opt<int> width) {
    ComObject cell = worksheet(app(), sheet).get("Cells").get("Item", {row, column});
    cell.call("ClearComments");
    cell.get("AddComment").get("Shape").get("Fill").call("UserPicture", {picture_path});
    if (height.given && width.given) {
        // The comment just filled, wherever it stands among the sheet's.
        ComObject shape = cell.get("Comment").get("Shape");
        shape.put("Height", {height.value});
        shape.put("Width", {width.value});
    }
}

void ExcelApp::insert_picture_in_cell(Opt<int> sheet, int row, int column, const Text& picture_path, Opt<int> width,
                                      Opt<int> height, Opt<int> fit_cell, Opt<int> placement) {
    int number = sheet_or_active(app(), sheet);
    ComObject cell = default_sheet(app(), number).get("cells").get("item", {row, column});
    bool sized = width.given || height.given;
    if (fit_cell.given && fit_cell.value == 1 && !sized) {
        int pixels_wide = image_file_width(picture_path);
        int pixels_high = image_file_height(picture_path);
        // A picture that cannot be read leaves the cell as it is: a width or
        // height of 0 would hide the user's column or row.
        if (pixels_wide > 0 && pixels_high > 0) {
            cell.put("ColumnWidth", {pixels_wide / 8});
            cell.put("RowHeight", {to_int(pixels_high / 1.34)});
        }
    }
    Place place = place_in(cell);
    Text name = base_name(picture_path);
    int w, h;
    if (sized) {
        w = width.value;
        h = height.value;
        if (!width.given || !height.given) {
            // The other side from the picture's own proportions; -1, which
            // Excel reads as the file's own size, when they cannot be read.
            double wide = image_file_width(picture_path), high = image_file_height(picture_path);
            if (wide > 0 && high > 0) {
                if (!height.given) h = to_int(w * high / wide);
                else w = to_int(h * wide / high);
            } else {
                (height.given ? w : h) = -1;
            }
        }
    } else {
        w = to_int(cell.get_number("Width") * 0.99);
        h = to_int(cell.get_number("Height") * 0.96);
    }
    ComObject picture = default_sheet(app(), number)
                            .get("Shapes")
                            .call("AddPicture", {picture_path, false, true, place.left, place.top, w, h});
    picture.put("Name", {name});
    picture.put("Placement", {placement.value_or(xlMove)});
    cell.put("Value", {picture.get_text("Name")});
}

void ExcelApp::insert_folder_pictures(Opt<int> sheet, const Text& range, Opt<Text> folder, Opt<Text> extensions,
                                      Opt<int> placement) {
    int number = sheet_or_active(app(), sheet);
    Text dir = folder.given ? folder.value : run_directory() + "\\";
    // Its last character, not a GBK trail byte that happens to be 0x5C.
    if (folder.given && find_text_reverse(dir, "\\") != text_length(dir)) dir += "\\";
    Text list = extensions.value_or(kPictureExtensions);
    int placed_as = placement.value_or(xlMove);

    // Every file is listed and its whole extension looked up in the list.
    FileListing listing;
    Text name = listing.find_file_next(dir + "*.*");
    ComObject cells = default_sheet(app(), number).get("Range", {range});
    if (!com_last_error_text().empty()) return;
    int count = 0;
    for (; !name.empty(); name = listing.find_file_next("")) {
        int dot = find_text_reverse(name, ".");
        if (dot <= 0) continue;
        Text ext = text_right(name, text_length(name) - dot);
        if (!listed_extension(list, ext)) continue;
        Text base = text_left(name, dot - 1);
        ++count;
        int left = to_int(cells.get("item", {count}).get_number("Left") + 1);
        int top = to_int(cells.get("item", {count}).get_number("Top") + 2);
        int w = to_int(cells.get("item", {count}).get_number("Width") * 0.99);
        int h = to_int(cells.get("item", {count}).get_number("Height") * 0.96);
        ComObject picture =
            default_sheet(app(), number).get("Shapes").call("AddPicture", {dir + name, false, true, left, top, w, h});
        picture.put("Name", {base});
        picture.put("Placement", {placed_as});
        cells.get("item", {count}).put("Value", {picture.get_text("Name")});
        if (cells.get_int("Count") == count) break;
    }
}

void ExcelApp::place_named_pictures(Opt<int> sheet, const Text& names_range, const Text& target_range) {
    ComObject shapes = worksheet(app(), sheet).get("Shapes");
    ComObject names = sheet_or_active_sheet(app(), sheet).get("Range", {names_range});
    ComObject targets = sheet_or_active_sheet(app(), sheet).get("Range", {target_range});
    int n = names.get_int("Count");
    for (int i = 1; i <= n; ++i) {
        Text v = names.get("Item", {i}).get_text("Value");
        if (!v.empty() && !remove_all_spaces(v).empty()) {
            ComObject target = targets.get("Item", {i});
            int top = to_int(target.get_number("Top") + 2);
            int left = to_int(target.get_number("Left") + 1);
            int h = to_int(target.get_number("Height"));
            int w = to_int(target.get_number("Width"));
            // A name that is no picture's leaves both cells as they are.
            ComObject picture = shapes.get("Item", {v});
            if (!picture.empty()) {
                picture.put("LockAspectRatio", {false});
                picture.put("Top", {top});
                picture.put("Left", {left});
                picture.put("height", {h * 0.96});
                picture.put("width", {w * 0.99});
                names.get("Item", {i}).call("ClearContents");
                target.put("Value", {picture.get_text("Name")});
            }
        }
        if (targets.get_int("Count") == i) break;
    }
}

void ExcelApp::list_pictures_in_column(Opt<int> sheet, int picture_column, int target_column) {
    ComObject cells = sheet_or_active_sheet(app(), sheet).get("cells");
    ComObject shapes = worksheet(app(), sheet).get("Shapes");
    int n = shapes.get_int("Count");
    // Shapes come in z-order, not by column: every one is looked at.
    for (int i = 1; i <= n; ++i) {
        if (shapes.get("Item", {i}).get_int("Type") != msoPicture) continue;
        Text name = shapes.get("Item", {i}).get_text("Name");
        int row = shapes.get("Item", {i}).get("TopLeftCell").get_int("Row");
        int col = shapes.get("Item", {i}).get("TopLeftCell").get_int("Column");
        if (col != picture_column) continue;
        cells.get("item", {row, target_column}).put("Value", {name});
    }
}

void ExcelApp::fit_pictures_in_range(Opt<int> sheet, const Text& range) {
    int n = worksheet(app(), sheet).get("Shapes").get_int("Count");
    for (int i = n; i >= 1; --i) {
        ComObject corner = worksheet(app(), sheet).get("Shapes").get("Item", {i}).get("TopLeftCell");
        ComObject area = worksheet(app(), sheet).get("Range", {range});
        int r = app().get("Application").call("Intersect", {corner, area}).get_int("Row");
        int c = app().get("Application").call("Intersect", {corner, area}).get_int("Column");
        corner.release();
        area.release();
        if (r <= 0 && c <= 0) continue;
        Text address = address_of(worksheet(app(), sheet).get("Shapes").get("Item", {i}).get("TopLeftCell"));
        // The cell on the shapes' own sheet, which need not be the active one.
        ComObject cell = worksheet(app(), sheet).get("Range", {address});
        Place place = place_in(cell);
        int w = to_int(cell.get_number("Width"));
        int h = to_int(cell.get_number("Height"));
        cell.release();
        auto shape = [&] { return worksheet(app(), sheet).get("Shapes").get("Item", {i}); };
        shape().put("LockAspectRatio", {false});
        shape().put("height", {h * 0.96});
        shape().put("width", {w * 0.99});
        shape().put("Left", {place.left});
        shape().put("Top", {place.top});
    }
}

void ExcelApp::fit_pictures_named_in_range(Opt<int> sheet, const Text& range) {
    ComObject shapes = worksheet(app(), sheet).get("Shapes");
    ComObject cells = worksheet(app(), sheet).get("Range", {range});
    int n = cells.get_int("Count");
    for (int i = 1; i <= n; ++i) {
        Text v = cells.get("Item", {i}).get_text("Value");
        if (v.empty()) continue;
        int top = to_int(cells.get("Item", {i}).get_number("Top") + 2);
        int left = to_int(cells.get("Item", {i}).get_number("Left") + 1);
        int h = to_int(cells.get("Item", {i}).get_number("Height"));
        int w = to_int(cells.get("Item", {i}).get_number("Width"));
        shapes.get("Item", {v}).put("Top", {top});
        shapes.get("Item", {v}).put("Left", {left});
        shapes.get("Item", {v}).put("height", {h * 0.96});
        shapes.get("Item", {v}).put("width", {w * 0.99});
    }
}

}  // namespace excel
