// The settings file "配置.ini" in the program directory: section "目录", key
// "目录", the search folder. Both editions read and write the same file.
#pragma once
#include "platform/text.h"

Text SettingsFile();
// The folder when none is stored, and after a cancelled folder dialog: the
// program directory followed by "\".
Text DefaultFolder();
// The remembered folder, or the default when the file, section or key is
// missing; both editions' OnMainWindowCreated put it into the folder box.
Text LoadFolderSetting();
