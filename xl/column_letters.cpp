#include "xl/column_letters.h"

namespace xl {

Text ColumnLetters(int column) {
    if (column < 1) return {};
    Text letters;
    for (unsigned q = static_cast<unsigned>(column); q > 0;) {
        unsigned m = q - 1;
        letters.insert(letters.begin(), static_cast<char>('A' + m % 26));
        q = m / 26;
    }
    return letters;
}

}  // namespace xl
