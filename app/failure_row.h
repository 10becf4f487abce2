// The red row for a file or folder that a search cannot open or reach, with
// the reason written out: both editions' searches and their walks write it.
#pragma once
#include "platform/text.h"

// Appends a row to the results grid: the path without the folder box's text
// (case ignored), "打开失败", why; its first three cells in red.
void AppendFailureRowWithReason(const Text& path, const Text& why);

// Why a file that is listed is not opened.
extern const char* const kDeviceReason;        // com1.xls, aux.xls: a device, not a file
