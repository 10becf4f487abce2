// Pixel size of a picture file, read from its header only: PNG through
// libpng, JPEG through libjpeg, then the Windows bitmap header. No pixel data
// is decoded, so a picture that declares a huge size costs nothing.
#pragma once
#include "platform/text.h"

// 0 when the file cannot be read as any of these (a GIF, say, or a damaged
// or truncated header).
int image_file_width(const Text& path);
int image_file_height(const Text& path);
