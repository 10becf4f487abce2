#include "app/settings.h"

#include "app/main_window.h"
#include "platform/files.h"

Text SettingsFile() { return run_directory() + "\\配置.ini"; }

Text DefaultFolder() { return run_directory() + "\\"; }

void LoadFolderSetting() {
    set_window_text(TheMainWindow().编辑框1, read_ini(SettingsFile(), "目录", "目录", DefaultFolder()));
}
