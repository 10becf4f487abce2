// Picture sizes over files made here: real PNG and JPEG written by the
// libraries, bitmaps and damaged headers written byte by byte.
#include "platform/image_size.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "tests/support/test_support.h"

namespace {

Text png_file(int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image), 0x80);
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    Text bytes(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

Text jpeg_file(int width, int height, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(width * 3, 0x40);
    JSAMPROW rows[1] = {row.data()};
    while (info.next_scanline < info.image_height) jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    Text bytes(reinterpret_cast<char*>(out), size);
    jpeg_destroy_compress(&info);
    free(out);
    return bytes;
}

Text le(unsigned value, int bytes) {
    Text out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

Text be(unsigned value) {
    Text out;
    for (int i = 3; i >= 0; --i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// A bitmap header with a 40-byte info header (pixel rows left out: only the
// header is read).
Text bmp_file(int width, int height, int bits = 24, int planes = 1) {
    return "BM" + le(54, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(width, 4) + le(height, 4) + le(planes, 2) +
           le(bits, 2) + le(0, 4) + le(0, 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4);
}

// An OS/2 bitmap: 12-byte core header, 16-bit sizes.
Text core_bmp_file(int width, int height) {
    return "BM" + le(26, 4) + le(0, 4) + le(26, 4) + le(12, 4) + le(width, 2) + le(height, 2) + le(1, 2) + le(24, 2);
}

Text png_chunk(const Text& type, const Text& data) {
    Text body = type + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return be(static_cast<unsigned>(data.size())) + body + be(static_cast<unsigned>(crc));
}

// A PNG whose header declares the size; its image data is never looked at.
Text declared_png(unsigned width, unsigned height) {
    Text ihdr = be(width) + be(height) + "\x08\x06" + Text(3, '\0');  // 8-bit RGBA
    return Text("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", ihdr) + png_chunk("IDAT", "x") + png_chunk("IEND", "");
}

// The JPEG's frame header (SOF0 or SOF2) rewritten to another size.
Text with_jpeg_size(Text jpeg, int width, int height) {
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        unsigned char marker = jpeg[i + 1];
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

Text flipped(Text bytes, size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    return bytes;
}

TEST(ImageFileSize, HeadersOfEachKind) {
    const Text png = png_file(37, 21);
    const Text jpeg = jpeg_file(50, 30, false);
    const Text progressive = jpeg_file(64, 48, true);
    struct Case {
        const char* what;
        Text bytes;
        int width;
        int height;
    } cases[] = {
        {"png", png, 37, 21},
        {"baseline jpeg", jpeg, 50, 30},
        {"progressive jpeg", progressive, 64, 48},
        {"bottom-up bitmap", bmp_file(320, 240), 320, 240},
        {"top-down bitmap", bmp_file(320, -240), 320, 240},
        {"1-bit bitmap", bmp_file(9, 4, 1), 9, 4},
        {"OS/2 bitmap", core_bmp_file(12, 34), 12, 34},
        // Huge declared sizes are read, not decoded.
        {"huge png", declared_png(40000, 30000), 40000, 30000},
        {"huge jpeg", with_jpeg_size(jpeg, 65000, 65000), 65000, 65000},
        // Not supported.
        {"gif", Text("GIF89a") + le(10, 2) + le(20, 2) + Text("\x80\0\0", 3), 0, 0},
        {"empty", "", 0, 0},
        {"text", "hello, world", 0, 0},
        // Damaged and truncated.
        {"png, header CRC wrong", flipped(png, 8 + 8 + 13), 0, 0},
        {"png, cut in its header", png.substr(0, 20), 0, 0},
        {"png, cut before its image data", png.substr(0, 8 + 25), 0, 0},
        {"png, zero width", declared_png(0, 10), 0, 0},
        {"jpeg, cut before its frame header", jpeg.substr(0, 10), 0, 0},
        {"jpeg, cut in its frame header", jpeg.substr(0, jpeg.find("\xFF\xC0") + 6), 0, 0},
        {"jpeg, zero height", with_jpeg_size(jpeg, 50, 0), 0, 0},
        {"bitmap, cut in its header", bmp_file(320, 240).substr(0, 30), 0, 0},
        {"bitmap, zero width", bmp_file(0, 240), 0, 0},
        {"bitmap, two planes", bmp_file(320, 240, 24, 2), 0, 0},
        {"bitmap, unknown depth", bmp_file(320, 240, 7), 0, 0},
        {"bitmap, most negative height", bmp_file(320, INT32_MIN), 0, 0},
        {"bitmap, unknown header size", flipped(bmp_file(320, 240), 14), 0, 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text path = dir / "图片.dat";
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        EXPECT_EQ(image_file_width(path), c.width);
        EXPECT_EQ(image_file_height(path), c.height);
    }
}

TEST(ImageFileSize, MissingFileIsZero) {
    TempDir dir;
    EXPECT_EQ(image_file_width(dir / "无.png"), 0);
    EXPECT_EQ(image_file_height(dir / "无.png"), 0);
    EXPECT_EQ(image_file_width(dir.path()), 0);
}

}  // namespace
