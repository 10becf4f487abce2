#include "platform/automation.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <thread>

#include "tests/excel/fake_dispatch.h"

namespace {

class Automation : public ::testing::Test {
protected:
    void SetUp() override {
        set_com_last_error_text("");
        x.set("Self", x);
        holder = x.com();
        world.snapshot_refs();
    }
    void TearDown() override { EXPECT_EQ(world.ref_changes(), ""); }

    FakeWorld world;
    FakeObject& x = world.object("X");
    ComObject holder;
};

TEST_F(Automation, ReadsConvertTheResult) {
    x.set("Int", 7)
        .set("Real", 2.75)
        .set("Negative", -2.75)
        .set("Flag", true)
        .set("Name", "Sheet1")
        .set("NumberText", "12.5");
    EXPECT_EQ(holder.get_int("Int"), 7);
    EXPECT_EQ(holder.get_number("Real"), 2.75);
    EXPECT_EQ(holder.get_int("Real"), 2);
    EXPECT_EQ(holder.get_int("Negative"), -2);
    EXPECT_TRUE(holder.get_bool("Flag"));
    EXPECT_EQ(holder.get_text("Name"), "Sheet1");
    EXPECT_EQ(holder.get_text("Int"), "7");
    EXPECT_EQ(holder.get_number("NumberText"), 12.5);
    EXPECT_EQ(holder.get_variant("Int").type(), VT_I4);
    EXPECT_EQ(holder.get("Self").pointer(), static_cast<IDispatch*>(&x));
    EXPECT_EQ(com_last_error_text(), "");
}

TEST_F(Automation, MembersAreCalledAsSpelled) {
    x.set("Name", "abc");
    EXPECT_EQ(holder.get_text("NAME"), "abc");
    holder.call("FIND");
    holder.put("visible", {true});
    EXPECT_EQ(world.take_script(), script({
                                       "get X.NAME",
                                       "call X.FIND()",
                                       "put X.visible = True",
                                   }));
}

TEST_F(Automation, ArgumentsKeepTheirTypesAndOrder) {
    FakeObject& other = world.object("Other");
    ComObject other_holder = other.com();
    holder.call("Method", {3, 2.5, true, "text", other_holder, Variant(4), ComObject()});
    ASSERT_EQ(world.calls().size(), 1u);
    EXPECT_EQ(world.take_script(), script({"call X.Method(3, 2.5, True, \"text\", <Other>, 4, nothing)"}));
}

// The fake reads DISPPARAMS the COM way (last argument first); checked here
// with a hand-made call so that the layer's tests can trust its log.
TEST_F(Automation, FakeReadsArgumentsLastFirst) {
    BSTR name = bstr_from_text("Add");
    DISPID id;
    ASSERT_EQ(x.GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
    SysFreeString(name);
    VARIANT args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    args[0].vt = VT_I4;
    args[0].lVal = 2;  // the second argument
    args[1].vt = VT_I4;
    args[1].lVal = 1;  // the first
    DISPPARAMS params = {args, nullptr, 2, 0};
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(x.Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(world.take_script(), script({"call X.Add(1, 2)"}));
}

TEST_F(Automation, OmittedArgumentsAtTheEndAreDropped) {
    Opt<int> omitted, given = 5;
    holder.call("M", {1, kMissing, 3, kMissing, kMissing});
    holder.call("M", {omitted, given, omitted});
    holder.call("M", {kMissing});
    holder.get_text("Address", {kMissing, false});
    ASSERT_EQ(world.calls().size(), 4u);
    EXPECT_EQ(world.calls()[0].args[1].type, VT_ERROR);
    EXPECT_EQ(world.take_script(), script({
                                       "call X.M(1, missing, 3)",
                                       "call X.M(missing, 5)",
                                       "call X.M()",
                                       "get X.Address(missing, False)",
                                   }));
}

TEST_F(Automation, WriteFallsBackToPutByReferenceThenMethod) {
    struct Case {
        const char* name;
        std::vector<FakeKind> refused;
        bool ok;
        const char* script;
    } cases[] = {
        {"put", {}, true, "put X.Protect(\"pw\") = True\n"},
        {"putref", {FakeKind::put}, true, "put X.Protect(\"pw\") = True\nputref X.Protect(\"pw\") = True\n"},
        {"method",
         {FakeKind::put, FakeKind::putref},
         true,
         "put X.Protect(\"pw\") = True\nputref X.Protect(\"pw\") = True\ncall X.Protect(\"pw\", True)\n"},
        {"none",
         {FakeKind::put, FakeKind::putref, FakeKind::call},
         false,
         "put X.Protect(\"pw\") = True\nputref X.Protect(\"pw\") = True\ncall X.Protect(\"pw\", True)\n"},
    };
    for (const Case& c : cases) {
        FakeObject& target = world.object(c.name);
        for (FakeKind kind : c.refused) target.refuse("Protect", kind);
        ComObject object = target.com();
        world.clear_log();
        EXPECT_EQ(object.put("Protect", {"pw", true}), c.ok) << c.name;
        EXPECT_EQ(com_last_error_text().empty(), c.ok) << c.name;
        Text expected = replace_subtext(c.script, "X.", Text(c.name) + ".");
        EXPECT_EQ(world.take_script(), expected) << c.name;
    }
}

TEST_F(Automation, WriteWithoutValueFails) {
    EXPECT_FALSE(holder.put("DisplayFullScreen", {Opt<bool>()}));
    EXPECT_NE(com_last_error_text(), "");
    EXPECT_EQ(world.take_script(), script({"put X.DisplayFullScreen", "putref X.DisplayFullScreen"}));
}

TEST_F(Automation, WrittenValueReadsBack) {
    EXPECT_TRUE(holder.put("Saved", {false}));
    EXPECT_FALSE(holder.get_bool("Saved"));
    EXPECT_TRUE(holder.put("_Default", {1, 2, "v"}));
    EXPECT_EQ(holder.get_text("_Default", {1, 2}), "v");
}

TEST_F(Automation, FailedStepMakesTheRestOfTheChainFailQuietly) {
    x.fail("ActiveWorkbook", "没有工作簿");
    EXPECT_EQ(holder.get("ActiveWorkbook").get("Sheets").get_int("Count"), 0);
    EXPECT_NE(com_last_error_text(), "");
    EXPECT_EQ(world.take_script(), script({"get X.ActiveWorkbook"}));

    x.set("Count", 2);
    EXPECT_EQ(holder.get_int("Count"), 2);
    EXPECT_EQ(com_last_error_text(), "");
}

TEST_F(Automation, ServerDescriptionBecomesTheLastErrorText) {
    x.fail("Open", "找不到文件");
    holder.call("Open", {"a.xls"});
    EXPECT_NE(com_last_error_text().find("找不到文件"), Text::npos) << com_last_error_text();
}

TEST_F(Automation, EveryCallOnAnEmptyHolderFails) {
    ComObject empty;
    struct Step {
        const char* name;
        std::function<void()> run;
    } steps[] = {
        {"get", [&] { EXPECT_TRUE(empty.get("A").empty()); }},
        {"get_text", [&] { EXPECT_EQ(empty.get_text("A"), ""); }},
        {"get_int", [&] { EXPECT_EQ(empty.get_int("A"), 0); }},
        {"get_bool", [&] { EXPECT_FALSE(empty.get_bool("A")); }},
        {"get_variant", [&] { EXPECT_TRUE(empty.get_variant("A").empty()); }},
        {"put", [&] { EXPECT_FALSE(empty.put("A", {1})); }},
        {"call", [&] { EXPECT_TRUE(empty.call("A").empty()); }},
        {"call_number", [&] { EXPECT_EQ(empty.call_number("A"), 0); }},
    };
    for (const Step& step : steps) {
        set_com_last_error_text("");
        step.run();
        EXPECT_NE(com_last_error_text(), "") << step.name;
    }
}

TEST_F(Automation, UnknownMemberFailsBeforeAnyCall) {
    x.lacks("Nope");
    EXPECT_EQ(holder.get_text("Nope"), "");
    EXPECT_NE(com_last_error_text(), "");
    EXPECT_EQ(world.take_script(), "");
}

TEST_F(Automation, ValueThatCannotBeConvertedFails) {
    Variant null_value;
    null_value.raw().vt = VT_NULL;
    x.set("Word", "abc").set("Mixed", null_value).set("Nothing", Variant());
    EXPECT_EQ(holder.get_number("Word"), 0);
    EXPECT_NE(com_last_error_text(), "");
    EXPECT_EQ(holder.get_text("Nothing"), "");
    EXPECT_EQ(com_last_error_text(), "");
    EXPECT_EQ(holder.get_text("Mixed"), "");
    EXPECT_NE(com_last_error_text(), "");
}

// A range's Value: rows of variants, both bounds from 1, the first
// dimension the rows; its elements come down each column.
TEST_F(Automation, RangeValueArrives2DFromOne) {
    x.set("Value", Variant::table({{1, "乙"}, {2.5, Variant::error(static_cast<SCODE>(0x800A07D7))}}));
    Variant value = holder.get_variant("Value");
    ASSERT_TRUE(value.is_array());
    SAFEARRAY* array = value.raw().parray;
    ASSERT_EQ(SafeArrayGetDim(array), 2u);
    LONG lower = 0, upper = 0;
    for (UINT d = 1; d <= 2; ++d) {
        SafeArrayGetLBound(array, d, &lower);
        SafeArrayGetUBound(array, d, &upper);
        EXPECT_EQ(lower, 1);
        EXPECT_EQ(upper, 2);
    }
    // (row 2, column 1) as a server's own element access reaches it.
    LONG at[] = {2, 1};
    Variant element;
    ASSERT_EQ(SafeArrayGetElement(array, at, &element.raw()), S_OK);
    EXPECT_EQ(element.number(), 2.5);
    std::vector<Text> texts;
    for (const Variant& item : value.elements()) texts.push_back(item.text());
    EXPECT_EQ(texts, (std::vector<Text>{"1", "2.5", "乙", "#DIV/0!"}));
    EXPECT_EQ(world.describe(value.raw()), "{{1, \"乙\"}, {2.5, error 2007}}");
    EXPECT_TRUE(Variant(3).elements().empty());
}

TEST_F(Automation, ListsGoOutFromOne) {
    Variant texts = Variant::list(std::vector<Text>{"甲", "b"});
    EXPECT_EQ(texts.type(), VT_ARRAY | VT_BSTR);
    Variant items = Variant::list(std::vector<Variant>{2, "x"});
    EXPECT_EQ(items.type(), VT_ARRAY | VT_VARIANT);
    holder.call("Filter", {texts, items});
    EXPECT_EQ(world.take_script(), script({"call X.Filter(texts{\"甲\", \"b\"}, {2, \"x\"})"}));
    EXPECT_EQ(Variant::list(std::vector<Text>{}).elements().size(), 0u);
}

// Excel's cell errors read as the text the cell shows; other error codes
// are no value. Null (a mixed property) is no bool.
TEST_F(Automation, CellErrorsAndNull) {
    struct Case {
        SCODE code;
        const char* text;
        bool ok;
    } cases[] = {
        {static_cast<SCODE>(0x800A07D0), "#NULL!", true},
        {static_cast<SCODE>(0x800A07D7), "#DIV/0!", true},
        {static_cast<SCODE>(0x800A07DF), "#VALUE!", true},
        {static_cast<SCODE>(0x800A07E7), "#REF!", true},
        {static_cast<SCODE>(0x800A07ED), "#NAME?", true},
        {static_cast<SCODE>(0x800A07F4), "#NUM!", true},
        {static_cast<SCODE>(0x800A07FA), "#N/A", true},
        {static_cast<SCODE>(0x800A07D1), "", false},
        {E_FAIL, "", false},
    };
    for (const Case& c : cases) {
        x.set("Value", Variant::error(c.code));
        EXPECT_EQ(holder.get_text("Value"), c.text) << c.code;
        EXPECT_EQ(com_last_error_text().empty(), c.ok) << c.code;
    }
    x.set("MergeCells", Variant::null());
    EXPECT_FALSE(holder.get_bool("MergeCells"));
    EXPECT_NE(com_last_error_text(), "");
    Variant mixed = holder.get_variant("MergeCells");
    EXPECT_TRUE(mixed.is_null());
    EXPECT_FALSE(mixed.to_bool());
    EXPECT_EQ(com_last_error_text(), "");
}

TEST_F(Automation, ResultThatIsNoObjectGivesAnEmptyHolderWithoutError) {
    x.set("Select", true);
    EXPECT_TRUE(holder.call("Select").empty());
    EXPECT_EQ(com_last_error_text(), "");
}

TEST_F(Automation, LastErrorTextIsPerThread) {
    x.fail("Bad");
    holder.get_text("Bad");
    ASSERT_NE(com_last_error_text(), "");
    Text seen = "unset";
    std::thread([&] { seen = com_last_error_text(); }).join();
    EXPECT_EQ(seen, "");
    std::thread([] { ComObject().get_text("A"); }).join();
    EXPECT_NE(com_last_error_text(), "");
    holder.get_text("Fine");
    std::thread([] { ComObject().get_text("A"); }).join();
    EXPECT_EQ(com_last_error_text(), "");
}

TEST_F(Automation, GbkTextsSurviveTheRoundTrip) {
    const char gbk[] = "二〇一九年报表 Ａ１";
    const wchar_t wide[] = L"二〇一九年报表 Ａ１";
    holder.call("Open", {gbk});
    ASSERT_EQ(world.calls().size(), 1u);
    EXPECT_EQ(world.calls()[0].args[0].wide, wide);
    EXPECT_TRUE(holder.put("Caption", {gbk}));
    EXPECT_EQ(holder.get_text("Caption"), gbk);
    x.set("Name", "三月");
    EXPECT_EQ(holder.get_text("Name"), "三月");
}

TEST_F(Automation, HoldersCountReferences) {
    long base = x.refs();
    {
        ComObject a = x.com();
        EXPECT_EQ(x.refs(), base + 1);
        ComObject b = a;
        EXPECT_EQ(x.refs(), base + 2);
        ComObject c = std::move(b);
        EXPECT_EQ(x.refs(), base + 2);
        b = c;
        EXPECT_EQ(x.refs(), base + 3);
        a.release();
        a.release();
        EXPECT_TRUE(a.empty());
        EXPECT_EQ(x.refs(), base + 2);
        a = ComObject();
    }
    EXPECT_EQ(x.refs(), base);
}

TEST_F(Automation, ReleaseLeavesTheLastErrorText) {
    ComObject().get_text("A");
    Text error = com_last_error_text();
    ComObject copy = holder;
    copy.release();
    EXPECT_EQ(com_last_error_text(), error);
}

TEST_F(Automation, ChainsGiveBackEveryReference) {
    FakeObject& book = world.object("Book");
    FakeObject& sheets = world.object("Sheets");
    x.set("ActiveWorkbook", book);
    book.set("Sheets", sheets);
    sheets.set("Item(3)", world.object("Sheet3").set("Name", "C"));
    world.snapshot_refs();
    EXPECT_EQ(holder.get("ActiveWorkbook").get("Sheets").get("Item", {3}).get_text("Name"), "C");
    holder.call("Take", {holder.get("ActiveWorkbook"), holder.get_variant("Self")});
    EXPECT_EQ(world.ref_changes(), "");
}

TEST_F(Automation, ObjectSourceSeam) {
    world.serve("Excel.Application", &x);
    ComObject created = create_object("Excel.Application");
    EXPECT_EQ(created.pointer(), static_cast<IDispatch*>(&x));
    EXPECT_EQ(com_last_error_text(), "");
    ComObject running = get_running_object("Excel.Application");
    EXPECT_EQ(running.pointer(), static_cast<IDispatch*>(&x));
    EXPECT_TRUE(create_object("Word.Application").empty());
    EXPECT_NE(com_last_error_text(), "");
    EXPECT_EQ(world.take_script(), script({
                                       "create Excel.Application",
                                       "running Excel.Application",
                                       "create Word.Application",
                                   }));
}

// The real object source and a real automation server of the system.
class RealAutomation : public ::testing::Test {
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(RealAutomation, UnregisteredProgIdFails) {
    EXPECT_TRUE(create_object("Cellhound.NoSuchObject").empty());
    EXPECT_NE(com_last_error_text(), "");
    EXPECT_TRUE(get_running_object("Cellhound.NoSuchObject").empty());
    EXPECT_NE(com_last_error_text(), "");
}

TEST_F(RealAutomation, DictionaryAnswersCallsByName) {
    ComObject dictionary = create_object("Scripting.Dictionary");
    if (dictionary.empty()) GTEST_SKIP() << "Scripting.Dictionary not registered: " << com_last_error_text();
    dictionary.call("Add", {"键", 1});
    dictionary.call("Add", {"b", "二"});
    EXPECT_EQ(com_last_error_text(), "");
    EXPECT_EQ(dictionary.get_int("Count"), 2);
    EXPECT_EQ(dictionary.get_int("Item", {"键"}), 1);
    EXPECT_EQ(dictionary.get_text("item", {"b"}), "二");
    EXPECT_TRUE(dictionary.put("Item", {"键", 5}));
    EXPECT_EQ(dictionary.get_int("Item", {"键"}), 5);
    EXPECT_TRUE(dictionary.call_bool("Exists", {"b"}));
    EXPECT_FALSE(dictionary.call_bool("Exists", {"c"}));
    dictionary.call("Add", {"b", 3});  // a key that exists already
    EXPECT_NE(com_last_error_text(), "");
    EXPECT_TRUE(dictionary.get("NoSuchMember").empty());
    EXPECT_NE(com_last_error_text(), "");
}

}  // namespace
