/*
 * Checks the picture calls of LibXlWrapper against a fake library that records each export call as
 * a journal line and can be scripted with results. One test checks that arguments reach the export
 * in order with defaults filled in. The other checks the returned count and picture id, and that
 * all eight out arguments are written back.
 */
#include <gtest/gtest.h>

#include "tests/xl/wrapper_journal.h"

using namespace xl;
using namespace wrapper_journal;

namespace {

using SheetPicturesTest = WrapperJournalTest;

TEST_F(SheetPicturesTest, OperationsPassTheirArgumentsToTheirExport) {
    // Left out, sheet_set_picture sends scale 1 and zeros for the rest. sheet_set_picture2 sends
    // -1 for width and height, so 120 alone sends 120,-1, while an explicit 0 is passed through
    // unchanged.
    ExpectJournals(
        wrapper,
        {
            {[](LibXlWrapper& w) { w.sheet_picture_size(kSheet); }, "xlSheetPictureSizeA(9)\n"},
            {[](LibXlWrapper& w) {
                 int a, b, c, d, e, f, g, h;
                 w.sheet_get_picture(kSheet, 2, a, b, c, d, e, f, g, h);
             },
             "xlSheetGetPictureA(9,2,&,&,&,&,&,&,&,&)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_picture(kSheet, 3, 4, 5, 0.75, 6, 7, 2); },
             "xlSheetSetPictureA(9,3,4,5,0.75,6,7,2)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_picture(kSheet, 3, 4, 5); }, "xlSheetSetPictureA(9,3,4,5,1,0,0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_picture(kSheet, 3, 4, 5, 0); }, "xlSheetSetPictureA(9,3,4,5,0,0,0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_picture2(kSheet, 3, 4, 5, 120, 80, 6, 7, 1); },
             "xlSheetSetPicture2A(9,3,4,5,120,80,6,7,1)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_picture2(kSheet, 3, 4, 5); },
             "xlSheetSetPicture2A(9,3,4,5,-1,-1,0,0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_picture2(kSheet, 3, 4, 5, 120); },
             "xlSheetSetPicture2A(9,3,4,5,120,-1,0,0,0)\n"},
            {[](LibXlWrapper& w) { w.sheet_set_picture2(kSheet, 3, 4, 5, 0, 0); },
             "xlSheetSetPicture2A(9,3,4,5,0,0,0,0,0)\n"},
        });
}

TEST_F(SheetPicturesTest, GetPictureWritesItsPlaceBackAndGivesThePictureId) {
    ExpectResults(wrapper,
                  {
                      {"xlSheetPictureSizeA", "3", [](LibXlWrapper& w) { return w.sheet_picture_size(kSheet); }, 3},
                  });
    // The scripted 4 is the id sheet_get_picture returns; its outs each expect a distinct value.
    ASSERT_TRUE(fake::script("xlSheetGetPictureA", "4"));
    int top = 0, left = 0, bottom = 0, right = 0, width = 0, height = 0, x = 0, y = 0;
    EXPECT_EQ(wrapper.sheet_get_picture(kSheet, 0, top, left, bottom, right, width, height, x, y), 4);
    EXPECT_EQ((std::vector<int>{top, left, bottom, right, width, height, x, y}),
              (std::vector<int>{9003, 9004, 9005, 9006, 9007, 9008, 9009, 9010}));
}

}  // namespace
