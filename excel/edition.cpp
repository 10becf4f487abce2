#include "excel/edition.h"

#include "app/settings.h"

void OnMainWindowCreated() { LoadFolderSetting(); }
