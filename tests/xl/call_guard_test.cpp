// The call guard and the placing of arguments, which matter on 32-bit x86:
// there a callee that removes its own arguments unbalances the stack, and a
// double result lives on the FPU stack.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/xl/fake_libxl.h"
#include "tests/xl/fatal_trap.h"
#include "xl/libxl_wrapper.h"

using namespace xl;

namespace {

// Handles 7 and 9 come back as the first number of each journal line, as in "FakeStdcallA(7,5)",
// so a journal shows which handle reached the export.
const XlHandle kBook = fake::handle(7);
const XlHandle kSheet = fake::handle(9);

class CallGuardTest : public testing::Test {
protected:
    // Each test starts from a reset fake, so no script or journal line from an earlier test shows
    // up in this one.
    void SetUp() override { fake::FakeReset(); }
    FatalTrap trap;
};

// Two calls in a row: the guard must let a cdecl export through every time, not only on the first
// call.
TEST_F(CallGuardTest, CdeclExportPasses) {
    fake::script("xlBookSheetCountA", "3");
    LibXlWrapper wrapper;
    EXPECT_EQ(wrapper.book_sheet_count(kBook), 3);
    EXPECT_EQ(wrapper.book_sheet_count(kBook), 3);
}

TEST_F(CallGuardTest, ExportThatRemovesItsOwnArgumentsEndsTheProgram) {
    // An export bound by hand that takes a handle and an int and gives an int; on 32-bit x86 it
    // removes its own arguments, so the guard finds the stack moved after the call.
    libxl::BoundExport<libxl::kind::Int, libxl::kind::Handle, libxl::kind::Int> stdcall_export{libxl::Library,
                                                                                               "FakeStdcallA"};
#if defined(__i386__)
    try {
        stdcall_export(kBook, 5);
        FAIL() << "no fatal error";
    } catch (const FatalError& e) {
        // The whole text of the fatal error is compared, so any change to that message fails this
        // test.
        EXPECT_EQ(e.text, "运行时出错!\r\n\r\n调用DLL命令后发现堆栈错误");
    }
#else
    // On x64 the same call simply returns, here with 5.
    EXPECT_EQ(stdcall_export(kBook, 5), 5);  // x64 has one calling convention
#endif
    // On either build the export ran exactly once with book 7 and 5, so the fatal error comes
    // after the call, not in place of it.
    EXPECT_EQ(fake::FakeJournal(), "FakeStdcallA(7,5)\n");
}

#if defined(__i386__)
// Tag word of the x87 FPU: 0xFFFF when its register stack is empty.
uint16_t FpuTagWord() {
    // fnstenv stores the 28-byte environment as 14 words and masks every FPU exception; fldenv
    // loads it straight back so the masks stay as they were, and the tag word is the fifth word.
    uint16_t env[14];
    asm volatile("fnstenv %0; fldenv %0" : "=m"(env));
    return env[4];
}
#endif

TEST_F(CallGuardTest, DoubleResultsLeaveTheFpuStackBalanced) {
    fake::script("xlSheetReadNumA", "2.5");
    fake::script("xlBookDatePackA", "44539.25");
    // With 1000 rounds, a double left on the eight-register FPU stack by each call would fill it
    // after eight calls, and later results would come back wrong and be counted here.
    int wrong = 0;
    for (int i = 0; i < 1000; ++i) {
        if (libxl::xlSheetReadNumA(kSheet, i, 0, nullptr) != 2.5) ++wrong;
        if (libxl::xlBookDatePackA(kBook, 2021, 12, 9, 6, 0, 0, 0) != 44539.25) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
#if defined(__i386__)
    // 0xFFFF after the loop means all eight registers are empty, so no call left a value behind.
    EXPECT_EQ(FpuTagWord(), 0xFFFF);
#endif
}

TEST_F(CallGuardTest, ArgumentsOfEveryKindArriveInOrder) {
    int year = 0, month = 0, day = 0;
    // Pointers to locals show as "&" in the journal and null pointers as "null"; the double
    // 44539.75 sits between a handle and pointers.
    libxl::xlBookDateUnpackA(kBook, 44539.75, &year, &month, &day, nullptr, nullptr, nullptr, nullptr);
    // Ints, doubles, bools and strings mixed: bools show as 1 and 0, strings in quotes, and an
    // empty string as "" apart from null.
    libxl::xlSheetAddDataValidationDoubleExA(kSheet, 1, 2, 3, 4, 5, 6, 0.5, -1.25, true, false, true, false, "标题",
                                             nullptr, "", "错误", -7);
    // The largest positive 32-bit value as a handle shows the handle passes whole, as 2147483647.
    libxl::xlSheetSetColA(kSheet, 1, 3, 12.5, fake::handle(0x7FFFFFFF), true);
    // The fake writes these values through the year and day pointers; getting them back shows both
    // pointers reached their places.
    EXPECT_EQ(year, 9003);
    EXPECT_EQ(day, 9005);
    EXPECT_EQ(fake::FakeJournal(),
              "xlBookDateUnpackA(7,44539.75,&,&,&,null,null,null,null)\n"
              "xlSheetAddDataValidationDoubleExA(9,1,2,3,4,5,6,0.5,-1.25,1,0,1,0,\"标题\",null,\"\",\"错误\",-7)\n"
              "xlSheetSetColA(9,1,3,12.5,2147483647,1)\n");
}

}  // namespace
