// Find-previous and sorting: one row per call form, and the branches a row
// cannot show (custom lists Excel did or did not add, passes of keys, key
// texts without a column).
#include "excel/excel_app.h"
#include "tests/excel/excel_fixture.h"
#include "tests/excel/operation_table.h"

namespace excel {

namespace {

using SortTest = ExcelFixture;

// The sheet sort_multi_key works on: Sheets.Item(2), whose used range starts
// in row 3 and has 10 rows (rows 3 to 12).
#define SHEET_2 "Sheets.Item(2).UsedRange.Rows.Count -> 10.0", "Sheets.Item(2).UsedRange.Row -> 3.0"
#define READS_SHEET_2                                                                                     \
    "get App.Sheets", "get Sheets2.Item(2)", "get Item.Sort", "get Item.UsedRange", "get UsedRange.Rows", \
        "get Rows.Count", "get UsedRange.Row", "get App.Version"
#define SORT_OBJECT "Sheets.Item(2).Sort.SortFields"
#define PROPERTIES(header, match_case, method)                                                   \
    "put Sort.Orientation = 1", "put Sort.Header = " header, "put Sort.MatchCase = " match_case, \
        "put Sort.SortMethod = " method, "call Sort.Apply()"

TEST(ExcelAppFindPrevious, Table) {
    run_app_table({
        // Both ranges are the active sheet's; the start cell passes as a value.
        {OP(x.find_previous("C5", "A1:F20")),
         {"Range(\"A1:F20\").FindPrevious.Address(False, False) -> \"B3\"", "Range(\"C5\")"},
         "\"B3\"",
         {"get App.Range(\"A1:F20\")", "get App.Range(\"C5\")", "call Range.FindPrevious(<Range2>)",
          "get FindPrevious.Address(False, False)"},
         "\"\""},
        {OP(x.find_previous("C5", "A1:F20", true, true)),
         {"Range(\"A1:F20\").FindPrevious.Address(True, True) -> \"$B$3\"", "Range(\"C5\")"},
         "\"$B$3\"",
         {"get App.Range(\"A1:F20\")", "get App.Range(\"C5\")", "call Range.FindPrevious(<Range2>)",
          "get FindPrevious.Address(True, True)"},
         "\"\""},
        // Nothing left to find.
        {OP(x.find_previous("C5", "A1:F20")),
         {"Range(\"A1:F20\").FindPrevious -> nothing", "Range(\"C5\")"},
         "\"\"",
         {"get App.Range(\"A1:F20\")", "get App.Range(\"C5\")", "call Range.FindPrevious(<Range2>)"},
         "\"\""},
    });
}

TEST(ExcelAppSortByKeys, Table) {
    run_app_table({
        // One key: OrderCustom 1 is Excel's normal order, no Orientation.
        {OP(x.sort_by_keys(2, "A2:D9", "B2")),
         {"Worksheets.Item(2).Range(\"A2:D9\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"A2:D9\")",
          "call Range.Sort(\"B2\", 1, missing, missing, missing, missing, missing, 1, 1, False)"},
         "empty"},
        {OP(x.sort_by_keys(2, "A2:D9", "B2", 2, Text("C2"), 2, {}, {}, {}, 2, true)),
         {"Worksheets.Item(2).Range(\"A2:D9\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"A2:D9\")",
          "call Range.Sort(\"B2\", 2, \"C2\", missing, 2, missing, missing, 2, 1, True)"},
         "empty"},
        // Three keys pass Orientation, 0 when omitted.
        {OP(x.sort_by_keys(2, "A2:D9", "B2", {}, Text("C2"), {}, Text("D2"))),
         {"Worksheets.Item(2).Range(\"A2:D9\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"A2:D9\")",
          "call Range.Sort(\"B2\", 1, \"C2\", missing, 1, \"D2\", 1, 1, 1, False, 0)"},
         "empty"},
        {OP(x.sort_by_keys(2, "A2:D9", "B2", 2, Text("C2"), 1, Text("D2"), 2, {}, 2, false, 2)),
         {"Worksheets.Item(2).Range(\"A2:D9\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"A2:D9\")",
          "call Range.Sort(\"B2\", 2, \"C2\", missing, 1, \"D2\", 2, 2, 1, False, 2)"},
         "empty"},
        // A third key without a second sorts nothing.
        {OP(x.sort_by_keys(2, "A2:D9", "B2", {}, {}, {}, Text("D2"))),
         {"Worksheets.Item(2).Range(\"A2:D9\")"},
         "empty",
         {"get App.Worksheets", "get Worksheets.Item(2)", "get Item.Range(\"A2:D9\")"},
         "empty"},
        // No sheet: the sheet shown. Its Index counts chart sheets, which
        // Worksheets does not, so it is not looked up by number.
        {OP(x.sort_by_keys({}, "A2:D9", "B2")),
         {"ActiveSheet.Range(\"A2:D9\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Range(\"A2:D9\")",
          "call Range.Sort(\"B2\", 1, missing, missing, missing, missing, missing, 1, 1, False)"},
         "empty"},
    });
}

// Excel adds a custom list only when it has no equal one; the count before
// and after tells which, and only an added list is deleted again.
TEST(ExcelAppSortByKeys, CustomList) {
    struct Case {
        const char* name;
        std::vector<Variant> counts;  // CustomListCount before, then after
        Variant equal_list;           // GetCustomListNum
        std::vector<const char*> after_add;
    };
    const Case cases[] = {
        {"added as list 5: sorted by it, then deleted",
         {4.0, 5.0},
         {},
         {"get App.Worksheets", "get Worksheets.Item(1)", "get Item.Range(\"A1:B9\")",
          "call Range.Sort(\"A1\", 1, missing, missing, missing, missing, missing, 1, 6, False)", "get App.Application",
          "call Application.DeleteCustomList(5)"}},
        {"equal to the user's list 3: sorted by it, kept",
         {4.0, 4.0},
         3.0,
         {"get App.Application", "call Application.GetCustomListNum(texts{\"高\", \"中\", \"低\"})",
          "get App.Worksheets", "get Worksheets.Item(1)", "get Item.Range(\"A1:B9\")",
          "call Range.Sort(\"A1\", 1, missing, missing, missing, missing, missing, 1, 4, False)"}},
        {"not added at all: normal order, nothing deleted",
         {4.0, 4.0},
         0.0,
         {"get App.Application", "call Application.GetCustomListNum(texts{\"高\", \"中\", \"低\"})",
          "get App.Worksheets", "get Worksheets.Item(1)", "get Item.Range(\"A1:B9\")",
          "call Range.Sort(\"A1\", 1, missing, missing, missing, missing, missing, 1, 1, False)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeExcel fake;
        FakeObject& application = fake.world.object("Application");
        fake.app.set("Application", application);
        application.answers("CustomListCount", c.counts);
        application.set("GetCustomListNum", c.equal_list);
        fake.chain("Worksheets.Item(1).Range(\"A1:B9\")");
        fake.world.clear_log();
        fake.world.snapshot_refs();
        fake.excel->sort_by_keys(1, "A1:B9", "A1", {}, {}, {}, {}, {}, std::vector<Text>{"高", "中", "低"});
        std::vector<const char*> expected = {
            "get App.Application", "get Application.CustomListCount",
            "get App.Application", "call Application.AddCustomList(texts{\"高\", \"中\", \"低\"})",
            "get App.Application", "get Application.CustomListCount"};
        expected.insert(expected.end(), c.after_add.begin(), c.after_add.end());
        Text want;
        for (const char* line : expected) want += Text(line) + "\n";
        EXPECT_EQ(fake.world.script(), want);
        EXPECT_EQ(fake.world.ref_changes(), "");
    }
}

// A third key without a second sorts nothing, yet the list it brought is
// added and taken away again.
TEST_F(SortTest, SortByKeysWithoutSecondKeyStillRemovesItsList) {
    FakeObject& application = world.object("Application");
    app.set("Application", application);
    application.answers("CustomListCount", {2.0, 3.0});
    chain("Worksheets.Item(1).Range(\"A1:B9\")");
    world.clear_log();
    excel->sort_by_keys(1, "A1:B9", "A1", {}, {}, {}, Text("C1"), {}, std::vector<Text>{"甲", "乙"});
    EXPECT_EQ(world.take_script(),
              script({"get App.Application", "get Application.CustomListCount", "get App.Application",
                      "call Application.AddCustomList(texts{\"甲\", \"乙\"})", "get App.Application",
                      "get Application.CustomListCount", "get App.Worksheets", "get Worksheets.Item(1)",
                      "get Item.Range(\"A1:B9\")", "get App.Application", "call Application.DeleteCustomList(3)"}));
}

TEST(ExcelAppSortMultiKey, Table) {
    run_app_table({
        // Excel 2007 on: one sort field per key over the block's rows of its
        // column, key 1 first; B ascending, D descending; Header 1.
        {OP(x.sort_multi_key("A4:F9", "B|D:1", 2)),
         {SHEET_2, "Version -> \"12.0\"", SORT_OBJECT, "Sheets.Item(2).Range(\"B4:B9\")",
          "Sheets.Item(2).Range(\"D4:D9\")", "Sheets.Item(2).Range(\"A4:F9\")"},
         "empty",
         {READS_SHEET_2, "get Sort.SortFields", "call SortFields.Clear()", "get Item.Range(\"B4:B9\")",
          "get Sort.SortFields", "call SortFields.Add(<Range>, 0, 1)", "get Item.Range(\"D4:D9\")",
          "get Sort.SortFields", "call SortFields.Add(<Range2>, 0, 2)", "get Item.Range(\"A4:F9\")",
          "call Sort.SetRange(<Range3>)", PROPERTIES("1", "False", "1")},
         "empty"},
        // The same before Excel 2007: one Range.Sort on key cells of the
        // sorted sheet in the block's first row; Header 0.
        {OP(x.sort_multi_key("A4:F9", "B|D:1", 2)),
         {SHEET_2, "Version -> \"11.0\"", "Sheets.Item(2).Range(\"B4\")", "Sheets.Item(2).Range(\"D4\")",
          "Sheets.Item(2).Range(\"A4:F9\")"},
         "empty",
         {READS_SHEET_2, "get Item.Range(\"B4\")", "get Item.Range(\"D4\")", "get Item.Range(\"A4:F9\")",
          "call Range3.Sort(<Range>, 1, <Range2>, missing, 2, missing, missing, 0, 1, False, 1, 1, 0, 0, 0)"},
         "empty"},
        // One key: the second and third are omitted; the caller's settings.
        {OP(x.sort_multi_key("A4:F9", "C", 2, {}, 2, 1, true)),
         {SHEET_2, "Version -> \"10.0\"", "Sheets.Item(2).Range(\"C4\")", "Sheets.Item(2).Range(\"A4:F9\")"},
         "empty",
         {READS_SHEET_2, "get Item.Range(\"C4\")", "get Item.Range(\"A4:F9\")",
          "call Range2.Sort(<Range>, 1, missing, missing, missing, missing, missing, 1, 1, True, 1, 2, 0, 0, 0)"},
         "empty"},
        // An unreadable version is an old one.
        {OP(x.sort_multi_key("A4:F9", "C", 2)),
         {SHEET_2, "Version -> fail", "Sheets.Item(2).Range(\"C4\")", "Sheets.Item(2).Range(\"A4:F9\")"},
         "empty",
         {READS_SHEET_2, "get Item.Range(\"C4\")", "get Item.Range(\"A4:F9\")",
          "call Range2.Sort(<Range>, 1, missing, missing, missing, missing, missing, 0, 1, False, 1, 1, 0, 0, 0)"},
         "empty"},
        // A given order holds for every key; a part with more than one ":"
        // or no digit sorts ascending.
        {OP(x.sort_multi_key("A4:F9", "B:0|D:1", 2, 1)),
         {SHEET_2, "Version -> \"14.0\"", SORT_OBJECT, "Sheets.Item(2).Range(\"B4:B9\")",
          "Sheets.Item(2).Range(\"D4:D9\")", "Sheets.Item(2).Range(\"A4:F9\")"},
         "empty",
         {READS_SHEET_2, "get Sort.SortFields", "call SortFields.Clear()", "get Item.Range(\"B4:B9\")",
          "get Sort.SortFields", "call SortFields.Add(<Range>, 0, 2)", "get Item.Range(\"D4:D9\")",
          "get Sort.SortFields", "call SortFields.Add(<Range2>, 0, 2)", "get Item.Range(\"A4:F9\")",
          "call Sort.SetRange(<Range3>)", PROPERTIES("1", "False", "1")},
         "empty"},
        {OP(x.sort_multi_key("A4:F9", "C:x|E:1:2", 2, {}, 2, 2, true)),
         {SHEET_2, "Version -> \"12.0\"", SORT_OBJECT, "Sheets.Item(2).Range(\"C4:C9\")",
          "Sheets.Item(2).Range(\"E4:E9\")", "Sheets.Item(2).Range(\"A4:F9\")"},
         "empty",
         {READS_SHEET_2, "get Sort.SortFields", "call SortFields.Clear()", "get Item.Range(\"C4:C9\")",
          "get Sort.SortFields", "call SortFields.Add(<Range>, 0, 1)", "get Item.Range(\"E4:E9\")",
          "get Sort.SortFields", "call SortFields.Add(<Range2>, 0, 1)", "get Item.Range(\"A4:F9\")",
          "call Sort.SetRange(<Range3>)", PROPERTIES("2", "True", "2")},
         "empty"},
        // Rows of the block: absolute addresses; whole columns and a single
        // cell reach the used range's last row, 12, not its row count, 10.
        {OP(x.sort_multi_key("$A$5:$C$8", "A", 2)),
         {SHEET_2, "Version -> \"12.0\"", SORT_OBJECT, "Sheets.Item(2).Range(\"A5:A8\")",
          "Sheets.Item(2).Range(\"$A$5:$C$8\")"},
         "empty",
         {READS_SHEET_2, "get Sort.SortFields", "call SortFields.Clear()", "get Item.Range(\"A5:A8\")",
          "get Sort.SortFields", "call SortFields.Add(<Range>, 0, 1)", "get Item.Range(\"$A$5:$C$8\")",
          "call Sort.SetRange(<Range2>)", PROPERTIES("1", "False", "1")},
         "empty"},
        {OP(x.sort_multi_key("A:F", "A", 2)),
         {SHEET_2, "Version -> \"12.0\"", SORT_OBJECT, "Sheets.Item(2).Range(\"A1:A12\")",
          "Sheets.Item(2).Range(\"A:F\")"},
         "empty",
         {READS_SHEET_2, "get Sort.SortFields", "call SortFields.Clear()", "get Item.Range(\"A1:A12\")",
          "get Sort.SortFields", "call SortFields.Add(<Range>, 0, 1)", "get Item.Range(\"A:F\")",
          "call Sort.SetRange(<Range2>)", PROPERTIES("1", "False", "1")},
         "empty"},
        {OP(x.sort_multi_key("A5", "A", 2)),
         {SHEET_2, "Version -> \"12.0\"", SORT_OBJECT, "Sheets.Item(2).Range(\"A1:A12\")",
          "Sheets.Item(2).Range(\"A5\")"},
         "empty",
         {READS_SHEET_2, "get Sort.SortFields", "call SortFields.Clear()", "get Item.Range(\"A1:A12\")",
          "get Sort.SortFields", "call SortFields.Add(<Range>, 0, 1)", "get Item.Range(\"A5\")",
          "call Sort.SetRange(<Range2>)", PROPERTIES("1", "False", "1")},
         "empty"},
        // No sheet: the active sheet's number, in Sheets as Index counts.
        {OP(x.sort_multi_key("A4:F9", "C")),
         {SHEET_2, "Version -> \"12.0\"", SORT_OBJECT, "Sheets.Item(2).Range(\"C4:C9\")",
          "Sheets.Item(2).Range(\"A4:F9\")"},
         "empty",
         {"get App.ActiveSheet", "get Active.Index", READS_SHEET_2, "get Sort.SortFields", "call SortFields.Clear()",
          "get Item.Range(\"C4:C9\")", "get Sort.SortFields", "call SortFields.Add(<Range>, 0, 1)",
          "get Item.Range(\"A4:F9\")", "call Sort.SetRange(<Range2>)", PROPERTIES("1", "False", "1")},
         "empty"},
        // No keys at all: the sort object still applies; Range.Sort is not
        // called.
        {OP(x.sort_multi_key("A4:F9", "", 2)),
         {SHEET_2, "Version -> \"12.0\"", SORT_OBJECT, "Sheets.Item(2).Range(\"A4:F9\")"},
         "empty",
         {READS_SHEET_2, "get Sort.SortFields", "call SortFields.Clear()", "get Item.Range(\"A4:F9\")",
          "call Sort.SetRange(<Range>)", PROPERTIES("1", "False", "1")},
         "empty"},
        {OP(x.sort_multi_key("A4:F9", "", 2)), {SHEET_2, "Version -> \"11.0\""}, "empty", {READS_SHEET_2}, "empty"},
    });
}

// Before Excel 2007 keys go three to a Range.Sort, from the last three on, so
// that the first keys are applied last and decide most.
TEST(ExcelAppSortMultiKey, PassesOfThreeFromTheEnd) {
    struct Case {
        const char* keys;
        std::vector<const char*> passes;  // the key cells of each Sort, in order
    };
    const Case cases[] = {
        {"A|B|C", {"A2 B2 C2"}},
        {"A|B|C|D", {"B2 C2 D2", "A2"}},
        {"A|B|C|D|E", {"C2 D2 E2", "A2 B2"}},
        {"A|B|C|D|E|F", {"D2 E2 F2", "A2 B2 C2"}},
        {"A|B|C|D|E|F|G", {"E2 F2 G2", "B2 C2 D2", "A2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        FakeExcel fake;
        fake.chain("Version -> \"11.0\"");
        fake.chain("Sheets.Item(1)");
        FakeObject& sheet = fake.world.object("Item");
        sheet.set("Range(\"A2:G30\")", fake.world.object("Block"));
        // Each key cell answers itself, so each Sort shows which keys it got.
        for (const char* column : {"A", "B", "C", "D", "E", "F", "G"}) {
            Text cell = Text(column) + "2";
            sheet.set("Range(\"" + cell + "\")", Variant(cell));
        }
        fake.world.clear_log();
        fake.world.snapshot_refs();
        fake.excel->sort_multi_key("A2:G30", c.keys, 1);
        EXPECT_EQ(fake.world.ref_changes(), "");
        std::vector<Text> sorts;
        for (const FakeCall& call : fake.world.calls()) {
            if (call.member != "Sort" || call.kind != FakeKind::call) continue;
            Text keys;
            for (int position : {0, 2, 5})
                if (call.args[position].text != "missing") keys += (keys.empty() ? "" : " ") + call.args[position].text;
            sorts.push_back(keys);
        }
        std::vector<Text> expected;
        for (const char* pass : c.passes) {
            Text quoted;
            for (const Text& cell : split_text(pass, " ")) quoted += (quoted.empty() ? "\"" : " \"") + cell + "\"";
            expected.push_back(quoted);
        }
        EXPECT_EQ(sorts, expected);
    }
}

// A key part without a column ("B||D", a leading "|", ":1") would address
// whole rows or nothing: no call is made and the last-error text says so.
TEST_F(SortTest, SortMultiKeyWithoutAColumnFails) {
    for (const char* keys : {"B||D", "|B", "B|:1", "||"}) {
        SCOPED_TRACE(keys);
        chain("Version -> \"12.0\"");
        world.clear_log();
        set_com_last_error_text("");
        excel->sort_multi_key("A2:F9", keys, 1);
        EXPECT_EQ(world.take_script(), "");
        EXPECT_NE(com_last_error_text(), "");
    }
}

}  // namespace

}  // namespace excel
