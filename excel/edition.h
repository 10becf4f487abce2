// The Excel edition's own main-window handlers.
#pragma once

// Reads the remembered folder into the folder box.
void OnMainWindowCreated();
