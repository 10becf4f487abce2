#include "xl/cell_address.h"

#include "xl/column_letters.h"

namespace xl {

Text CellAddressText(int row, int column) { return ColumnLetters(column) + to_text(row); }

Text RangeAddressText(int first_row, int first_column, int last_row, int last_column) {
    return CellAddressText(first_row, first_column) + ":" + CellAddressText(last_row, last_column);
}

}  // namespace xl
