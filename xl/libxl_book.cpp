// Book operations.
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

namespace {

const char* OrNull(const std::optional<Text>& text) { return text ? text->c_str() : nullptr; }

// The library reads count bytes from the block: never past its end.
bool FitsIn(const ByteSet& data, int count) { return count >= 0 && static_cast<size_t>(count) <= data.size(); }

// A byte block the library handed out, copied at once. A null pointer or a
// size below 1 gives an empty block.
ByteSet CopyBlock(const char* block, int size) { return block && size > 0 ? ByteSet(block, size) : ByteSet(); }

}  // namespace

XlHandle LibXlWrapper::create_book() { return libxl::xlCreateBookCA(); }

XlHandle LibXlWrapper::create_xml_book() { return libxl::xlCreateXMLBookCA(); }

bool LibXlWrapper::book_load(XlHandle book, const Text& path) { return libxl::xlBookLoadA(book, path.c_str()); }

bool LibXlWrapper::book_save(XlHandle book, const Text& path) { return libxl::xlBookSaveA(book, path.c_str()); }

bool LibXlWrapper::book_load_using_temp_file(XlHandle book, const Text& path, const std::optional<Text>& temp_file) {
    return libxl::xlBookLoadUsingTempFileA(book, path.c_str(), OrNull(temp_file));
}

bool LibXlWrapper::book_save_using_temp_file(XlHandle book, const Text& path, bool use_temp_file) {
    return libxl::xlBookSaveUsingTempFileA(book, path.c_str(), use_temp_file);
}

bool LibXlWrapper::book_load_partially(XlHandle book, const Text& path, int sheet_index, int first_row, int last_row) {
    return libxl::xlBookLoadPartiallyA(book, path.c_str(), sheet_index, first_row, last_row);
}

bool LibXlWrapper::book_load_partially_using_temp_file(XlHandle book, const Text& path, int sheet_index, int first_row,
                                                       int last_row, const std::optional<Text>& temp_file) {
    return libxl::xlBookLoadPartiallyUsingTempFileA(book, path.c_str(), sheet_index, first_row, last_row,
                                                    OrNull(temp_file));
}

bool LibXlWrapper::book_load_raw(XlHandle book, const ByteSet& data, int size) {
    return FitsIn(data, size) && libxl::xlBookLoadRawA(book, data.data(), size);
}

bool LibXlWrapper::book_load_raw_partially(XlHandle book, const ByteSet& data, int size, int sheet_index, int first_row,
                                           int last_row) {
    return FitsIn(data, size) &&
           libxl::xlBookLoadRawPartiallyA(book, data.data(), size, sheet_index, first_row, last_row);
}

bool LibXlWrapper::book_save_raw(XlHandle book, ByteSet& data, int& size) {
    const char* block = nullptr;
    size = 0;
    bool saved = libxl::xlBookSaveRawA(book, &block, &size);
    data = CopyBlock(block, size);
    return saved;
}

XlHandle LibXlWrapper::book_add_sheet(XlHandle book, const Text& name, XlHandle init_sheet) {
    return libxl::xlBookAddSheetA(book, name.c_str(), init_sheet);
}

XlHandle LibXlWrapper::book_insert_sheet(XlHandle book, int index, const Text& name, XlHandle init_sheet) {
    return libxl::xlBookInsertSheetA(book, index, name.c_str(), init_sheet);
}

XlHandle LibXlWrapper::book_get_sheet(XlHandle book, int index) { return libxl::xlBookGetSheetA(book, index); }

int LibXlWrapper::book_sheet_type(XlHandle book, int index) { return libxl::xlBookSheetTypeA(book, index); }

bool LibXlWrapper::book_del_sheet(XlHandle book, int index) { return libxl::xlBookDelSheetA(book, index); }

int LibXlWrapper::book_sheet_count(XlHandle book) { return libxl::xlBookSheetCountA(book); }

XlHandle LibXlWrapper::book_add_format(XlHandle book, XlHandle init_format) {
    return libxl::xlBookAddFormatA(book, init_format);
}

XlHandle LibXlWrapper::book_add_font(XlHandle book, XlHandle init_font) {
    return libxl::xlBookAddFontA(book, init_font);
}

int LibXlWrapper::book_add_custom_num_format(XlHandle book, const Text& format_text) {
    return libxl::xlBookAddCustomNumFormatA(book, format_text.c_str());
}

Text LibXlWrapper::book_custom_num_format(XlHandle book, int id) { return libxl::xlBookCustomNumFormatA(book, id); }

XlHandle LibXlWrapper::book_format(XlHandle book, int index) { return libxl::xlBookFormatA(book, index); }

int LibXlWrapper::book_format_size(XlHandle book) { return libxl::xlBookFormatSizeA(book); }

XlHandle LibXlWrapper::book_font(XlHandle book, int index) { return libxl::xlBookFontA(book, index); }

int LibXlWrapper::book_font_size(XlHandle book) { return libxl::xlBookFontSizeA(book); }

double LibXlWrapper::book_date_pack(XlHandle book, int year, int month, int day, int hour, int minute, int second,
                                    int millisecond) {
    return libxl::xlBookDatePackA(book, year, month, day, hour, minute, second, millisecond);
}

bool LibXlWrapper::book_date_unpack(XlHandle book, double value, int& year, int& month, int& day, int* hour,
                                    int* minute, int* second, int* millisecond) {
    return libxl::xlBookDateUnpackA(book, value, &year, &month, &day, hour, minute, second, millisecond);
}

int LibXlWrapper::book_color_pack(XlHandle book, int red, int green, int blue) {
    return libxl::xlBookColorPackA(book, red, green, blue);
}

void LibXlWrapper::book_color_unpack(XlHandle book, int color, int& red, int& green, int& blue) {
    libxl::xlBookColorUnpackA(book, color, &red, &green, &blue);
}

int LibXlWrapper::book_active_sheet(XlHandle book) { return libxl::xlBookActiveSheetA(book); }

void LibXlWrapper::book_set_active_sheet(XlHandle book, int index) { libxl::xlBookSetActiveSheetA(book, index); }

int LibXlWrapper::book_picture_size(XlHandle book) { return libxl::xlBookPictureSizeA(book); }

int LibXlWrapper::book_get_picture(XlHandle book, int index, ByteSet& data, int& size) {
    const char* block = nullptr;
    size = 0;
    int type = libxl::xlBookGetPictureA(book, index, &block, &size);
    data = CopyBlock(block, size);
    return type;
}

int LibXlWrapper::book_add_picture(XlHandle book, const Text& path) {
    return libxl::xlBookAddPictureA(book, path.c_str());
}

int LibXlWrapper::book_add_picture2(XlHandle book, const ByteSet& data, int size) {
    return FitsIn(data, size) ? libxl::xlBookAddPicture2A(book, data.data(), size) : -1;
}

Text LibXlWrapper::book_default_font(XlHandle book, int& size) { return libxl::xlBookDefaultFontA(book, &size); }

void LibXlWrapper::book_set_default_font(XlHandle book, const Text& name, int size) {
    libxl::xlBookSetDefaultFontA(book, name.c_str(), size);
}

bool LibXlWrapper::book_ref_r1_c1(XlHandle book) { return libxl::xlBookRefR1C1A(book); }

void LibXlWrapper::book_set_ref_r1_c1(XlHandle book, bool on) { libxl::xlBookSetRefR1C1A(book, on); }

bool LibXlWrapper::book_rgb_mode(XlHandle book) { return libxl::xlBookRgbModeA(book); }

void LibXlWrapper::book_set_rgb_mode(XlHandle book, bool on) { libxl::xlBookSetRgbModeA(book, on); }

int LibXlWrapper::book_version(XlHandle book) { return libxl::xlBookVersionA(book); }

int LibXlWrapper::book_biff_version(XlHandle book) { return libxl::xlBookBiffVersionA(book); }

bool LibXlWrapper::book_is_date1904(XlHandle book) { return libxl::xlBookIsDate1904A(book); }

void LibXlWrapper::book_set_date1904(XlHandle book, bool on) { libxl::xlBookSetDate1904A(book, on); }

bool LibXlWrapper::book_is_template(XlHandle book) { return libxl::xlBookIsTemplateA(book); }

void LibXlWrapper::book_set_template(XlHandle book, bool on) { libxl::xlBookSetTemplateA(book, on); }

bool LibXlWrapper::book_set_locale(XlHandle book, const Text& locale) {
    return libxl::xlBookSetLocaleA(book, locale.c_str());
}

Text LibXlWrapper::book_error_message(XlHandle book) { return libxl::xlBookErrorMessageA(book); }

void LibXlWrapper::book_release(XlHandle book) { libxl::xlBookReleaseA(book); }

int LibXlWrapper::book_add_picture_as_link(XlHandle book, const Text& path, bool insert) {
    return libxl::xlBookAddPictureAsLinkA(book, path.c_str(), insert);
}

int LibXlWrapper::book_move_sheet(XlHandle book, int from_index, int to_index) {
    return libxl::xlBookMoveSheetA(book, from_index, to_index);
}

void LibXlWrapper::no_operation_2() {}

int LibXlWrapper::book_load_without_empty_cells(XlHandle book, const Text& path) {
    return libxl::xlBookLoadWithoutEmptyCellsA(book, path.c_str());
}

void LibXlWrapper::no_operation_3() {}

int LibXlWrapper::book_load_info(XlHandle book, const Text& path) { return libxl::xlBookLoadInfoA(book, path.c_str()); }

Text LibXlWrapper::book_get_sheet_name(XlHandle book, int index) { return libxl::xlBookGetSheetNameA(book, index); }

void LibXlWrapper::no_operation_4() {}

}  // namespace xl
