#include "xl/libxl_wrapper.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>

#include "tests/xl/fake_libxl.h"
#include "tests/xl/fatal_trap.h"

using namespace xl;

namespace {

const XlHandle kBook = fake::handle(7);
const XlHandle kSheet = fake::handle(9);

class LibXlWrapperTest : public testing::Test {
protected:
    void SetUp() override { fake::FakeReset(); }
    void TearDown() override { set_export_lookup_seam(nullptr); }

    LibXlWrapper wrapper;
    FatalTrap trap;
};

TEST_F(LibXlWrapperTest, OperationsPassTheirArgumentsToTheirExport) {
    struct Case {
        std::function<void(LibXlWrapper&)> call;
        const char* journal;
    };
    const Case cases[] = {
        {[](LibXlWrapper& w) { w.book_load(kBook, "D:\\数据\\表.xls"); }, "xlBookLoadA(7,\"D:\\数据\\表.xls\")\n"},
        {[](LibXlWrapper& w) { w.book_get_sheet(kBook, 2); }, "xlBookGetSheetA(7,2)\n"},
        {[](LibXlWrapper& w) { w.book_sheet_count(kBook); }, "xlBookSheetCountA(7)\n"},
        {[](LibXlWrapper& w) { w.book_error_message(kBook); }, "xlBookErrorMessageA(7)\n"},
        {[](LibXlWrapper& w) { w.sheet_read_str(kSheet, 4, 5); }, "xlSheetReadStrA(9,4,5,null)\n"},
        {[](LibXlWrapper& w) { w.sheet_read_str_in_place(kSheet, 4, 5); }, "xlSheetReadStrA(9,4,5,null)\n"},
        {[](LibXlWrapper& w) { w.sheet_last_row(kSheet); }, "xlSheetLastRowA(9)\n"},
        {[](LibXlWrapper& w) { w.sheet_last_col(kSheet); }, "xlSheetLastColA(9)\n"},
        {[](LibXlWrapper& w) { w.book_get_sheet_name(kBook, 1); }, "xlBookGetSheetNameA(7,1)\n"},
    };
    for (const Case& c : cases) {
        fake::FakeReset();
        c.call(wrapper);
        EXPECT_EQ(fake::FakeJournal(), c.journal);
    }
}

TEST_F(LibXlWrapperTest, IntAndHandleResultsComeBackUnchanged) {
    fake::script("xlBookGetSheetA", "4660");
    fake::script("xlBookSheetCountA", "-3");
    fake::script("xlSheetLastRowA", "65536");
    fake::script("xlSheetLastColA", "256");
    EXPECT_EQ(wrapper.book_get_sheet(kBook, 0), fake::handle(4660));
    EXPECT_EQ(wrapper.book_sheet_count(kBook), -3);
    EXPECT_EQ(wrapper.sheet_last_row(kSheet), 65536);
    EXPECT_EQ(wrapper.sheet_last_col(kSheet), 256);
}

TEST_F(LibXlWrapperTest, BoolResultIsTrueOnlyForOne) {
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"2", false}, {"-1", false}};
    for (const auto& [result, expected] : cases) {
        fake::script("xlBookLoadA", result);
        EXPECT_EQ(wrapper.book_load(kBook, "a.xls"), expected) << "export returned " << result;
    }
}

TEST_F(LibXlWrapperTest, BoolArgumentsPassAsOneOrZero) {
    libxl::xlBookSetRefR1C1A(kBook, true);
    libxl::xlBookSetRefR1C1A(kBook, false);
    libxl::xlSheetWriteBoolA(kSheet, 1, 2, 5, nullptr);
    EXPECT_EQ(fake::FakeJournal(),
              "xlBookSetRefR1C1A(7,1)\n"
              "xlBookSetRefR1C1A(7,0)\n"
              "xlSheetWriteBoolA(9,1,2,1,0)\n");
}

TEST_F(LibXlWrapperTest, TextResultsAreCopiedAtOnceAndNullGivesEmpty) {
    struct Case {
        const char* export_name;
        std::function<Text(LibXlWrapper&)> call;
    };
    const Case cases[] = {
        {"xlBookErrorMessageA", [](LibXlWrapper& w) { return w.book_error_message(kBook); }},
        {"xlSheetReadStrA", [](LibXlWrapper& w) { return w.sheet_read_str(kSheet, 0, 0); }},
        {"xlBookGetSheetNameA", [](LibXlWrapper& w) { return w.book_get_sheet_name(kBook, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.export_name);
        ASSERT_TRUE(fake::script(c.export_name, "工作表 Sheet1"));
        Text text = c.call(wrapper);
        wrapper.book_sheet_count(kBook);  // the fake overwrites the texts it handed out
        EXPECT_EQ(text, "工作表 Sheet1");
        ASSERT_TRUE(fake::script(c.export_name, nullptr));
        EXPECT_EQ(c.call(wrapper), "");
        ASSERT_TRUE(fake::script(c.export_name, ""));
        EXPECT_EQ(c.call(wrapper), "");
    }
}

TEST_F(LibXlWrapperTest, ReadStrInPlaceGivesTheLibrarysTextAndNullAsEmpty) {
    const std::pair<const char*, const char*> cases[] = {{"工作表 Sheet1", "工作表 Sheet1"}, {nullptr, ""}, {"", ""}};
    for (const auto& [scripted, expected] : cases) {
        ASSERT_TRUE(fake::script("xlSheetReadStrA", scripted));
        EXPECT_STREQ(wrapper.sheet_read_str_in_place(kSheet, 0, 0), expected);
    }
}

TEST_F(LibXlWrapperTest, ReadStrPassesTheFormatVariableOnlyWhenGiven) {
    ASSERT_TRUE(fake::script_out("xlSheetReadStrA", 4, "77"));
    XlHandle format = nullptr;
    wrapper.sheet_read_str(kSheet, 1, 2, &format);
    wrapper.sheet_read_str(kSheet, 1, 2);
    EXPECT_EQ(format, fake::handle(77));
    EXPECT_EQ(fake::FakeJournal(),
              "xlSheetReadStrA(9,1,2,&)\n"
              "xlSheetReadStrA(9,1,2,null)\n");
}

TEST_F(LibXlWrapperTest, CloneCallsTheSameExports) {
    fake::script("xlBookSheetCountA", "5");
    std::unique_ptr<LibXlWrapper> copy = wrapper.clone();
    copy->destroy();
    EXPECT_EQ(copy->book_sheet_count(kBook), 5);
    EXPECT_EQ(fake::FakeJournal(), "xlBookSheetCountA(7)\n");
}

TEST_F(LibXlWrapperTest, ExportIsLookedUpOnItsFirstCallOnly) {
    std::map<std::string, int> lookups;
    set_export_lookup_seam([&](void* module, const char* name) {
        ++lookups[name];
        return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
    });
    libxl::BoundExport<libxl::kind::Int, libxl::kind::Handle> count{libxl::Library, "xlBookSheetCountA"};
    EXPECT_EQ(lookups["xlBookSheetCountA"], 0);
    count(kBook);
    count(kBook);
    count(kBook);
    EXPECT_EQ(lookups["xlBookSheetCountA"], 1);
    EXPECT_EQ(fake::FakeJournal(), "xlBookSheetCountA(7)\nxlBookSheetCountA(7)\nxlBookSheetCountA(7)\n");
}

TEST_F(LibXlWrapperTest, MissingExportEndsTheProgramAtItsFirstCall) {
    libxl::BoundExport<libxl::kind::Int, libxl::kind::Handle> missing{libxl::Library, "xlBookNoSuchThingA"};
    fake::script("xlBookSheetCountA", "2");
    EXPECT_EQ(wrapper.book_sheet_count(kBook), 2);  // the library and other exports work
    try {
        missing(kBook);
        FAIL() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, MissingExportText("libxl.dll", "xlBookNoSuchThingA"));
    }
    EXPECT_EQ(fake::FakeJournal(), "xlBookSheetCountA(7)\n");
}

// The fake's handling of the table's byte-block and text-out rows, which the
// wrapper's later operations rely on.
TEST_F(LibXlWrapperTest, FakeRecordsByteBlocksAndWritesTextOuts) {
    libxl::xlBookLoadRawA(kBook, "abcdef", 3);
    ASSERT_TRUE(fake::script_out("xlBookSaveRawA", 2, "PK\x03\x04"));
    const char* data = nullptr;
    int size = -1;
    libxl::xlBookSaveRawA(kBook, &data, &size);
    ASSERT_EQ(size, 4);
    EXPECT_EQ(std::string(data, 4), "PK\x03\x04");
    ASSERT_TRUE(fake::script_out("xlFilterColumnGetCustomFilterA", 5, nullptr));
    int op1 = 0, op2 = 0, and_op = 0;
    const char* value1 = nullptr;
    const char* value2 = "unset";
    libxl::xlFilterColumnGetCustomFilterA(kSheet, &op1, &value1, &op2, &value2, &and_op);
    EXPECT_EQ(op1, 9002);
    EXPECT_STREQ(value1, "out3");
    EXPECT_EQ(value2, nullptr);
    EXPECT_EQ(and_op, 9006);
    EXPECT_EQ(fake::FakeJournal(),
              "xlBookLoadRawA(7,\"abc\",3)\n"
              "xlBookSaveRawA(7,&,&)\n"
              "xlFilterColumnGetCustomFilterA(9,&,&,&,&,&)\n");
}

}  // namespace
