/*
 * Checks that the LibXlWrapper font operations pass their arguments to the matching fake export
 * and convert results by kind. Size, colour, script and underline values pass through, while
 * italic, strike-out and bold are true only for a returned 1. Font names are copied out before the
 * fake reuses its text. set_font calls only the setters for the arguments actually given, in a
 * fixed order, and returns the font handle.
 */
#include "tests/xl/wrapper_journal.h"

using namespace xl;
using namespace wrapper_journal;

namespace {

// The journal prints this handle as 13, the first value of every journal line below.
const XlHandle kFont = fake::handle(13);

using FontTest = WrapperJournalTest;

TEST_F(FontTest, OperationsPassTheirArgumentsToTheirExport) {
    // Getters send only the handle, and setters send the handle and then the new value. Booleans
    // reach the export as 1 or 0, and the underline value 34 passes through without mapping.
    ExpectJournals(wrapper,
                   {
                       {[](LibXlWrapper& w) { w.font_size(kFont); }, "xlFontSizeA(13)\n"},
                       {[](LibXlWrapper& w) { w.font_set_size(kFont, 14); }, "xlFontSetSizeA(13,14)\n"},
                       {[](LibXlWrapper& w) { w.font_italic(kFont); }, "xlFontItalicA(13)\n"},
                       {[](LibXlWrapper& w) { w.font_set_italic(kFont, true); }, "xlFontSetItalicA(13,1)\n"},
                       {[](LibXlWrapper& w) { w.font_set_italic(kFont, false); }, "xlFontSetItalicA(13,0)\n"},
                       {[](LibXlWrapper& w) { w.font_strike_out(kFont); }, "xlFontStrikeOutA(13)\n"},
                       {[](LibXlWrapper& w) { w.font_set_strike_out(kFont, true); }, "xlFontSetStrikeOutA(13,1)\n"},
                       {[](LibXlWrapper& w) { w.font_set_strike_out(kFont, false); }, "xlFontSetStrikeOutA(13,0)\n"},
                       {[](LibXlWrapper& w) { w.font_color(kFont); }, "xlFontColorA(13)\n"},
                       {[](LibXlWrapper& w) { w.font_set_color(kFont, 10); }, "xlFontSetColorA(13,10)\n"},
                       {[](LibXlWrapper& w) { w.font_bold(kFont); }, "xlFontBoldA(13)\n"},
                       {[](LibXlWrapper& w) { w.font_set_bold(kFont, true); }, "xlFontSetBoldA(13,1)\n"},
                       {[](LibXlWrapper& w) { w.font_set_bold(kFont, false); }, "xlFontSetBoldA(13,0)\n"},
                       {[](LibXlWrapper& w) { w.font_script(kFont); }, "xlFontScriptA(13)\n"},
                       {[](LibXlWrapper& w) { w.font_set_script(kFont, 2); }, "xlFontSetScriptA(13,2)\n"},
                       {[](LibXlWrapper& w) { w.font_underline(kFont); }, "xlFontUnderlineA(13)\n"},
                       {[](LibXlWrapper& w) { w.font_set_underline(kFont, 34); }, "xlFontSetUnderlineA(13,34)\n"},
                       {[](LibXlWrapper& w) { w.font_name(kFont); }, "xlFontNameA(13)\n"},
                       {[](LibXlWrapper& w) { w.font_set_name(kFont, "宋体"); }, "xlFontSetNameA(13,\"宋体\")\n"},
                   });
}

TEST_F(FontTest, ResultsComeBackByTheirKind) {
    // A returned 2, -1 or 700 all give false for the boolean getters, so only exactly 1 counts as
    // set. The colour 32767 shows numbers pass through unchanged.
    ExpectResults(wrapper, {
                               {"xlFontSizeA", "14", [](LibXlWrapper& w) { return w.font_size(kFont); }, 14},
                               {"xlFontItalicA", "1", [](LibXlWrapper& w) { return w.font_italic(kFont); }, 1},
                               {"xlFontItalicA", "2", [](LibXlWrapper& w) { return w.font_italic(kFont); }, 0},
                               {"xlFontStrikeOutA", "1", [](LibXlWrapper& w) { return w.font_strike_out(kFont); }, 1},
                               {"xlFontStrikeOutA", "-1", [](LibXlWrapper& w) { return w.font_strike_out(kFont); }, 0},
                               {"xlFontColorA", "32767", [](LibXlWrapper& w) { return w.font_color(kFont); }, 32767},
                               {"xlFontBoldA", "1", [](LibXlWrapper& w) { return w.font_bold(kFont); }, 1},
                               {"xlFontBoldA", "700", [](LibXlWrapper& w) { return w.font_bold(kFont); }, 0},
                               {"xlFontScriptA", "2", [](LibXlWrapper& w) { return w.font_script(kFont); }, 2},
                               {"xlFontUnderlineA", "34", [](LibXlWrapper& w) { return w.font_underline(kFont); }, 34},
                           });
}

// The name is compared after a further export call has overwritten the fake's text, so it must
// have been copied when returned. A null name gives an empty Text.
TEST_F(FontTest, NameIsCopiedAtOnceAndNullGivesEmpty) {
    ASSERT_TRUE(fake::script("xlFontNameA", "微软雅黑"));
    Text name = wrapper.font_name(kFont);
    wrapper.font_size(kFont);  // the fake overwrites the texts it handed out
    EXPECT_EQ(name, "微软雅黑");
    ASSERT_TRUE(fake::script("xlFontNameA", nullptr));
    EXPECT_EQ(wrapper.font_name(kFont), "");
}

// Arguments left as {} call no setter, so the bare call journals nothing. Given ones are set in
// parameter order: name, size, colour, bold, italic, underline, strike-out, script. The second
// entry gives only size 14 and bold true, so exactly those two setters run.
TEST_F(FontTest, SetFontSetsWhatIsGivenInOrder) {
    ExpectJournals(wrapper, {
                                {[](LibXlWrapper& w) { w.set_font(kFont); }, ""},
                                {[](LibXlWrapper& w) { w.set_font(kFont, {}, 14, {}, true); },
                                 "xlFontSetSizeA(13,14)\n"
                                 "xlFontSetBoldA(13,1)\n"},
                                {[](LibXlWrapper& w) { w.set_font(kFont, "黑体", 12, 10, true, true, 34, true, 2); },
                                 "xlFontSetNameA(13,\"黑体\")\n"
                                 "xlFontSetSizeA(13,12)\n"
                                 "xlFontSetColorA(13,10)\n"
                                 "xlFontSetBoldA(13,1)\n"
                                 "xlFontSetItalicA(13,1)\n"
                                 "xlFontSetUnderlineA(13,34)\n"
                                 "xlFontSetStrikeOutA(13,1)\n"
                                 "xlFontSetScriptA(13,2)\n"},
                                // Given as 0, false or "" still sets.
                                {[](LibXlWrapper& w) { w.set_font(kFont, Text(), 0, 0, false, false, 0, false, 0); },
                                 "xlFontSetNameA(13,\"\")\n"
                                 "xlFontSetSizeA(13,0)\n"
                                 "xlFontSetColorA(13,0)\n"
                                 "xlFontSetBoldA(13,0)\n"
                                 "xlFontSetItalicA(13,0)\n"
                                 "xlFontSetUnderlineA(13,0)\n"
                                 "xlFontSetStrikeOutA(13,0)\n"
                                 "xlFontSetScriptA(13,0)\n"},
                            });
    // set_font hands back the same handle it was given, whether no property or only a name and
    // size is set.
    EXPECT_EQ(wrapper.set_font(kFont), kFont);
    EXPECT_EQ(wrapper.set_font(kFont, "Arial", 9), kFont);
}

}  // namespace
