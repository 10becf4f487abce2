/*
 * Checks that the LibXlWrapper format operations reach the matching fake export with their
 * arguments and convert results by kind. It then covers the composites set_alignment, set_borders
 * and set_fill. Each composite takes optional values and skips the setters for values left empty,
 * but still calls those given as 0 or false. Handle, number and colour results pass through, while
 * flag-style getters and setters give true only for a returned 1.
 */
#include "tests/xl/wrapper_journal.h"

using namespace xl;
using namespace wrapper_journal;

namespace {

// The journal prints these handles as 11 and 13, so xlFormatSetFontA(11,13) shows the format sent
// first and the font second.
const XlHandle kFormat = fake::handle(11);
const XlHandle kFont = fake::handle(13);

using FormatTest = WrapperJournalTest;

// Every operation is a thin call on one export. Getters send only the format handle, and setters
// send the handle followed by the value, with true and false journalled as 1 and 0. The numbers
// chosen, such as 164, 90 and 21 to 27, are distinct, so a setter wired to the wrong export or
// argument would show in the journal.
TEST_F(FormatTest, OperationsPassTheirArgumentsToTheirExport) {
    // Setters called without their value use a default: set_shrink_to_fit sends 0, while
    // set_border and each per-side border setter send 1. The paired entries check that an explicit
    // 0 is still sent as 0 rather than replaced by that default.
    ExpectJournals(
        wrapper,
        {
            {[](LibXlWrapper& w) { w.format_font(kFormat); }, "xlFormatFontA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_font(kFormat, kFont); }, "xlFormatSetFontA(11,13)\n"},
            {[](LibXlWrapper& w) { w.format_num_format(kFormat); }, "xlFormatNumFormatA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_num_format(kFormat, 164); }, "xlFormatSetNumFormatA(11,164)\n"},
            {[](LibXlWrapper& w) { w.format_align_h(kFormat); }, "xlFormatAlignHA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_align_h(kFormat, 3); }, "xlFormatSetAlignHA(11,3)\n"},
            {[](LibXlWrapper& w) { w.format_align_v(kFormat); }, "xlFormatAlignVA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_align_v(kFormat, 2); }, "xlFormatSetAlignVA(11,2)\n"},
            {[](LibXlWrapper& w) { w.format_wrap(kFormat); }, "xlFormatWrapA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_wrap(kFormat, true); }, "xlFormatSetWrapA(11,1)\n"},
            {[](LibXlWrapper& w) { w.format_set_wrap(kFormat, false); }, "xlFormatSetWrapA(11,0)\n"},
            {[](LibXlWrapper& w) { w.format_rotation(kFormat); }, "xlFormatRotationA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_rotation(kFormat, 90); }, "xlFormatSetRotationA(11,90)\n"},
            {[](LibXlWrapper& w) { w.format_indent(kFormat); }, "xlFormatIndentA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_indent(kFormat, 4); }, "xlFormatSetIndentA(11,4)\n"},
            {[](LibXlWrapper& w) { w.format_shrink_to_fit(kFormat); }, "xlFormatShrinkToFitA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_shrink_to_fit(kFormat, true); }, "xlFormatSetShrinkToFitA(11,1)\n"},
            {[](LibXlWrapper& w) { w.format_set_shrink_to_fit(kFormat); }, "xlFormatSetShrinkToFitA(11,0)\n"},
            {[](LibXlWrapper& w) { w.format_set_border(kFormat, 5); }, "xlFormatSetBorderA(11,5)\n"},
            {[](LibXlWrapper& w) { w.format_set_border(kFormat, 0); }, "xlFormatSetBorderA(11,0)\n"},
            {[](LibXlWrapper& w) { w.format_set_border(kFormat); }, "xlFormatSetBorderA(11,1)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_color(kFormat, 10); }, "xlFormatSetBorderColorA(11,10)\n"},
            {[](LibXlWrapper& w) { w.format_border_left(kFormat); }, "xlFormatBorderLeftA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_left(kFormat, 6); }, "xlFormatSetBorderLeftA(11,6)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_left(kFormat, 0); }, "xlFormatSetBorderLeftA(11,0)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_left(kFormat); }, "xlFormatSetBorderLeftA(11,1)\n"},
            {[](LibXlWrapper& w) { w.format_border_right(kFormat); }, "xlFormatBorderRightA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_right(kFormat, 7); }, "xlFormatSetBorderRightA(11,7)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_right(kFormat, 0); }, "xlFormatSetBorderRightA(11,0)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_right(kFormat); }, "xlFormatSetBorderRightA(11,1)\n"},
            {[](LibXlWrapper& w) { w.format_border_top(kFormat); }, "xlFormatBorderTopA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_top(kFormat, 8); }, "xlFormatSetBorderTopA(11,8)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_top(kFormat, 0); }, "xlFormatSetBorderTopA(11,0)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_top(kFormat); }, "xlFormatSetBorderTopA(11,1)\n"},
            {[](LibXlWrapper& w) { w.format_border_bottom(kFormat); }, "xlFormatBorderBottomA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_bottom(kFormat, 9); }, "xlFormatSetBorderBottomA(11,9)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_bottom(kFormat, 0); }, "xlFormatSetBorderBottomA(11,0)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_bottom(kFormat); }, "xlFormatSetBorderBottomA(11,1)\n"},
            {[](LibXlWrapper& w) { w.format_border_left_color(kFormat); }, "xlFormatBorderLeftColorA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_left_color(kFormat, 21); },
             "xlFormatSetBorderLeftColorA(11,21)\n"},
            {[](LibXlWrapper& w) { w.format_border_right_color(kFormat); }, "xlFormatBorderRightColorA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_right_color(kFormat, 22); },
             "xlFormatSetBorderRightColorA(11,22)\n"},
            {[](LibXlWrapper& w) { w.format_border_top_color(kFormat); }, "xlFormatBorderTopColorA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_top_color(kFormat, 23); },
             "xlFormatSetBorderTopColorA(11,23)\n"},
            {[](LibXlWrapper& w) { w.format_border_bottom_color(kFormat); }, "xlFormatBorderBottomColorA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_bottom_color(kFormat, 24); },
             "xlFormatSetBorderBottomColorA(11,24)\n"},
            {[](LibXlWrapper& w) { w.format_border_diagonal(kFormat); }, "xlFormatBorderDiagonalA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_diagonal(kFormat, 3); }, "xlFormatSetBorderDiagonalA(11,3)\n"},
            {[](LibXlWrapper& w) { w.format_border_diagonal_style(kFormat); }, "xlFormatBorderDiagonalStyleA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_diagonal_style(kFormat, 12); },
             "xlFormatSetBorderDiagonalStyleA(11,12)\n"},
            {[](LibXlWrapper& w) { w.format_border_diagonal_color(kFormat); }, "xlFormatBorderDiagonalColorA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_border_diagonal_color(kFormat, 25); },
             "xlFormatSetBorderDiagonalColorA(11,25)\n"},
            {[](LibXlWrapper& w) { w.format_fill_pattern(kFormat); }, "xlFormatFillPatternA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_fill_pattern(kFormat, 17); }, "xlFormatSetFillPatternA(11,17)\n"},
            {[](LibXlWrapper& w) { w.format_pattern_foreground_color(kFormat); },
             "xlFormatPatternForegroundColorA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_pattern_foreground_color(kFormat, 26); },
             "xlFormatSetPatternForegroundColorA(11,26)\n"},
            {[](LibXlWrapper& w) { w.format_pattern_background_color(kFormat); },
             "xlFormatPatternBackgroundColorA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_pattern_background_color(kFormat, 27); },
             "xlFormatSetPatternBackgroundColorA(11,27)\n"},
            {[](LibXlWrapper& w) { w.format_locked(kFormat); }, "xlFormatLockedA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_locked(kFormat, true); }, "xlFormatSetLockedA(11,1)\n"},
            {[](LibXlWrapper& w) { w.format_set_locked(kFormat, false); }, "xlFormatSetLockedA(11,0)\n"},
            {[](LibXlWrapper& w) { w.format_hidden(kFormat); }, "xlFormatHiddenA(11)\n"},
            {[](LibXlWrapper& w) { w.format_set_hidden(kFormat, true); }, "xlFormatSetHiddenA(11,1)\n"},
            {[](LibXlWrapper& w) { w.format_set_hidden(kFormat, false); }, "xlFormatSetHiddenA(11,0)\n"},
        });
}

// Getters whose result is a handle, a number or a colour return what the export gives back. Flag
// getters and boolean setters map only a returned 1 to true.
TEST_F(FormatTest, ResultsComeBackByTheirKind) {
    // format_font returns a handle, compared through Number. set_font and set_rotation give false
    // for 2 and -1, and wrap, shrink-to-fit, locked and hidden treat a returned 2 as false. A
    // rotation of 255 and the negative background colour -37 both pass through unchanged.
    ExpectResults(
        wrapper,
        {
            {"xlFormatFontA", "4660", [](LibXlWrapper& w) { return Number(w.format_font(kFormat)); }, 4660},
            {"xlFormatSetFontA", "1", [](LibXlWrapper& w) { return w.format_set_font(kFormat, kFont); }, 1},
            {"xlFormatSetFontA", "2", [](LibXlWrapper& w) { return w.format_set_font(kFormat, kFont); }, 0},
            {"xlFormatNumFormatA", "164", [](LibXlWrapper& w) { return w.format_num_format(kFormat); }, 164},
            {"xlFormatAlignHA", "2", [](LibXlWrapper& w) { return w.format_align_h(kFormat); }, 2},
            {"xlFormatAlignVA", "3", [](LibXlWrapper& w) { return w.format_align_v(kFormat); }, 3},
            {"xlFormatWrapA", "1", [](LibXlWrapper& w) { return w.format_wrap(kFormat); }, 1},
            {"xlFormatWrapA", "2", [](LibXlWrapper& w) { return w.format_wrap(kFormat); }, 0},
            {"xlFormatRotationA", "255", [](LibXlWrapper& w) { return w.format_rotation(kFormat); }, 255},
            {"xlFormatSetRotationA", "1", [](LibXlWrapper& w) { return w.format_set_rotation(kFormat, 45); }, 1},
            {"xlFormatSetRotationA", "-1", [](LibXlWrapper& w) { return w.format_set_rotation(kFormat, 45); }, 0},
            {"xlFormatIndentA", "15", [](LibXlWrapper& w) { return w.format_indent(kFormat); }, 15},
            {"xlFormatShrinkToFitA", "1", [](LibXlWrapper& w) { return w.format_shrink_to_fit(kFormat); }, 1},
            {"xlFormatShrinkToFitA", "2", [](LibXlWrapper& w) { return w.format_shrink_to_fit(kFormat); }, 0},
            {"xlFormatBorderLeftA", "2", [](LibXlWrapper& w) { return w.format_border_left(kFormat); }, 2},
            {"xlFormatBorderRightA", "3", [](LibXlWrapper& w) { return w.format_border_right(kFormat); }, 3},
            {"xlFormatBorderTopA", "4", [](LibXlWrapper& w) { return w.format_border_top(kFormat); }, 4},
            {"xlFormatBorderBottomA", "5", [](LibXlWrapper& w) { return w.format_border_bottom(kFormat); }, 5},
            {"xlFormatBorderLeftColorA", "31", [](LibXlWrapper& w) { return w.format_border_left_color(kFormat); }, 31},
            {"xlFormatBorderRightColorA", "32", [](LibXlWrapper& w) { return w.format_border_right_color(kFormat); },
             32},
            {"xlFormatBorderTopColorA", "33", [](LibXlWrapper& w) { return w.format_border_top_color(kFormat); }, 33},
            {"xlFormatBorderBottomColorA", "34", [](LibXlWrapper& w) { return w.format_border_bottom_color(kFormat); },
             34},
            {"xlFormatBorderDiagonalA", "3", [](LibXlWrapper& w) { return w.format_border_diagonal(kFormat); }, 3},
            {"xlFormatBorderDiagonalStyleA", "13",
             [](LibXlWrapper& w) { return w.format_border_diagonal_style(kFormat); }, 13},
            {"xlFormatBorderDiagonalColorA", "35",
             [](LibXlWrapper& w) { return w.format_border_diagonal_color(kFormat); }, 35},
            {"xlFormatFillPatternA", "18", [](LibXlWrapper& w) { return w.format_fill_pattern(kFormat); }, 18},
            {"xlFormatPatternForegroundColorA", "36",
             [](LibXlWrapper& w) { return w.format_pattern_foreground_color(kFormat); }, 36},
            {"xlFormatPatternBackgroundColorA", "-37",
             [](LibXlWrapper& w) { return w.format_pattern_background_color(kFormat); }, -37},
            {"xlFormatLockedA", "1", [](LibXlWrapper& w) { return w.format_locked(kFormat); }, 1},
            {"xlFormatLockedA", "2", [](LibXlWrapper& w) { return w.format_locked(kFormat); }, 0},
            {"xlFormatHiddenA", "1", [](LibXlWrapper& w) { return w.format_hidden(kFormat); }, 1},
            {"xlFormatHiddenA", "2", [](LibXlWrapper& w) { return w.format_hidden(kFormat); }, 0},
        });
}

// The composites call the setters of the arguments given, in a fixed order,
// and give back the format whatever the setters returned.
TEST_F(FormatTest, CompositesSetWhatIsGivenInOrder) {
    // The journals fix how parameters map to setters. set_alignment takes horizontal, vertical,
    // indent, rotation, wrap and shrink-to-fit. set_borders takes the all-sides style and colour,
    // then style and colour pairs for top, bottom, left and right, then diagonal, diagonal style
    // and diagonal colour. set_fill takes pattern, foreground, background, locked and hidden.
    // Calls run in parameter order, so in the (2, ..., 5) entry xlFormatSetBorderA(11,2) comes
    // before xlFormatSetBorderLeftA(11,5). A bare call journals nothing, so each composite leaves
    // every property alone unless given.
    ExpectJournals(
        wrapper,
        {
            {[](LibXlWrapper& w) { w.set_alignment(kFormat); }, ""},
            {[](LibXlWrapper& w) { w.set_alignment(kFormat, 3, 2, 4, 90, true, true); },
             "xlFormatSetAlignHA(11,3)\n"
             "xlFormatSetAlignVA(11,2)\n"
             "xlFormatSetIndentA(11,4)\n"
             "xlFormatSetRotationA(11,90)\n"
             "xlFormatSetWrapA(11,1)\n"
             "xlFormatSetShrinkToFitA(11,1)\n"},
            // Given as 0 or false still sets.
            {[](LibXlWrapper& w) { w.set_alignment(kFormat, 0, {}, 0, {}, false, false); },
             "xlFormatSetAlignHA(11,0)\n"
             "xlFormatSetIndentA(11,0)\n"
             "xlFormatSetWrapA(11,0)\n"
             "xlFormatSetShrinkToFitA(11,0)\n"},
            {[](LibXlWrapper& w) { w.set_alignment(kFormat, {}, 1, {}, 180); },
             "xlFormatSetAlignVA(11,1)\n"
             "xlFormatSetRotationA(11,180)\n"},

            {[](LibXlWrapper& w) { w.set_borders(kFormat); }, ""},
            // A colour alone leaves the styles of the sides alone.
            {[](LibXlWrapper& w) { w.set_borders(kFormat, {}, 10); }, "xlFormatSetBorderColorA(11,10)\n"},
            {[](LibXlWrapper& w) { w.set_borders(kFormat, 0); }, "xlFormatSetBorderA(11,0)\n"},
            {[](LibXlWrapper& w) { w.set_borders(kFormat, 2, {}, {}, {}, {}, {}, 5); },
             "xlFormatSetBorderA(11,2)\n"
             "xlFormatSetBorderLeftA(11,5)\n"},
            {[](LibXlWrapper& w) { w.set_borders(kFormat, 2, 10, 3, 21, 4, 22, 5, 23, 6, 24, 7, 8, 25); },
             "xlFormatSetBorderA(11,2)\n"
             "xlFormatSetBorderColorA(11,10)\n"
             "xlFormatSetBorderTopA(11,3)\n"
             "xlFormatSetBorderTopColorA(11,21)\n"
             "xlFormatSetBorderBottomA(11,4)\n"
             "xlFormatSetBorderBottomColorA(11,22)\n"
             "xlFormatSetBorderLeftA(11,5)\n"
             "xlFormatSetBorderLeftColorA(11,23)\n"
             "xlFormatSetBorderRightA(11,6)\n"
             "xlFormatSetBorderRightColorA(11,24)\n"
             "xlFormatSetBorderDiagonalA(11,7)\n"
             "xlFormatSetBorderDiagonalStyleA(11,8)\n"
             "xlFormatSetBorderDiagonalColorA(11,25)\n"},
            // A side style given as 0 is 0, not the setters' own default 1.
            {[](LibXlWrapper& w) { w.set_borders(kFormat, {}, {}, 0, {}, 0, {}, 0, {}, 0); },
             "xlFormatSetBorderTopA(11,0)\n"
             "xlFormatSetBorderBottomA(11,0)\n"
             "xlFormatSetBorderLeftA(11,0)\n"
             "xlFormatSetBorderRightA(11,0)\n"},
            {[](LibXlWrapper& w) { w.set_borders(kFormat, {}, {}, {}, {}, {}, 26, {}, {}, {}, {}, 0, {}, 27); },
             "xlFormatSetBorderBottomColorA(11,26)\n"
             "xlFormatSetBorderDiagonalA(11,0)\n"
             "xlFormatSetBorderDiagonalColorA(11,27)\n"},

            {[](LibXlWrapper& w) { w.set_fill(kFormat); }, ""},
            {[](LibXlWrapper& w) { w.set_fill(kFormat, 17, 26, 27, true, true); },
             "xlFormatSetFillPatternA(11,17)\n"
             "xlFormatSetPatternForegroundColorA(11,26)\n"
             "xlFormatSetPatternBackgroundColorA(11,27)\n"
             "xlFormatSetLockedA(11,1)\n"
             "xlFormatSetHiddenA(11,1)\n"},
            {[](LibXlWrapper& w) { w.set_fill(kFormat, 0, {}, 0, false); },
             "xlFormatSetFillPatternA(11,0)\n"
             "xlFormatSetPatternBackgroundColorA(11,0)\n"
             "xlFormatSetLockedA(11,0)\n"},
            {[](LibXlWrapper& w) { w.set_fill(kFormat, {}, 28, {}, {}, false); },
             "xlFormatSetPatternForegroundColorA(11,28)\n"
             "xlFormatSetHiddenA(11,0)\n"},
        });
}

// Each composite returns the handle it received, both when no value is given and when some are.
// Its setters' results are never passed on in its place.
TEST_F(FormatTest, CompositesReturnTheFormatGiven) {
    ASSERT_TRUE(fake::script("xlFormatSetRotationA", "0"));  // a failing setter changes nothing
    EXPECT_EQ(wrapper.set_alignment(kFormat), kFormat);
    // Rotation 300 reaches the rotation setter scripted above to return 0, yet set_alignment still
    // returns kFormat.
    EXPECT_EQ(wrapper.set_alignment(kFormat, {}, {}, {}, 300), kFormat);
    // With no values set_borders calls nothing; with an all-sides style of 1 and colour of 2 it
    // calls two setters, and the handle comes back in both cases.
    EXPECT_EQ(wrapper.set_borders(kFormat), kFormat);
    EXPECT_EQ(wrapper.set_borders(kFormat, 1, 2), kFormat);
    // set_fill with no values and with only a pattern of 1 returns the same format handle.
    EXPECT_EQ(wrapper.set_fill(kFormat), kFormat);
    EXPECT_EQ(wrapper.set_fill(kFormat, 1), kFormat);
}

}  // namespace
