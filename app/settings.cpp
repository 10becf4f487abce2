#include "app/settings.h"

#include "platform/files.h"

Text SettingsFile() { return run_directory() + "\\配置.ini"; }

Text DefaultFolder() { return run_directory() + "\\"; }

Text LoadFolderSetting() { return read_ini(SettingsFile(), "目录", "目录", DefaultFolder()); }
