// Book operations against the recording fake "libxl.dll".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/xl/fake_libxl.h"
#include "tests/xl/wrapper_journal.h"
#include "xl/libxl_wrapper.h"

using namespace xl;

namespace {

const XlHandle kBook = fake::handle(7);

class LibXlBookTest : public testing::Test {
protected:
    void SetUp() override { fake::FakeReset(); }

    LibXlWrapper wrapper;
};

TEST_F(LibXlBookTest, OperationsPassTheirArgumentsToTheirExport) {
    wrapper_journal::ExpectJournals(
        wrapper,
        {
            {[](LibXlWrapper& w) { w.create_book(); }, "xlCreateBookCA()\n"},
            {[](LibXlWrapper& w) { w.create_xml_book(); }, "xlCreateXMLBookCA()\n"},
            {[](LibXlWrapper& w) { w.book_save(kBook, "E:\\输出.xlsx"); }, "xlBookSaveA(7,\"E:\\输出.xlsx\")\n"},
            {[](LibXlWrapper& w) { w.book_load_using_temp_file(kBook, "a.xls", "C:\\tmp"); },
             "xlBookLoadUsingTempFileA(7,\"a.xls\",\"C:\\tmp\")\n"},
            {[](LibXlWrapper& w) { w.book_load_using_temp_file(kBook, "a.xls", ""); },
             "xlBookLoadUsingTempFileA(7,\"a.xls\",\"\")\n"},
            {[](LibXlWrapper& w) { w.book_load_using_temp_file(kBook, "a.xls"); },
             "xlBookLoadUsingTempFileA(7,\"a.xls\",null)\n"},
            {[](LibXlWrapper& w) { w.book_save_using_temp_file(kBook, "b.xls", true); },
             "xlBookSaveUsingTempFileA(7,\"b.xls\",1)\n"},
            {[](LibXlWrapper& w) { w.book_save_using_temp_file(kBook, "b.xls", false); },
             "xlBookSaveUsingTempFileA(7,\"b.xls\",0)\n"},
            {[](LibXlWrapper& w) { w.book_load_partially(kBook, "c.xls", 2, 10, 20); },
             "xlBookLoadPartiallyA(7,\"c.xls\",2,10,20)\n"},
            {[](LibXlWrapper& w) { w.book_load_partially(kBook, "c.xls", 0, 0, 0); },
             "xlBookLoadPartiallyA(7,\"c.xls\",0,0,0)\n"},
            {[](LibXlWrapper& w) { w.book_load_partially(kBook, "c.xls"); },
             "xlBookLoadPartiallyA(7,\"c.xls\",-1,-1,-1)\n"},
            {[](LibXlWrapper& w) { w.book_load_partially_using_temp_file(kBook, "d.xls", 3, 11, 21, "T"); },
             "xlBookLoadPartiallyUsingTempFileA(7,\"d.xls\",3,11,21,\"T\")\n"},
            {[](LibXlWrapper& w) { w.book_load_partially_using_temp_file(kBook, "d.xls"); },
             "xlBookLoadPartiallyUsingTempFileA(7,\"d.xls\",-1,-1,-1,null)\n"},
            {[](LibXlWrapper& w) { w.book_load_raw(kBook, "abcdef", 4); }, "xlBookLoadRawA(7,\"abcd\",4)\n"},
            {[](LibXlWrapper& w) { w.book_load_raw(kBook, "abcdef", 0); }, "xlBookLoadRawA(7,\"\",0)\n"},
            {[](LibXlWrapper& w) { w.book_load_raw_partially(kBook, "abcdef", 5, 1, 2, 3); },
             "xlBookLoadRawPartiallyA(7,\"abcde\",5,1,2,3)\n"},
            {[](LibXlWrapper& w) { w.book_load_raw_partially(kBook, "abcdef", 6); },
             "xlBookLoadRawPartiallyA(7,\"abcdef\",6,-1,-1,-1)\n"},
            {[](LibXlWrapper& w) {
                 ByteSet data;
                 int size = 0;
                 w.book_save_raw(kBook, data, size);
             },
             "xlBookSaveRawA(7,&,&)\n"},
            {[](LibXlWrapper& w) { w.book_add_sheet(kBook, "数据", fake::handle(12)); },
             "xlBookAddSheetA(7,\"数据\",12)\n"},
            {[](LibXlWrapper& w) { w.book_add_sheet(kBook, "S"); }, "xlBookAddSheetA(7,\"S\",0)\n"},
            {[](LibXlWrapper& w) { w.book_insert_sheet(kBook, 3, "表二", fake::handle(13)); },
             "xlBookInsertSheetA(7,3,\"表二\",13)\n"},
            {[](LibXlWrapper& w) { w.book_insert_sheet(kBook, 0, "S"); }, "xlBookInsertSheetA(7,0,\"S\",0)\n"},
            {[](LibXlWrapper& w) { w.book_sheet_type(kBook, 4); }, "xlBookSheetTypeA(7,4)\n"},
            {[](LibXlWrapper& w) { w.book_del_sheet(kBook, 5); }, "xlBookDelSheetA(7,5)\n"},
            {[](LibXlWrapper& w) { w.book_add_format(kBook, fake::handle(14)); }, "xlBookAddFormatA(7,14)\n"},
            {[](LibXlWrapper& w) { w.book_add_format(kBook); }, "xlBookAddFormatA(7,0)\n"},
            {[](LibXlWrapper& w) { w.book_add_font(kBook, fake::handle(15)); }, "xlBookAddFontA(7,15)\n"},
            {[](LibXlWrapper& w) { w.book_add_font(kBook); }, "xlBookAddFontA(7,0)\n"},
            {[](LibXlWrapper& w) { w.book_add_custom_num_format(kBook, "0.00%"); },
             "xlBookAddCustomNumFormatA(7,\"0.00%\")\n"},
            {[](LibXlWrapper& w) { w.book_custom_num_format(kBook, 165); }, "xlBookCustomNumFormatA(7,165)\n"},
            {[](LibXlWrapper& w) { w.book_format(kBook, 6); }, "xlBookFormatA(7,6)\n"},
            {[](LibXlWrapper& w) { w.book_format_size(kBook); }, "xlBookFormatSizeA(7)\n"},
            {[](LibXlWrapper& w) { w.book_font(kBook, 8); }, "xlBookFontA(7,8)\n"},
            {[](LibXlWrapper& w) { w.book_font_size(kBook); }, "xlBookFontSizeA(7)\n"},
            {[](LibXlWrapper& w) { w.book_date_pack(kBook, 2021, 12, 9, 8, 5, 3, 250); },
             "xlBookDatePackA(7,2021,12,9,8,5,3,250)\n"},
            {[](LibXlWrapper& w) { w.book_date_pack(kBook, 2021, 12, 9); }, "xlBookDatePackA(7,2021,12,9,0,0,0,0)\n"},
            {[](LibXlWrapper& w) {
                 int y, mo, d, h, mi, s, ms;
                 w.book_date_unpack(kBook, 44539.25, y, mo, d, &h, &mi, &s, &ms);
             },
             "xlBookDateUnpackA(7,44539.25,&,&,&,&,&,&,&)\n"},
            {[](LibXlWrapper& w) {
                 int y, mo, d;
                 w.book_date_unpack(kBook, 44539.25, y, mo, d);
             },
             "xlBookDateUnpackA(7,44539.25,&,&,&,null,null,null,null)\n"},
            {[](LibXlWrapper& w) { w.book_color_pack(kBook, 10, 20, 30); }, "xlBookColorPackA(7,10,20,30)\n"},
            {[](LibXlWrapper& w) {
                 int r, g, b;
                 w.book_color_unpack(kBook, 1122867, r, g, b);
             },
             "xlBookColorUnpackA(7,1122867,&,&,&)\n"},
            {[](LibXlWrapper& w) { w.book_active_sheet(kBook); }, "xlBookActiveSheetA(7)\n"},
            {[](LibXlWrapper& w) { w.book_set_active_sheet(kBook, 2); }, "xlBookSetActiveSheetA(7,2)\n"},
            {[](LibXlWrapper& w) { w.book_picture_size(kBook); }, "xlBookPictureSizeA(7)\n"},
            {[](LibXlWrapper& w) {
                 ByteSet data;
                 int size = 0;
                 w.book_get_picture(kBook, 1, data, size);
             },
             "xlBookGetPictureA(7,1,&,&)\n"},
            {[](LibXlWrapper& w) { w.book_add_picture(kBook, "D:\\图.png"); }, "xlBookAddPictureA(7,\"D:\\图.png\")\n"},
            {[](LibXlWrapper& w) { w.book_add_picture2(kBook, "PNGdata", 3); }, "xlBookAddPicture2A(7,\"PNG\",3)\n"},
            {[](LibXlWrapper& w) {
                 int size;
                 w.book_default_font(kBook, size);
             },
             "xlBookDefaultFontA(7,&)\n"},
            {[](LibXlWrapper& w) { w.book_set_default_font(kBook, "宋体", 11); },
             "xlBookSetDefaultFontA(7,\"宋体\",11)\n"},
            {[](LibXlWrapper& w) { w.book_ref_r1_c1(kBook); }, "xlBookRefR1C1A(7)\n"},
            {[](LibXlWrapper& w) { w.book_set_ref_r1_c1(kBook, false); }, "xlBookSetRefR1C1A(7,0)\n"},
            {[](LibXlWrapper& w) { w.book_rgb_mode(kBook); }, "xlBookRgbModeA(7)\n"},
            {[](LibXlWrapper& w) { w.book_set_rgb_mode(kBook, true); }, "xlBookSetRgbModeA(7,1)\n"},
            {[](LibXlWrapper& w) { w.book_version(kBook); }, "xlBookVersionA(7)\n"},
            {[](LibXlWrapper& w) { w.book_biff_version(kBook); }, "xlBookBiffVersionA(7)\n"},
            {[](LibXlWrapper& w) { w.book_is_date1904(kBook); }, "xlBookIsDate1904A(7)\n"},
            {[](LibXlWrapper& w) { w.book_set_date1904(kBook, true); }, "xlBookSetDate1904A(7,1)\n"},
            {[](LibXlWrapper& w) { w.book_is_template(kBook); }, "xlBookIsTemplateA(7)\n"},
            {[](LibXlWrapper& w) { w.book_set_template(kBook, true); }, "xlBookSetTemplateA(7,1)\n"},
            {[](LibXlWrapper& w) { w.book_set_template(kBook, false); }, "xlBookSetTemplateA(7,0)\n"},
            {[](LibXlWrapper& w) { w.book_set_locale(kBook, "zh_CN.GBK"); }, "xlBookSetLocaleA(7,\"zh_CN.GBK\")\n"},
            {[](LibXlWrapper& w) { w.book_release(kBook); }, "xlBookReleaseA(7)\n"},
            {[](LibXlWrapper& w) { w.book_add_picture_as_link(kBook, "p.png", true); },
             "xlBookAddPictureAsLinkA(7,\"p.png\",1)\n"},
            {[](LibXlWrapper& w) { w.book_move_sheet(kBook, 1, 3); }, "xlBookMoveSheetA(7,1,3)\n"},
            {[](LibXlWrapper& w) { w.book_load_without_empty_cells(kBook, "e.xls"); },
             "xlBookLoadWithoutEmptyCellsA(7,\"e.xls\")\n"},
            {[](LibXlWrapper& w) { w.book_load_info(kBook, "f.xls"); }, "xlBookLoadInfoA(7,\"f.xls\")\n"},
            {[](LibXlWrapper& w) {
                 w.no_operation_2();
                 w.no_operation_3();
                 w.no_operation_4();
             },
             ""},
        });
}

// The fake writes 9000 + position through every by-address argument.
TEST_F(LibXlBookTest, OutArgumentsAreWrittenBack) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    wrapper.book_date_unpack(kBook, 1.5, y, mo, d, &h, &mi, &s, &ms);
    EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s, ms}), (std::vector<int>{9003, 9004, 9005, 9006, 9007, 9008, 9009}));

    y = mo = d = 0;
    wrapper.book_date_unpack(kBook, 1.5, y, mo, d);
    EXPECT_EQ((std::vector<int>{y, mo, d}), (std::vector<int>{9003, 9004, 9005}));

    int r = 0, g = 0, b = 0;
    wrapper.book_color_unpack(kBook, 5, r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{9003, 9004, 9005}));

    int size = 0;
    ASSERT_TRUE(fake::script("xlBookDefaultFontA", "宋体"));
    Text name = wrapper.book_default_font(kBook, size);
    wrapper.book_version(kBook);  // the fake overwrites the texts it handed out
    EXPECT_EQ(name, "宋体");
    EXPECT_EQ(size, 9002);
}

TEST_F(LibXlBookTest, ResultsComeBackAsTheirKind) {
    struct Case {
        const char* export_name;
        const char* scripted;
        std::function<std::string(LibXlWrapper&)> call;
        std::string expected;
    };
    auto text = [](auto value) { return std::to_string(value); };
    const Case cases[] = {
        // Bools: true only for 1.
        {"xlBookSaveA", "1", [&](LibXlWrapper& w) { return text(w.book_save(kBook, "a")); }, "1"},
        {"xlBookSaveA", "2", [&](LibXlWrapper& w) { return text(w.book_save(kBook, "a")); }, "0"},
        {"xlBookDelSheetA", "-1", [&](LibXlWrapper& w) { return text(w.book_del_sheet(kBook, 0)); }, "0"},
        {"xlBookLoadRawA", "1", [&](LibXlWrapper& w) { return text(w.book_load_raw(kBook, "ab", 2)); }, "1"},
        {"xlBookDateUnpackA", "2",
         [&](LibXlWrapper& w) {
             int y, mo, d;
             return text(w.book_date_unpack(kBook, 1, y, mo, d));
         },
         "0"},
        {"xlBookIsDate1904A", "1", [&](LibXlWrapper& w) { return text(w.book_is_date1904(kBook)); }, "1"},
        // Ints as they come, also where they look like a bool.
        {"xlBookMoveSheetA", "2", [&](LibXlWrapper& w) { return text(w.book_move_sheet(kBook, 0, 1)); }, "2"},
        {"xlBookLoadWithoutEmptyCellsA", "2",
         [&](LibXlWrapper& w) { return text(w.book_load_without_empty_cells(kBook, "a")); }, "2"},
        {"xlBookLoadInfoA", "-4", [&](LibXlWrapper& w) { return text(w.book_load_info(kBook, "a")); }, "-4"},
        {"xlBookSheetTypeA", "3", [&](LibXlWrapper& w) { return text(w.book_sheet_type(kBook, 0)); }, "3"},
        {"xlBookColorPackA", "1122867", [&](LibXlWrapper& w) { return text(w.book_color_pack(kBook, 1, 2, 3)); },
         "1122867"},
        {"xlBookAddPicture2A", "4", [&](LibXlWrapper& w) { return text(w.book_add_picture2(kBook, "x", 1)); }, "4"},
        // Handles unchanged.
        {"xlCreateBookCA", "4660", [&](LibXlWrapper& w) { return text(reinterpret_cast<uintptr_t>(w.create_book())); },
         "4660"},
        {"xlBookAddSheetA", "4661",
         [&](LibXlWrapper& w) { return text(reinterpret_cast<uintptr_t>(w.book_add_sheet(kBook, "S"))); }, "4661"},
        // Doubles unchanged.
        {"xlBookDatePackA", "44539.3368",
         [&](LibXlWrapper& w) { return std::to_string(w.book_date_pack(kBook, 2021, 12, 9) == 44539.3368); }, "1"},
        // Texts copied at once.
        {"xlBookCustomNumFormatA", "#,##0.00 \"元\"",
         [&](LibXlWrapper& w) {
             Text t = w.book_custom_num_format(kBook, 164);
             w.book_version(kBook);
             return t;
         },
         "#,##0.00 \"元\""},
        {"xlBookCustomNumFormatA", nullptr, [&](LibXlWrapper& w) { return w.book_custom_num_format(kBook, 164); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.export_name) + " returning " + (c.scripted ? c.scripted : "null"));
        fake::FakeReset();
        ASSERT_TRUE(fake::script(c.export_name, c.scripted));
        EXPECT_EQ(c.call(wrapper), c.expected);
    }
}

// Byte blocks the library hands out: a fresh copy replaces the caller's old
// block, whatever the library reports.
TEST_F(LibXlBookTest, ByteBlocksHandedOutAreCopiedWithTheirSize) {
    struct Op {
        const char* export_name;
        int block_position;  // the size follows it
        std::function<void(LibXlWrapper&, ByteSet&, int&)> call;
    };
    const Op ops[] = {
        {"xlBookSaveRawA", 2, [](LibXlWrapper& w, ByteSet& d, int& s) { w.book_save_raw(kBook, d, s); }},
        {"xlBookGetPictureA", 3, [](LibXlWrapper& w, ByteSet& d, int& s) { w.book_get_picture(kBook, 0, d, s); }},
    };
    struct Case {
        const char* what;
        const char* block;  // null: a null pointer
        int block_size;
        const char* size;  // null: the library writes no size
        std::string data;
        int reported;
    };
    const Case cases[] = {
        {"a block with NULs", "PK\x03\x04\0\xff", 6, "6", std::string("PK\x03\x04\0\xff", 6), 6},
        {"fewer bytes than the block", "abcdef", 6, "3", "abc", 3},
        {"size 0", "abc", 3, "0", "", 0},
        {"negative size", "abc", 3, "-3", "", -3},
        {"null block with a size", nullptr, 0, "5", "", 5},
        {"no size written", "abc", 3, nullptr, "", 0},
    };
    for (const Op& op : ops) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(op.export_name) + ": " + c.what);
            fake::FakeReset();
            ASSERT_EQ(fake::FakeScript(op.export_name, op.block_position, c.block, c.block_size), 1);
            ASSERT_EQ(fake::FakeScript(op.export_name, op.block_position + 1, c.size, -1), 1);
            ByteSet data = "old content";
            int size = 99;
            op.call(wrapper, data, size);
            wrapper.book_version(kBook);  // the fake overwrites the blocks it handed out
            EXPECT_EQ(data, c.data);
            EXPECT_EQ(size, c.reported);
        }
    }
}

TEST_F(LibXlBookTest, ByteBlockResultsAreTheExportsResults) {
    fake::script("xlBookSaveRawA", "2");
    fake::script("xlBookGetPictureA", "2");
    ByteSet data;
    int size = 0;
    EXPECT_FALSE(wrapper.book_save_raw(kBook, data, size));
    EXPECT_EQ(wrapper.book_get_picture(kBook, 0, data, size), 2);
    fake::script("xlBookSaveRawA", "1");
    EXPECT_TRUE(wrapper.book_save_raw(kBook, data, size));
}

// The library would read count bytes from the block.
TEST_F(LibXlBookTest, CountsPastTheBlockAreRefusedWithoutACall) {
    struct Case {
        int count;
        bool called;
    };
    const Case cases[] = {{4, false}, {-1, false}, {3, true}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        fake::FakeReset();
        fake::script("xlBookLoadRawA", "1");
        fake::script("xlBookLoadRawPartiallyA", "1");
        fake::script("xlBookAddPicture2A", "3");
        EXPECT_EQ(wrapper.book_load_raw(kBook, "abc", c.count), c.called);
        EXPECT_EQ(wrapper.book_load_raw_partially(kBook, "abc", c.count, 0, 1, 2), c.called);
        EXPECT_EQ(wrapper.book_add_picture2(kBook, "abc", c.count), c.called ? 3 : -1);
        std::string count = std::to_string(c.count), bytes = std::string("abc", c.count > 0 ? c.count : 0);
        EXPECT_EQ(fake::FakeJournal(), c.called
                                           ? "xlBookLoadRawA(7,\"" + bytes + "\"," + count + ")\n" +
                                                 "xlBookLoadRawPartiallyA(7,\"" + bytes + "\"," + count + ",0,1,2)\n" +
                                                 "xlBookAddPicture2A(7,\"" + bytes + "\"," + count + ")\n"
                                           : "");
    }
}

}  // namespace
