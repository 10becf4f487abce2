#include "app/main_window.h"
#include "app/settings.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "xl/book_loader.h"
#include "xl/edition.h"
#include "xl/library_image.h"

namespace xl {

LibXlWrapper* GlobalLibXl = nullptr;
XlHandle BookHandle = nullptr;
XlHandle BinaryBookHandle = nullptr;

namespace {
// How long the closed program waits for a load given up at a stop.
const DWORD kExitWaitMs = 3000;
}  // namespace

void CreateLibXlWrapper() { GlobalLibXl = new LibXlWrapper(); }

void DestroyLibXlWrapper() {
    if (!GlobalLibXl) return;
    // A load given up at a stop may still run in the library through the
    // wrapper: it then stays for the process's end, not deleted under it.
    if (!BookLoader::instance().settled(kExitWaitMs)) return;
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
    const Text& b = start.bytes;
    bool binary = b.compare(0, kFormatBytes, kCompoundFile, kFormatBytes) == 0;
    // Excel 2.x-4.0 files are bare records, beginning with a BOF of record
    // number 0x0009, 0x0209 or 0x0409.
    binary |= b.size() >= kFormatBytes && b[0] == '\x09' && (b[1] == 0 || b[1] == 2 || b[1] == 4) && b[3] == 0;
    return binary && BinaryBookHandle ? BinaryBookHandle : BookHandle;
}

void OnMainWindowCreated(MainWindow& main) {
    set_window_text(main.编辑框1, LoadFolderSetting());
    Text library = run_directory() + "\\libxl.dll";
    // Never half a library: the write lands whole or not at all. A failure
    // shows when the books are created, through the binder's fatal box.
    if (!file_exists(library)) write_file(library, LibXlImage());
    BookHandle = CreateBookHandle();
    BinaryBookHandle = CreateBinaryBookHandle();
}

}  // namespace xl
