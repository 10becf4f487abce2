// Walking a folder tree for the files that match a pattern.
#pragma once
#include <windows.h>

#include <functional>

#include "platform/text.h"

// Receives each matching file: folder always ends in "\", name has no folder
// part; the full path is folder + name. Both texts belong to the walker and
// last only for the call.
using FolderWalkCallback = std::function<void(const Text& folder, const Text& name)>;

// Receives each file or folder the walk finds but cannot reach: its path as
// listed (a character the code page lacks shows as "?") and why.
using FolderWalkFailure = std::function<void(const Text& path, const Text& why)>;

// Why an entry is not reached.
extern const char* const kNameOutsideCodePage;  // no short name to reach it by
extern const char* const kPathTooLong;          // past the 260-character limit
extern const char* const kFolderNotReadable;    // no permission to list it

// Whether the walk is to end now.
using FolderWalkStopped = std::function<bool()>;

// Depth-first: first the files of a folder that match pattern, in listing
// order, then each subfolder in listing order, walked completely before the
// next. Subfolders whose names begin with "." are not entered, and each real
// folder is walked once: a link or junction back to a folder already walked
// is not followed again. An entry whose name the code page cannot hold, or
// whose path is too long, is reached through its short name when it has one
// that fits; otherwise it goes to failure. The thread's messages are drained
// after each entry of a subfolder listing. A folder that is not there gives
// nothing; one that is there but cannot be listed goes to failure as the
// folder's path with its "\" and the reason. The walk ends as soon as
// stopped says so: it is asked before each file and each folder.
void WalkFolder(const Text& folder, const Text& pattern, const FolderWalkCallback& callback,
                const FolderWalkFailure& failure = nullptr, const FolderWalkStopped& stopped = nullptr);

// The reason for a folder whose listing could not start with this error;
// "" for the errors that mean nothing is there to list.
Text FolderListingFailure(DWORD error);

// The name by which dir + an entry is reached, tail more characters allowed
// after it: the long name when the code page holds it ("?" never stands in a
// real name) and the path fits, else the short name when that fits; "" with
// why set when neither does.
Text ReachableName(const Text& dir, const Text& name, const Text& short_name, int tail, Text& why);
