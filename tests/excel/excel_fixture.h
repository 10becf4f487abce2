// A fake Excel for the tests of ExcelApp and ExcelSheet: an application
// object "App" whose ActiveWorkbook is "Book" with the collection "Sheets",
// whose ActiveSheet is "Active" (Index 2), served as "Excel.Application" to an
// ExcelApp that has created it. Tests script the rest, run one operation and
// compare the log; the fixture's TearDown checks that every reference came
// back.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "excel/excel_app.h"
#include "excel/excel_sheet.h"
#include "platform/dialogs.h"
#include "tests/excel/fake_dispatch.h"

namespace excel {

struct ShownMessage {
    Text text;
    unsigned flags;
    Text caption;
};

class FakeExcel {
public:
    FakeExcel() {
        set_message_box_seam([this](const Text& text, unsigned flags, const Text& caption) {
            messages.push_back({text, flags, caption});
            return kAnswerOk;
        });
        app.set("ActiveWorkbook", book).set("ActiveSheet", active);
        book.set("Sheets", sheets).set("ActiveSheet", active);
        active.set("Index", 2);
        world.serve("Excel.Application", &app);
        excel = std::make_unique<ExcelApp>();
        created = excel->create_application();
        world.clear_log();
        world.snapshot_refs();
        set_com_last_error_text("");
    }
    ~FakeExcel() {
        excel.reset();
        set_message_box_seam({});
    }

    // Scripts a chain from App in one line (FakeWorld::chain).
    void chain(const Text& line) { world.chain(app, line); }

    FakeWorld world;
    FakeObject& app = world.object("App");
    FakeObject& book = world.object("Book");
    FakeObject& sheets = world.object("Sheets");
    FakeObject& active = world.object("Active");
    std::vector<ShownMessage> messages;
    std::unique_ptr<ExcelApp> excel;
    bool created = false;
};

class ExcelFixture : public ::testing::Test, public FakeExcel {
protected:
    void SetUp() override { ASSERT_TRUE(created); }
    void TearDown() override { EXPECT_EQ(world.ref_changes(), ""); }
};

// With an ExcelSheet bound to the fixture's ExcelApp.
class BoundSheetFixture : public ExcelFixture {
protected:
    void SetUp() override {
        ExcelFixture::SetUp();
        ASSERT_TRUE(sheet.bind_app(*excel));
        world.clear_log();
        world.snapshot_refs();
    }
    ExcelSheet sheet;
};

}  // namespace excel
