#pragma once
#include "platform/text.h"

namespace xl {

// Column number (from 1) to letters for the library edition, bijective base 26
// without an upper bound: 1 "A", 26 "Z", 27 "AA", 703 "AAA". Below 1: "".
Text ColumnLetters(int column);

}  // namespace xl
