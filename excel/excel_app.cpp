// ExcelApp's form and life cycle: creation, destruction, copies and the
// application object itself.
#include "excel/excel_app.h"

#include "platform/dialogs.h"

namespace excel {

ExcelApp* GlobalExcel = nullptr;

void CreateGlobalExcel() { GlobalExcel = new ExcelApp(); }

void DestroyGlobalExcel() {
    GlobalExcel->destroy();
    delete GlobalExcel;
    GlobalExcel = nullptr;
}

void ExcelApp::destroy() { app_.release(); }

// A copy enters COM like a new object, so that each object's leaving has its
// own entry.
std::unique_ptr<ExcelApp> ExcelApp::clone() const {
    auto copy = std::make_unique<ExcelApp>();
    copy->app_ = app_;
    return copy;
}

bool ExcelApp::create_application() {
    ComObject created = create_object("Excel.Application");
    if (created.empty()) {
        message_box("你的计算机上没有 EXCEL 程序", MB_OK);
        return false;
    }
    app_ = created;
    return true;
}

void ExcelApp::release_application() { app_.release(); }

ComObject ExcelApp::application_object() const { return app_; }

}  // namespace excel
