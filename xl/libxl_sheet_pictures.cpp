// Sheet picture operations.
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

int LibXlWrapper::sheet_picture_size(XlHandle sheet) { return libxl::xlSheetPictureSizeA(sheet); }

int LibXlWrapper::sheet_get_picture(XlHandle sheet, int index, int& top_row, int& left_column, int& bottom_row,
                                    int& right_column, int& width, int& height, int& offset_x, int& offset_y) {
    return libxl::xlSheetGetPictureA(sheet, index, &top_row, &left_column, &bottom_row, &right_column, &width, &height,
                                     &offset_x, &offset_y);
}

void LibXlWrapper::sheet_set_picture(XlHandle sheet, int row, int column, int picture_id, double scale, int offset_x,
                                     int offset_y, int position) {
    libxl::xlSheetSetPictureA(sheet, row, column, picture_id, scale, offset_x, offset_y, position);
}

void LibXlWrapper::sheet_set_picture2(XlHandle sheet, int row, int column, int picture_id, int width, int height,
                                      int offset_x, int offset_y, int position) {
    libxl::xlSheetSetPicture2A(sheet, row, column, picture_id, width, height, offset_x, offset_y, position);
}

}  // namespace xl
