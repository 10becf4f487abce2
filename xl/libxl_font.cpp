// Font operations.
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

int LibXlWrapper::font_size(XlHandle font) { return libxl::xlFontSizeA(font); }

void LibXlWrapper::font_set_size(XlHandle font, int size) { libxl::xlFontSetSizeA(font, size); }

bool LibXlWrapper::font_italic(XlHandle font) { return libxl::xlFontItalicA(font); }

void LibXlWrapper::font_set_italic(XlHandle font, bool italic) { libxl::xlFontSetItalicA(font, italic); }

bool LibXlWrapper::font_strike_out(XlHandle font) { return libxl::xlFontStrikeOutA(font); }

void LibXlWrapper::font_set_strike_out(XlHandle font, bool strike_out) { libxl::xlFontSetStrikeOutA(font, strike_out); }

int LibXlWrapper::font_color(XlHandle font) { return libxl::xlFontColorA(font); }

void LibXlWrapper::font_set_color(XlHandle font, int colour) { libxl::xlFontSetColorA(font, colour); }

bool LibXlWrapper::font_bold(XlHandle font) { return libxl::xlFontBoldA(font); }

void LibXlWrapper::font_set_bold(XlHandle font, bool bold) { libxl::xlFontSetBoldA(font, bold); }

int LibXlWrapper::font_script(XlHandle font) { return libxl::xlFontScriptA(font); }

void LibXlWrapper::font_set_script(XlHandle font, int script) { libxl::xlFontSetScriptA(font, script); }

int LibXlWrapper::font_underline(XlHandle font) { return libxl::xlFontUnderlineA(font); }

void LibXlWrapper::font_set_underline(XlHandle font, int underline) { libxl::xlFontSetUnderlineA(font, underline); }

Text LibXlWrapper::font_name(XlHandle font) { return libxl::xlFontNameA(font); }

void LibXlWrapper::font_set_name(XlHandle font, const Text& name) { libxl::xlFontSetNameA(font, name.c_str()); }

XlHandle LibXlWrapper::set_font(XlHandle font, Opt<Text> name, Opt<int> size, Opt<int> colour, Opt<bool> bold,
                                Opt<bool> italic, Opt<int> underline, Opt<bool> strike_out, Opt<int> script) {
    if (name.given) font_set_name(font, name.value);
    if (size.given) font_set_size(font, size.value);
    if (colour.given) font_set_color(font, colour.value);
    if (bold.given) font_set_bold(font, bold.value);
    if (italic.given) font_set_italic(font, italic.value);
    if (underline.given) font_set_underline(font, underline.value);
    if (strike_out.given) font_set_strike_out(font, strike_out.value);
    if (script.given) font_set_script(font, script.value);
    return font;
}

}  // namespace xl
