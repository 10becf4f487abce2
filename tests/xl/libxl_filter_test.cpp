/*
 * Checks that the LibXlWrapper auto-filter and filter-column operations reach the matching fake
 * export with their arguments unchanged, and that they convert what the export gives back. Each
 * test scripts the fake by export name: a return value, and out-parameters by argument position.
 * It then calls the wrapper and compares the results or the journal of calls. Scalars pass
 * through, and boolean-style results are true only for a returned 1. Out-parameters and texts land
 * in the caller's variables before the wrapper returns, because the fake later overwrites the
 * texts it handed out.
 */
#include "tests/xl/wrapper_journal.h"

using namespace xl;
using namespace wrapper_journal;

namespace {

// The journal prints a handle as the number given to fake::handle, so 15 here and 17 below tell
// which object each export received.
const XlHandle kAutoFilter = fake::handle(15);
const XlHandle kColumn = fake::handle(17);

using FilterTest = WrapperJournalTest;

TEST_F(FilterTest, OperationsPassTheirArgumentsToTheirExport) {
    // Each entry runs one wrapper call and compares the whole journal it leaves. Out-parameters
    // show as "&" and texts are quoted, so zero bounds, empty strings and non-ASCII text are all
    // seen to arrive as given.
    ExpectJournals(
        wrapper,
        {
            {[](LibXlWrapper& w) {
                 // The outputs stay uninitialised because only the journal line is compared here;
                 // writing them back is checked in the later tests.
                 int a, b, c, d;
                 w.auto_filter_get_ref(kAutoFilter, a, b, c, d);
             },
             "xlAutoFilterGetRefA(15,&,&,&,&)\n"},
            {[](LibXlWrapper& w) { w.auto_filter_set_ref(kAutoFilter, 1, 20, 3, 8); },
             "xlAutoFilterSetRefA(15,1,20,3,8)\n"},
            {[](LibXlWrapper& w) { w.auto_filter_set_ref(kAutoFilter, 0, 0, 0, 0); },
             "xlAutoFilterSetRefA(15,0,0,0,0)\n"},
            {[](LibXlWrapper& w) { w.auto_filter_column(kAutoFilter, 4); }, "xlAutoFilterColumnA(15,4)\n"},
            {[](LibXlWrapper& w) { w.auto_filter_column_size(kAutoFilter); }, "xlAutoFilterColumnSizeA(15)\n"},
            {[](LibXlWrapper& w) { w.auto_filter_column_by_index(kAutoFilter, 2); },
             "xlAutoFilterColumnByIndexA(15,2)\n"},
            {[](LibXlWrapper& w) {
                 int a, b, c, d;
                 w.auto_filter_get_sort_range(kAutoFilter, a, b, c, d);
             },
             "xlAutoFilterGetSortRangeA(15,&,&,&,&)\n"},
            {[](LibXlWrapper& w) {
                 int a, b;
                 w.auto_filter_get_sort(kAutoFilter, a, b);
             },
             "xlAutoFilterGetSortA(15,&,&)\n"},
            {[](LibXlWrapper& w) { w.auto_filter_set_sort(kAutoFilter, 5, 1); }, "xlAutoFilterSetSortA(15,5,1)\n"},
            // descending goes as it arrives.
            {[](LibXlWrapper& w) { w.auto_filter_set_sort(kAutoFilter, 5, 2); }, "xlAutoFilterSetSortA(15,5,2)\n"},
            {[](LibXlWrapper& w) { w.auto_filter_set_sort(kAutoFilter, 0, 0); }, "xlAutoFilterSetSortA(15,0,0)\n"},

            {[](LibXlWrapper& w) { w.filter_column_index(kColumn); }, "xlFilterColumnIndexA(17)\n"},
            {[](LibXlWrapper& w) { w.filter_column_filter_type(kColumn); }, "xlFilterColumnFilterTypeA(17)\n"},
            {[](LibXlWrapper& w) { w.filter_column_filter_size(kColumn); }, "xlFilterColumnFilterSizeA(17)\n"},
            {[](LibXlWrapper& w) { w.filter_column_filter(kColumn, 3); }, "xlFilterColumnFilterA(17,3)\n"},
            {[](LibXlWrapper& w) { w.filter_column_add_filter(kColumn, "北京"); },
             "xlFilterColumnAddFilterA(17,\"北京\")\n"},
            {[](LibXlWrapper& w) {
                 double v;
                 int t, p;
                 w.filter_column_get_top10(kColumn, v, t, p);
             },
             "xlFilterColumnGetTop10A(17,&,&,&)\n"},
            // top and percent go as they arrive.
            {[](LibXlWrapper& w) { w.filter_column_set_top10(kColumn, 12.5, 3, 7); },
             "xlFilterColumnSetTop10A(17,12.5,3,7)\n"},
            {[](LibXlWrapper& w) { w.filter_column_set_top10(kColumn, 0, 0, 0); },
             "xlFilterColumnSetTop10A(17,0,0,0)\n"},
            {[](LibXlWrapper& w) {
                 int o1, o2, a;
                 Text v1, v2;
                 w.filter_column_get_custom_filter(kColumn, o1, v1, o2, v2, a);
             },
             "xlFilterColumnGetCustomFilterA(17,&,&,&,&,&)\n"},
            {[](LibXlWrapper& w) { w.filter_column_set_custom_filter(kColumn, 4, "上海"); },
             "xlFilterColumnSetCustomFilterA(17,4,\"上海\")\n"},
            {[](LibXlWrapper& w) { w.filter_column_set_custom_filter_ex(kColumn, 2, "10", 5, "99", 3); },
             "xlFilterColumnSetCustomFilterExA(17,2,\"10\",5,\"99\",3)\n"},
            {[](LibXlWrapper& w) { w.filter_column_set_custom_filter_ex(kColumn, 0, "", 0, "", 0); },
             "xlFilterColumnSetCustomFilterExA(17,0,\"\",0,\"\",0)\n"},
            {[](LibXlWrapper& w) { w.filter_column_clear(kColumn); }, "xlFilterColumnClearA(17)\n"},
            {[](LibXlWrapper& w) { w.no_operation_1(); }, ""},
        });
}

// ExpectResults scripts the named export to return the given text, runs the call and compares its
// result. Returned handles are compared through Number. The two set_sort rows show that a returned
// 2 gives false rather than true, and filter_size passes -2 through unchanged.
TEST_F(FilterTest, ResultsComeBackByTheirKind) {
    ExpectResults(
        wrapper,
        {
            {"xlAutoFilterColumnA", "4660",
             [](LibXlWrapper& w) { return Number(w.auto_filter_column(kAutoFilter, 0)); }, 4660},
            {"xlAutoFilterColumnSizeA", "6", [](LibXlWrapper& w) { return w.auto_filter_column_size(kAutoFilter); }, 6},
            {"xlAutoFilterColumnByIndexA", "4661",
             [](LibXlWrapper& w) { return Number(w.auto_filter_column_by_index(kAutoFilter, 0)); }, 4661},
            {"xlAutoFilterSetSortA", "1", [](LibXlWrapper& w) { return w.auto_filter_set_sort(kAutoFilter, 1, 0); }, 1},
            {"xlAutoFilterSetSortA", "2", [](LibXlWrapper& w) { return w.auto_filter_set_sort(kAutoFilter, 1, 0); }, 0},
            {"xlFilterColumnIndexA", "7", [](LibXlWrapper& w) { return w.filter_column_index(kColumn); }, 7},
            {"xlFilterColumnFilterTypeA", "3", [](LibXlWrapper& w) { return w.filter_column_filter_type(kColumn); }, 3},
            {"xlFilterColumnFilterSizeA", "-2", [](LibXlWrapper& w) { return w.filter_column_filter_size(kColumn); },
             -2},
        });
}

TEST_F(FilterTest, RangeGettersWriteBackEachBoundInOrder) {
    using Getter = bool (LibXlWrapper::*)(XlHandle, int&, int&, int&, int&);
    // Both range getters share one member-pointer type, so one loop body checks that each writes
    // its four bounds in the order of its parameters.
    const std::pair<const char*, Getter> getters[] = {
        {"xlAutoFilterGetRefA", &LibXlWrapper::auto_filter_get_ref},
        {"xlAutoFilterGetSortRangeA", &LibXlWrapper::auto_filter_get_sort_range},
    };
    for (const auto& [name, getter] : getters) {
        // Failures inside the loop are labelled with the export name, which tells which of the two
        // getters broke.
        SCOPED_TRACE(name);
        // The fake is reset before each getter so that the scripts set for one export do not carry
        // into the next pass.
        fake::FakeReset();
        ASSERT_TRUE(fake::script(name, "1"));
        // Out-parameter positions count the handle as argument 1, so 2 to 5 feed first row, last
        // row, first column and last column. The distinct values 1, 20, 3 and 8 expose any swap.
        ASSERT_TRUE(fake::script_out(name, 2, "1"));
        ASSERT_TRUE(fake::script_out(name, 3, "20"));
        ASSERT_TRUE(fake::script_out(name, 4, "3"));
        ASSERT_TRUE(fake::script_out(name, 5, "8"));
        // Starting every output at -1 shows whether the getter wrote it at all.
        int first_row = -1, last_row = -1, first_column = -1, last_column = -1;
        EXPECT_TRUE((wrapper.*getter)(kAutoFilter, first_row, last_row, first_column, last_column));
        EXPECT_EQ(first_row, 1);
        EXPECT_EQ(last_row, 20);
        EXPECT_EQ(first_column, 3);
        EXPECT_EQ(last_column, 8);
        // A returned 2 makes the getter report false; its outputs are not checked on this path.
        ASSERT_TRUE(fake::script(name, "2"));
        EXPECT_FALSE((wrapper.*getter)(kAutoFilter, first_row, last_row, first_column, last_column));
    }
}

// Both getters report success only for a returned 1: the sort getter fails on 2 and the top-10
// getter on 0. Each maps out positions 2 onward to its output parameters in order, including the
// double 12.5 into value.
TEST_F(FilterTest, SortAndTop10GettersWriteBack) {
    ASSERT_TRUE(fake::script("xlAutoFilterGetSortA", "1"));
    ASSERT_TRUE(fake::script_out("xlAutoFilterGetSortA", 2, "4"));
    ASSERT_TRUE(fake::script_out("xlAutoFilterGetSortA", 3, "2"));
    int column_index = -1, descending = -1;
    EXPECT_TRUE(wrapper.auto_filter_get_sort(kAutoFilter, column_index, descending));
    EXPECT_EQ(column_index, 4);
    EXPECT_EQ(descending, 2);

    ASSERT_TRUE(fake::script("xlFilterColumnGetTop10A", "1"));
    ASSERT_TRUE(fake::script_out("xlFilterColumnGetTop10A", 2, "12.5"));
    ASSERT_TRUE(fake::script_out("xlFilterColumnGetTop10A", 3, "0"));
    ASSERT_TRUE(fake::script_out("xlFilterColumnGetTop10A", 4, "5"));
    double value = -1;
    int top = -1, percent = -1;
    EXPECT_TRUE(wrapper.filter_column_get_top10(kColumn, value, top, percent));
    EXPECT_EQ(value, 12.5);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(percent, 5);

    ASSERT_TRUE(fake::script("xlAutoFilterGetSortA", "2"));
    EXPECT_FALSE(wrapper.auto_filter_get_sort(kAutoFilter, column_index, descending));
    ASSERT_TRUE(fake::script("xlFilterColumnGetTop10A", "0"));
    EXPECT_FALSE(wrapper.filter_column_get_top10(kColumn, value, top, percent));
}

TEST_F(FilterTest, CustomFilterCopiesBothValuesAtOnce) {
    // Positions 2 to 6 feed operator1, value1, operator2, value2 and and_op. Both texts start as
    // "old", so a missed copy would show.
    ASSERT_TRUE(fake::script("xlFilterColumnGetCustomFilterA", "1"));
    ASSERT_TRUE(fake::script_out("xlFilterColumnGetCustomFilterA", 2, "2"));
    ASSERT_TRUE(fake::script_out("xlFilterColumnGetCustomFilterA", 3, "大于"));
    ASSERT_TRUE(fake::script_out("xlFilterColumnGetCustomFilterA", 4, "5"));
    ASSERT_TRUE(fake::script_out("xlFilterColumnGetCustomFilterA", 5, "小于"));
    ASSERT_TRUE(fake::script_out("xlFilterColumnGetCustomFilterA", 6, "1"));
    int operator1 = -1, operator2 = -1, and_op = -1;
    Text value1 = "old", value2 = "old";
    EXPECT_TRUE(wrapper.filter_column_get_custom_filter(kColumn, operator1, value1, operator2, value2, and_op));
    wrapper.filter_column_index(kColumn);  // the fake overwrites the texts it handed out
    EXPECT_EQ(operator1, 2);
    EXPECT_EQ(value1, "大于");
    EXPECT_EQ(operator2, 5);
    EXPECT_EQ(value2, "小于");
    EXPECT_EQ(and_op, 1);

    // A null second value clears the caller's text.
    ASSERT_TRUE(fake::script("xlFilterColumnGetCustomFilterA", "2"));
    // Only position 5 is rescripted to null. value1 still matches "大于" while the null second text
    // becomes an empty string, although the call itself reports false.
    ASSERT_TRUE(fake::script_out("xlFilterColumnGetCustomFilterA", 5, nullptr));
    EXPECT_FALSE(wrapper.filter_column_get_custom_filter(kColumn, operator1, value1, operator2, value2, and_op));
    EXPECT_EQ(value1, "大于");
    EXPECT_EQ(value2, "");
}

// The value is compared only after another export has run, which shows the wrapper copied the text
// before returning. A null text from the export comes back as an empty Text.
TEST_F(FilterTest, FilterValueIsCopiedAtOnceAndNullGivesEmpty) {
    ASSERT_TRUE(fake::script("xlFilterColumnFilterA", "广州"));
    Text value = wrapper.filter_column_filter(kColumn, 0);
    wrapper.filter_column_index(kColumn);  // the fake overwrites the texts it handed out
    EXPECT_EQ(value, "广州");
    ASSERT_TRUE(fake::script("xlFilterColumnFilterA", nullptr));
    EXPECT_EQ(wrapper.filter_column_filter(kColumn, 0), "");
}

}  // namespace
