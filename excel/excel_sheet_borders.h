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

// Appends the key and the value of every "key=value" line of the section to
// keys and values, in file order (a value keeps any further "="). True when
// the section's header line, "[section]" ended by CR LF at the start of a
// line, is in the file.
bool ReadIniSection(const Text& path, const Text& section, std::vector<Text>& keys, std::vector<Text>& values);

}  // namespace excel
