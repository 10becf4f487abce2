// The library DLL the program carries and writes out as "libxl.dll". The
// build supplies it (by default the stand-in library built in the same tree).
#pragma once
#include <string_view>

namespace xl {

std::string_view LibXlImage();

}  // namespace xl
