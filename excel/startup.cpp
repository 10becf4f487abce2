/*
 * Assembles the hooks through which the Excel edition creates and destroys its global Excel,
 * answers the search button and grid double-clicks, and fills 编辑框1 from LoadFolderSetting.
 */
#include "app/main_window.h"
#include "app/settings.h"
#include "excel/edition.h"
#include "excel/excel_app.h"

namespace excel {

EditionHooks ExcelEditionHooks() {
    EditionHooks hooks;
    hooks.create_global = CreateGlobalExcel;
    hooks.destroy_global = DestroyGlobalExcel;
    hooks.on_main_window_created = OnMainWindowCreated;
    hooks.on_search_clicked = OnSearchClicked;
    hooks.on_grid_double_clicked = OnGridDoubleClicked;
    return hooks;
}

void OnMainWindowCreated(MainWindow& main) { set_window_text(main.编辑框1, LoadFolderSetting()); }

}  // namespace excel
