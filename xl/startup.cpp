#include "app/main_window.h"
#include "app/settings.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "xl/edition.h"
#include "xl/library_image.h"

namespace xl {

LibXlWrapper* GlobalLibXl = nullptr;
XlHandle BookHandle = nullptr;
XlHandle BinaryBookHandle = nullptr;

void CreateLibXlWrapper() { GlobalLibXl = new LibXlWrapper(); }

void DestroyLibXlWrapper() {
    if (!GlobalLibXl) return;
    GlobalLibXl->destroy();
    delete GlobalLibXl;
    GlobalLibXl = nullptr;
}

EditionHooks LibXlEditionHooks() {
    EditionHooks hooks;
    hooks.create_global = CreateLibXlWrapper;
    hooks.destroy_global = DestroyLibXlWrapper;
    hooks.on_main_window_created = OnMainWindowCreated;
    hooks.on_search_clicked = OnSearchClicked;
    hooks.on_grid_double_clicked = OnGridDoubleClicked;
    return hooks;
}

XlHandle CreateBookHandle() { return GlobalLibXl->create_xml_book(); }
XlHandle CreateBinaryBookHandle() { return GlobalLibXl->create_book(); }

XlHandle BookFor(const FileStart& start) {
    static const char kCompoundFile[kFormatBytes] = {'\xD0', '\xCF', '\x11', '\xE0'};
    bool binary = start.bytes.compare(0, kFormatBytes, kCompoundFile, kFormatBytes) == 0;
    return binary && BinaryBookHandle ? BinaryBookHandle : BookHandle;
}

void OnMainWindowCreated() {
    LoadFolderSetting();
    Text library = run_directory() + "\\libxl.dll";
    // Never half a library: the write lands whole or not at all. A failure
    // shows when the books are created, through the binder's fatal box.
    if (!file_exists(library)) write_file(library, LibXlImage());
    BookHandle = CreateBookHandle();
    BinaryBookHandle = CreateBinaryBookHandle();
}

}  // namespace xl
