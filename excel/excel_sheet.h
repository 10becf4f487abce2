// ExcelSheet: range-, cell- and format-level operations on the workbooks of
// the Excel an ExcelApp drives, through a copy of its application object.
#pragma once
#include <memory>

#include "excel/excel_app.h"
#include "platform/automation.h"

namespace excel {

class ExcelSheet {
public:
    // An empty holder, then on_create.
    ExcelSheet();
    // Runs destroy unless the owner already has.
    ~ExcelSheet();
    ExcelSheet(const ExcelSheet&) = delete;
    ExcelSheet& operator=(const ExcelSheet&) = delete;

    // The operations, in the class's fixed order.
    void destroy();
    std::unique_ptr<ExcelSheet> clone() const;
    // Takes a fresh copy of app's application object in place of the one
    // held; true when the sheet now holds one.
    bool bind_app(const ExcelApp& app);
    void select_range(const Text& address);
    // The shown text of one cell (row and column) or of a range (address);
    // any other combination gives the empty text.
    Text cell_text(Opt<int> sheet = {}, Opt<int> row = {}, Opt<int> column = {}, Opt<Text> address = {});

protected:
    // CoInitialize on the creating thread, result not looked at.
    void on_create();
    // Releases the application object, then CoUninitialize.
    void on_destroy();

private:
    const ComObject& app() const { return app_; }

    ComObject app_;
    bool destroyed_ = false;
};

}  // namespace excel
