// The Excel edition's own main-window handlers.
#pragma once

namespace excel {

// Reads the remembered folder into the folder box.
void OnMainWindowCreated();

}  // namespace excel
