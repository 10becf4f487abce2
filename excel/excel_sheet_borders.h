// What ExcelSheet's border operations read from a cell, and the reader of
// one section of a settings file that the border settings file is loaded
// with.
#pragma once
#include <vector>

#include "platform/text.h"

namespace excel {

// The four edges of one cell: 1 where the edge has a continuous line, and
// then its Weight as Excel gives it ("2", "-4138"), else "".
struct BorderInfo {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    Text top_weight;
    Text bottom_weight;
    Text left_weight;
    Text right_weight;
};

}  // namespace excel
