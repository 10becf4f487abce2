#include "tests/xl/wrapper_journal.h"

using namespace xl;
using namespace wrapper_journal;

namespace {

const XlHandle kSheet = fake::handle(9);

using ValidationTest = WrapperJournalTest;

TEST_F(ValidationTest, OperationsPassTheirArgumentsToTheirExport) {
    ExpectJournals(
        wrapper,
        {
            {[](LibXlWrapper& w) { w.sheet_add_data_validation(kSheet, 3, 1, 2, 40, 5, 6, "甲,乙", "丙"); },
             "xlSheetAddDataValidationA(9,3,1,2,40,5,6,\"甲,乙\",\"丙\")\n"},
            {[](LibXlWrapper& w) { w.sheet_add_data_validation(kSheet, 0, 0, 0, 0, 0, 0, "", ""); },
             "xlSheetAddDataValidationA(9,0,0,0,0,0,0,\"\",\"\")\n"},
            {[](LibXlWrapper& w) {
                 w.sheet_add_data_validation_ex(kSheet, 3, 1, 2, 40, 5, 6, "1", "9", true, false, true, false,
                                                "提示标题", "请输入", "错误标题", "输入有误", 2);
             },
             "xlSheetAddDataValidationExA(9,3,1,2,40,5,6,\"1\",\"9\",1,0,1,0,\"提示标题\",\"请输入\",\"错误标题\","
             "\"输入有误\",2)\n"},
            // Any true flag goes as 1.
            {[](LibXlWrapper& w) {
                 w.sheet_add_data_validation_ex(kSheet, 3, 1, 2, 40, 5, 6, "1", "9", 5, true, false, true, "a", "b",
                                                "c", "d", 0);
             },
             "xlSheetAddDataValidationExA(9,3,1,2,40,5,6,\"1\",\"9\",1,1,0,1,\"a\",\"b\",\"c\",\"d\",0)\n"},
            {[](LibXlWrapper& w) { w.sheet_add_data_validation_double(kSheet, 2, 7, 1, 30, 4, 8, 0.5, 99.25); },
             "xlSheetAddDataValidationDoubleA(9,2,7,1,30,4,8,0.5,99.25)\n"},
            {[](LibXlWrapper& w) {
                 w.sheet_add_data_validation_double_ex(kSheet, 2, 7, 1, 30, 4, 8, -1.5, 1234.75, false, true, false,
                                                       true, "标题", "提示", "错", "超出范围", 1);
             },
             "xlSheetAddDataValidationDoubleExA(9,2,7,1,30,4,8,-1.5,1234.75,0,1,0,1,\"标题\",\"提示\",\"错\","
             "\"超出范围\",1)\n"},
            {[](LibXlWrapper& w) { w.sheet_remove_data_validations(kSheet); }, "xlSheetRemoveDataValidationsA(9)\n"},
        });
}

}  // namespace
