// Cell and range addresses of the library edition, from 1-based numbers.
#pragma once
#include "platform/text.h"

namespace xl {

// Column letters followed by the row: (3, 27) gives "AA3".
Text CellAddressText(int row, int column);
// "A1:C10" form.
Text RangeAddressText(int first_row, int first_column, int last_row, int last_column);

}  // namespace xl
