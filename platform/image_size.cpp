// Picture sizes from file headers. libpng and libjpeg report errors by
// longjmp: each setjmp sits in a function whose frames own nothing but plain
// C data, and the caller owns the file, so nothing is skipped on the way out.
#include "platform/image_size.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace {

struct Size {
    int width = 0;
    int height = 0;
};

// Closes the file however the readers end.
class File {
public:
    explicit File(const Text& path) : f_(std::fopen(path.c_str(), "rb")) {}
    ~File() {
        if (f_) std::fclose(f_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    FILE* get() const { return f_; }
    bool rewind() const { return std::fseek(f_, 0, SEEK_SET) == 0; }

private:
    FILE* f_;
};

// ---- PNG ----

struct PngContext {
    FILE* file;
    std::jmp_buf jump;
};

void png_failed(png_structp png, png_const_charp) {
    std::longjmp(static_cast<PngContext*>(png_get_error_ptr(png))->jump, 1);
}

void png_warned(png_structp, png_const_charp) {}

void png_read_file(png_structp png, png_bytep data, png_size_t length) {
    auto* context = static_cast<PngContext*>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, context->file) != length) png_error(png, "truncated");
}

bool read_png(FILE* file, Size& size) {
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file) != sizeof signature) return false;
    if (png_sig_cmp(signature, 0, sizeof signature) != 0) return false;

    PngContext context{file, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, png_failed, png_warned);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Volatile: read after a longjmp.
    volatile bool ok = false;
    if (info && setjmp(context.jump) == 0) {
        png_set_read_fn(png, &context, png_read_file);
        png_set_sig_bytes(png, sizeof signature);
        // The header's own numbers, up to the format's limit: nothing is decoded.
        png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
        png_read_info(png, info);
        size.width = static_cast<int>(png_get_image_width(png, info));
        size.height = static_cast<int>(png_get_image_height(png, info));
        ok = true;
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return ok;
}

// ---- JPEG ----

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpeg_failed(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

void jpeg_quiet(j_common_ptr, int) {}

bool read_jpeg(FILE* file, Size& size) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpeg_failed;
    errors.manager.emit_message = jpeg_quiet;
    volatile bool created = false;
    volatile bool ok = false;
    if (setjmp(errors.jump) == 0) {
        jpeg_create_decompress(&info);
        created = true;
        jpeg_stdio_src(&info, file);
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
            size.width = static_cast<int>(info.image_width);
            size.height = static_cast<int>(info.image_height);
            ok = true;
        }
    }
    if (created) jpeg_destroy_decompress(&info);
    return ok;
}

// ---- Windows bitmap ----

uint32_t le(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// BITMAPFILEHEADER, then a BITMAPCOREHEADER (16-bit sizes) or one of the
// known later headers (32-bit sizes, a negative height for top-down rows).
bool read_bmp(FILE* file, Size& size) {
    unsigned char header[14 + 40];
    size_t got = std::fread(header, 1, sizeof header, file);
    if (got < 14 + 12 || header[0] != 'B' || header[1] != 'M') return false;
    const unsigned char* dib = header + 14;
    uint32_t dib_size = le(dib, 4);
    long long width, height;
    unsigned planes, bits;
    if (dib_size == 12) {
        width = le(dib + 4, 2);
        height = le(dib + 6, 2);
        planes = le(dib + 8, 2);
        bits = le(dib + 10, 2);
    } else if ((dib_size == 40 || dib_size == 52 || dib_size == 56 || dib_size == 64 || dib_size == 108 ||
                dib_size == 124) &&
               got == sizeof header) {
        width = static_cast<int32_t>(le(dib + 4, 4));
        height = static_cast<int32_t>(le(dib + 8, 4));
        planes = le(dib + 12, 2);
        bits = le(dib + 14, 2);
        if (height < 0) height = -height;
    } else {
        return false;
    }
    bool known_depth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (planes != 1 || !known_depth || width <= 0 || height <= 0 || height > INT32_MAX) return false;
    size.width = static_cast<int>(width);
    size.height = static_cast<int>(height);
    return true;
}

Size image_file_size(const Text& path) {
    File file(path);
    Size size;
    if (!file.get()) return size;
    if (read_png(file.get(), size)) return size;
    if (file.rewind() && read_jpeg(file.get(), size)) return size;
    if (file.rewind() && read_bmp(file.get(), size)) return size;
    return Size{};
}

}  // namespace

int image_file_width(const Text& path) { return image_file_size(path).width; }

int image_file_height(const Text& path) { return image_file_size(path).height; }
