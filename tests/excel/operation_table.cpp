#include "tests/excel/operation_table.h"

namespace excel {

namespace {

Text lines(const std::vector<const char*>& script) {
    Text out;
    for (const char* line : script) out += Text(line) + "\n";
    return out;
}

// Every call of the log made on App; a call on anything else went past it.
bool only_on_app(const FakeWorld& world) {
    for (const FakeCall& call : world.calls())
        if (call.object != "App") return false;
    return true;
}

// One row in the three ways; subject(fake, bound) gives the object to call.
template <class Subject, class MakeSubject>
void run_row(const OpCase<Subject>& row, MakeSubject subject) {
    SCOPED_TRACE(row.call);
    {
        SCOPED_TRACE("bound");
        FakeExcel fake;
        for (const char* line : row.chains) fake.chain(line);
        fake.world.clear_log();
        fake.world.snapshot_refs();
        Variant result = subject(fake, true, [&](Subject& x) { return row.run(x); });
        EXPECT_EQ(fake.world.describe(result.raw()), row.shown);
        result.clear();  // a returned object is the caller's to release
        EXPECT_EQ(fake.world.script(), lines(row.script));
        EXPECT_EQ(fake.world.ref_changes(), "");
    }
    {
        SCOPED_TRACE("unbound");
        FakeExcel fake;
        for (const char* line : row.chains) fake.chain(line);
        fake.excel->release_application();
        fake.world.clear_log();
        set_com_last_error_text("");
        Variant result = subject(fake, false, [&](Subject& x) { return row.run(x); });
        EXPECT_EQ(fake.world.describe(result.raw()), row.empty);
        EXPECT_EQ(fake.world.script(), "");
        if (!row.script.empty()) {
            EXPECT_NE(com_last_error_text(), "");
        }
    }
    {
        SCOPED_TRACE("first member failing");
        FakeExcel fake;
        for (const char* line : row.chains) fake.chain(line);
        fake.app.fail_all("不可用");
        fake.world.clear_log();
        fake.world.snapshot_refs();
        Variant result = subject(fake, true, [&](Subject& x) { return row.run(x); });
        EXPECT_EQ(fake.world.describe(result.raw()), row.empty);
        result.clear();
        EXPECT_TRUE(only_on_app(fake.world)) << fake.world.script();
        if (!row.script.empty() && !fake.world.calls().empty()) {
            EXPECT_EQ(fake.world.describe(fake.world.calls().front()), row.script.front());
        }
        EXPECT_EQ(fake.world.ref_changes(), "");
    }
}

}  // namespace

void run_app_table(const std::vector<AppCase>& rows) {
    for (const AppCase& row : rows) run_row(row, [](FakeExcel& fake, bool, auto run) { return run(*fake.excel); });
}

void run_sheet_table(const std::vector<SheetCase>& rows) {
    for (const SheetCase& row : rows)
        run_row(row, [](FakeExcel& fake, bool bound, auto run) {
            ExcelSheet sheet;
            if (bound) sheet.bind_app(*fake.excel);
            return run(sheet);
        });
}

}  // namespace excel
