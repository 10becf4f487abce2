// ExcelApp's form and life cycle: creation, destruction, copies and the
// application object itself.
#include "excel/excel_app.h"

#include <objbase.h>

#include "platform/dialogs.h"

namespace excel {

ExcelApp* GlobalExcel = nullptr;

void CreateGlobalExcel() { GlobalExcel = new ExcelApp(); }

void DestroyGlobalExcel() {
    delete GlobalExcel;
    GlobalExcel = nullptr;
}

ExcelApp::ExcelApp() { on_create(); }

ExcelApp::~ExcelApp() { destroy(); }

void ExcelApp::on_create() { CoInitialize(nullptr); }

// The reference goes before COM is left, or its Release could arrive after
// the thread's last CoUninitialize.
void ExcelApp::on_destroy() {
    app_.release();
    CoUninitialize();
}

void ExcelApp::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    on_destroy();
    app_.release();
}

// A copy initialises COM like a new object, so that each destroy's
// CoUninitialize has its own CoInitialize.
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
