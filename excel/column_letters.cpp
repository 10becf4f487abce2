#include "excel/column_letters.h"

#include <cmath>

namespace excel {

Text ColumnLetters(int column) {
    if (column < 0 || column > 256) return {};
    Text letters;
    int n = column;
    do {
        double m = std::fmod(static_cast<double>(n), 26.0);
        if (std::fabs(m) > 1e-7) {
            letters.insert(letters.begin(), static_cast<char>(64 + static_cast<int>(m)));
            n /= 26;
        } else {  // a remainder of zero stands for Z
            letters.insert(letters.begin(), 'Z');
            n = (n - 1) / 26;
        }
    } while (n != 0);
    return letters;
}

}  // namespace excel
