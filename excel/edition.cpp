#include "excel/edition.h"

#include "app/settings.h"

namespace excel {

void OnMainWindowCreated() { LoadFolderSetting(); }

}  // namespace excel
