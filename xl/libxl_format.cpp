// Format operations.
#include "xl/libxl_exports.h"
#include "xl/libxl_wrapper.h"

namespace xl {

XlHandle LibXlWrapper::format_font(XlHandle format) { return libxl::xlFormatFontA(format); }

bool LibXlWrapper::format_set_font(XlHandle format, XlHandle font) { return libxl::xlFormatSetFontA(format, font); }

int LibXlWrapper::format_num_format(XlHandle format) { return libxl::xlFormatNumFormatA(format); }

void LibXlWrapper::format_set_num_format(XlHandle format, int num_format) {
    libxl::xlFormatSetNumFormatA(format, num_format);
}

XlHandle LibXlWrapper::set_alignment(XlHandle format, Opt<int> horizontal, Opt<int> vertical, Opt<int> indent,
                                     Opt<int> rotation, Opt<bool> wrap, Opt<bool> shrink_to_fit) {
    if (horizontal.given) format_set_align_h(format, horizontal.value);
    if (vertical.given) format_set_align_v(format, vertical.value);
    if (indent.given) format_set_indent(format, indent.value);
    if (rotation.given) format_set_rotation(format, rotation.value);
    if (wrap.given) format_set_wrap(format, wrap.value);
    if (shrink_to_fit.given) format_set_shrink_to_fit(format, shrink_to_fit.value);
    return format;
}

int LibXlWrapper::format_align_h(XlHandle format) { return libxl::xlFormatAlignHA(format); }

void LibXlWrapper::format_set_align_h(XlHandle format, int alignment) { libxl::xlFormatSetAlignHA(format, alignment); }

int LibXlWrapper::format_align_v(XlHandle format) { return libxl::xlFormatAlignVA(format); }

void LibXlWrapper::format_set_align_v(XlHandle format, int alignment) { libxl::xlFormatSetAlignVA(format, alignment); }

bool LibXlWrapper::format_wrap(XlHandle format) { return libxl::xlFormatWrapA(format); }

void LibXlWrapper::format_set_wrap(XlHandle format, bool wrap) { libxl::xlFormatSetWrapA(format, wrap); }

int LibXlWrapper::format_rotation(XlHandle format) { return libxl::xlFormatRotationA(format); }

bool LibXlWrapper::format_set_rotation(XlHandle format, int rotation) {
    return libxl::xlFormatSetRotationA(format, rotation);
}

int LibXlWrapper::format_indent(XlHandle format) { return libxl::xlFormatIndentA(format); }

void LibXlWrapper::format_set_indent(XlHandle format, int indent) { libxl::xlFormatSetIndentA(format, indent); }

bool LibXlWrapper::format_shrink_to_fit(XlHandle format) { return libxl::xlFormatShrinkToFitA(format); }

void LibXlWrapper::format_set_shrink_to_fit(XlHandle format, Opt<bool> shrink) {
    libxl::xlFormatSetShrinkToFitA(format, shrink.value);
}

void LibXlWrapper::format_set_border(XlHandle format, Opt<int> style) {
    libxl::xlFormatSetBorderA(format, style.value_or(1));
}

XlHandle LibXlWrapper::set_borders(XlHandle format, Opt<int> style, Opt<int> colour, Opt<int> top_style,
                                   Opt<int> top_colour, Opt<int> bottom_style, Opt<int> bottom_colour,
                                   Opt<int> left_style, Opt<int> left_colour, Opt<int> right_style,
                                   Opt<int> right_colour, Opt<int> diagonal, Opt<int> diagonal_style,
                                   Opt<int> diagonal_colour) {
    // Only a given style touches every side: setting a colour alone must not
    // clear the borders.
    if (style.given) format_set_border(format, style.value);
    if (colour.given) format_set_border_color(format, colour.value);
    if (top_style.given) format_set_border_top(format, top_style.value);
    if (top_colour.given) format_set_border_top_color(format, top_colour.value);
    if (bottom_style.given) format_set_border_bottom(format, bottom_style.value);
    if (bottom_colour.given) format_set_border_bottom_color(format, bottom_colour.value);
    if (left_style.given) format_set_border_left(format, left_style.value);
    if (left_colour.given) format_set_border_left_color(format, left_colour.value);
    if (right_style.given) format_set_border_right(format, right_style.value);
    if (right_colour.given) format_set_border_right_color(format, right_colour.value);
    if (diagonal.given) format_set_border_diagonal(format, diagonal.value);
    if (diagonal_style.given) format_set_border_diagonal_style(format, diagonal_style.value);
    if (diagonal_colour.given) format_set_border_diagonal_color(format, diagonal_colour.value);
    return format;
}

void LibXlWrapper::format_set_border_color(XlHandle format, int colour) {
    libxl::xlFormatSetBorderColorA(format, colour);
}

int LibXlWrapper::format_border_left(XlHandle format) { return libxl::xlFormatBorderLeftA(format); }

void LibXlWrapper::format_set_border_left(XlHandle format, Opt<int> style) {
    libxl::xlFormatSetBorderLeftA(format, style.value_or(1));
}

int LibXlWrapper::format_border_right(XlHandle format) { return libxl::xlFormatBorderRightA(format); }

void LibXlWrapper::format_set_border_right(XlHandle format, Opt<int> style) {
    libxl::xlFormatSetBorderRightA(format, style.value_or(1));
}

int LibXlWrapper::format_border_top(XlHandle format) { return libxl::xlFormatBorderTopA(format); }

void LibXlWrapper::format_set_border_top(XlHandle format, Opt<int> style) {
    libxl::xlFormatSetBorderTopA(format, style.value_or(1));
}

int LibXlWrapper::format_border_bottom(XlHandle format) { return libxl::xlFormatBorderBottomA(format); }

void LibXlWrapper::format_set_border_bottom(XlHandle format, Opt<int> style) {
    libxl::xlFormatSetBorderBottomA(format, style.value_or(1));
}

int LibXlWrapper::format_border_left_color(XlHandle format) { return libxl::xlFormatBorderLeftColorA(format); }

void LibXlWrapper::format_set_border_left_color(XlHandle format, int colour) {
    libxl::xlFormatSetBorderLeftColorA(format, colour);
}

int LibXlWrapper::format_border_right_color(XlHandle format) { return libxl::xlFormatBorderRightColorA(format); }

void LibXlWrapper::format_set_border_right_color(XlHandle format, int colour) {
    libxl::xlFormatSetBorderRightColorA(format, colour);
}

int LibXlWrapper::format_border_top_color(XlHandle format) { return libxl::xlFormatBorderTopColorA(format); }

void LibXlWrapper::format_set_border_top_color(XlHandle format, int colour) {
    libxl::xlFormatSetBorderTopColorA(format, colour);
}

int LibXlWrapper::format_border_bottom_color(XlHandle format) { return libxl::xlFormatBorderBottomColorA(format); }

void LibXlWrapper::format_set_border_bottom_color(XlHandle format, int colour) {
    libxl::xlFormatSetBorderBottomColorA(format, colour);
}

int LibXlWrapper::format_border_diagonal(XlHandle format) { return libxl::xlFormatBorderDiagonalA(format); }

void LibXlWrapper::format_set_border_diagonal(XlHandle format, int diagonal) {
    libxl::xlFormatSetBorderDiagonalA(format, diagonal);
}

int LibXlWrapper::format_border_diagonal_style(XlHandle format) { return libxl::xlFormatBorderDiagonalStyleA(format); }

void LibXlWrapper::format_set_border_diagonal_style(XlHandle format, int style) {
    libxl::xlFormatSetBorderDiagonalStyleA(format, style);
}

int LibXlWrapper::format_border_diagonal_color(XlHandle format) { return libxl::xlFormatBorderDiagonalColorA(format); }

void LibXlWrapper::format_set_border_diagonal_color(XlHandle format, int colour) {
    libxl::xlFormatSetBorderDiagonalColorA(format, colour);
}

int LibXlWrapper::format_fill_pattern(XlHandle format) { return libxl::xlFormatFillPatternA(format); }

void LibXlWrapper::format_set_fill_pattern(XlHandle format, int pattern) {
    libxl::xlFormatSetFillPatternA(format, pattern);
}

XlHandle LibXlWrapper::set_fill(XlHandle format, Opt<int> pattern, Opt<int> foreground_colour,
                                Opt<int> background_colour, Opt<bool> locked, Opt<bool> hidden) {
    if (pattern.given) format_set_fill_pattern(format, pattern.value);
    if (foreground_colour.given) format_set_pattern_foreground_color(format, foreground_colour.value);
    if (background_colour.given) format_set_pattern_background_color(format, background_colour.value);
    if (locked.given) format_set_locked(format, locked.value);
    if (hidden.given) format_set_hidden(format, hidden.value);
    return format;
}

int LibXlWrapper::format_pattern_foreground_color(XlHandle format) {
    return libxl::xlFormatPatternForegroundColorA(format);
}

void LibXlWrapper::format_set_pattern_foreground_color(XlHandle format, int colour) {
    libxl::xlFormatSetPatternForegroundColorA(format, colour);
}

int LibXlWrapper::format_pattern_background_color(XlHandle format) {
    return libxl::xlFormatPatternBackgroundColorA(format);
}

void LibXlWrapper::format_set_pattern_background_color(XlHandle format, int colour) {
    libxl::xlFormatSetPatternBackgroundColorA(format, colour);
}

bool LibXlWrapper::format_locked(XlHandle format) { return libxl::xlFormatLockedA(format); }

void LibXlWrapper::format_set_locked(XlHandle format, bool locked) { libxl::xlFormatSetLockedA(format, locked); }

bool LibXlWrapper::format_hidden(XlHandle format) { return libxl::xlFormatHiddenA(format); }

void LibXlWrapper::format_set_hidden(XlHandle format, bool hidden) { libxl::xlFormatSetHiddenA(format, hidden); }

}  // namespace xl
