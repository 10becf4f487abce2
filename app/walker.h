// Walking a folder tree for the files that match a pattern.
#pragma once
#include <functional>

#include "platform/text.h"

// Receives each matching file: folder always ends in "\", name has no folder
// part; the full path is folder + name. Both texts belong to the walker and
// last only for the call.
using FolderWalkCallback = std::function<void(const Text& folder, const Text& name)>;

// Depth-first: first the files of a folder that match pattern, in listing
// order, then each subfolder in listing order, walked completely before the
// next. Subfolders whose names begin with "." are not entered. The thread's
// messages are drained after each entry of a subfolder listing. A folder
// that cannot be listed gives nothing.
void WalkFolder(const Text& folder, const Text& pattern, const FolderWalkCallback& callback);
