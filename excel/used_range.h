// The used range of a sheet, as Excel writes its address.
#pragma once
#include "platform/text.h"

namespace excel {

// Whole rows reach past every sheet's last column.
const int kEveryColumn = 1 << 30;

// Where the used range starts and how far right it reaches, from its address
// in any form Excel gives: "C3", "C3:E10", "$C$3:$E$10", whole rows "2:5"
// (every column), whole columns "C:E" (every row). first_cell is in plain A1
// form ("A2" for "2:5", "C1" for "C:E"); last_column is 1-based, kEveryColumn
// for whole rows. False, with nothing set, for an empty or unknown text.
bool UsedRangeCorner(const Text& address, Text& first_cell, int& last_column);

}  // namespace excel
