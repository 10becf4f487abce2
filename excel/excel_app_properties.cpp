// Application properties: settings of Excel itself, its installation's
// paths and facts, and its window.
#include "excel/constants.h"
#include "excel/excel_app.h"

namespace excel {

Variant ExcelApp::range_value(const Text& cell, Opt<Text> cell2) {
    if (cell2.given) return app().get_variant("Range", {cell, cell2.value});
    return app().get_variant("Range", {cell});
}

void ExcelApp::set_caption(const Text& text) { app().put("Caption", {text}); }

void ExcelApp::set_full_screen(Opt<bool> on) { app().put("DisplayFullScreen", {on.value_or(true)}); }

void ExcelApp::set_formula_bar(Opt<bool> on) { app().put("DisplayFormulaBar", {on.value_or(true)}); }

void ExcelApp::set_status_bar_visible(bool on) { app().put("DisplayStatusBar", {on}); }

void ExcelApp::enable_alerts() { app().put("DisplayAlerts", {true}); }

bool ExcelApp::alerts_enabled() { return app().get_bool("DisplayAlerts"); }

bool ExcelApp::compatibility_check_on() { return app().get("ActiveWorkbook").get_bool("CheckCompatibility"); }

void ExcelApp::enable_compatibility_check() { app().get("ActiveWorkbook").put("CheckCompatibility", {true}); }

bool ExcelApp::set_ask_to_update_links(Opt<bool> on) { return app().put("AskToUpdateLinks", {on.value_or(false)}); }

bool ExcelApp::ask_to_update_links() { return app().get_bool("AskToUpdateLinks"); }

int ExcelApp::calculation_mode() { return app().get("Application").get_int("Calculation"); }

void ExcelApp::set_manual_calculation() { app().get("Application").put("Calculation", {xlCalculationManual}); }

void ExcelApp::set_automatic_calculation() { app().get("Application").put("Calculation", {xlCalculationAutomatic}); }

void ExcelApp::set_edit_directly_in_cell(bool on) { app().put("EditDirectlyInCell", {on}); }

void ExcelApp::set_move_after_return(Opt<bool> on) { app().put("MoveAfterReturn", {on.value_or(true)}); }

void ExcelApp::set_move_after_return_direction(const Text& direction) {
    static const struct {
        const char* word;
        int value;
    } kDirections[] = {{"下", xlDown}, {"左", xlToLeft}, {"右", xlToRight}, {"上", xlUp}};
    int value = 0;
    for (const auto& d : kDirections) {
        if (direction == d.word) {
            value = d.value;
            break;
        }
    }
    app().put("MoveAfterReturn", {true});
    app().put("MoveAfterReturnDirection", {value});
}

void ExcelApp::enable_screen_updating() { app().put("ScreenUpdating", {true}); }

void ExcelApp::disable_screen_updating() { app().put("ScreenUpdating", {false}); }

bool ExcelApp::screen_updating() { return app().get_bool("ScreenUpdating"); }

Text ExcelApp::standard_font() { return app().get_text("StandardFont"); }

bool ExcelApp::set_standard_font(const Text& name) { return app().put("StandardFont", {name}); }

int ExcelApp::standard_font_size() { return app().get_int("StandardFontSize"); }

bool ExcelApp::set_standard_font_size(int size) { return app().put("StandardFontSize", {size}); }

Text ExcelApp::install_path() { return app().get_text("Path"); }

Text ExcelApp::default_file_path() { return app().get_text("DefaultFilePath"); }

Text ExcelApp::startup_path() { return app().get_text("StartupPath"); }

Text ExcelApp::library_path() { return app().get_text("LibraryPath"); }

Text ExcelApp::templates_path() { return app().get_text("TemplatesPath"); }

Text ExcelApp::user_name() { return app().get_text("UserName"); }

Text ExcelApp::organization_name() { return app().get_text("OrganizationName"); }

Text ExcelApp::operating_system() { return app().get_text("OperatingSystem"); }

double ExcelApp::usable_width() { return app().get_number("UsableWidth"); }

double ExcelApp::usable_height() { return app().get_number("UsableHeight"); }

Text ExcelApp::active_printer() { return app().get_text("ActivePrinter"); }

bool ExcelApp::set_status_bar_text(const Text& text) { return app().put("StatusBar", {text}); }

void ExcelApp::send_key(const Text& key) { app().call("SendKeys", {"{" + key + "}"}); }

int ExcelApp::window_state() { return app().get_int("WindowState"); }

void ExcelApp::set_window_state(int state) { app().put("WindowState", {state}); }

void ExcelApp::set_window_rect(Opt<int> left, Opt<int> top, Opt<int> width, Opt<int> height) {
    if (left.given && top.given) {
        app().put("Left", {left.value});
        app().put("Top", {top.value});
    }
    if (width.given && height.given) {
        app().put("Width", {width.value});
        app().put("Height", {height.value});
    }
}

}  // namespace excel
