// A fake Excel for the tests of ExcelApp and ExcelSheet: an application
// object "App" whose ActiveWorkbook is "Book" with the collection "Sheets",
// whose ActiveSheet is "Active" (Index 2), served as "Excel.Application" to an
// ExcelApp that has created it. Tests script the rest, run one operation and
// compare the log; TearDown checks that every reference came back.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "excel/excel_app.h"
#include "platform/dialogs.h"
#include "tests/excel/fake_dispatch.h"

namespace excel {

struct ShownMessage {
    Text text;
    unsigned flags;
    Text caption;
};

class ExcelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        set_message_box_seam([this](const Text& text, unsigned flags, const Text& caption) {
            messages.push_back({text, flags, caption});
            return kAnswerOk;
        });
        app.set("ActiveWorkbook", book).set("ActiveSheet", active);
        book.set("Sheets", sheets).set("ActiveSheet", active);
        active.set("Index", 2);
        world.serve("Excel.Application", &app);
        excel = std::make_unique<ExcelApp>();
        ASSERT_TRUE(excel->create_application());
        world.clear_log();
        world.snapshot_refs();
        set_com_last_error_text("");
    }

    void TearDown() override {
        EXPECT_EQ(world.ref_changes(), "");
        excel.reset();
        set_message_box_seam({});
    }

    FakeWorld world;
    FakeObject& app = world.object("App");
    FakeObject& book = world.object("Book");
    FakeObject& sheets = world.object("Sheets");
    FakeObject& active = world.object("Active");
    std::vector<ShownMessage> messages;
    std::unique_ptr<ExcelApp> excel;
};

}  // namespace excel
