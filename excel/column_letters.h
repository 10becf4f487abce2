#pragma once
#include "platform/text.h"

namespace excel {

// Column number to letters for the Excel edition: 1 "A", 27 "AA", 256 "IV";
// 0 gives "Z"; outside 0..256 (the .xls column count) the empty text.
Text ColumnLetters(int column);

}  // namespace excel
