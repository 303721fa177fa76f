/*
 * Writes a surface as a PNG file, one bit per pixel for mono surfaces and 24-bit RGB for the rest.
 * WritePng packs the pixels into rows, Encode passes them to libpng, and the finished temporary
 * file is renamed over the target. A libpng error jumps from OnError back into Encode, leaving its
 * text in the PngError that WritePng owns.
 */
#include "platform/gfx/gfx.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform {

namespace {

struct PngError {
    std::string message;
};

// libpng requires that an error handler does not return. The text is copied first, since the jump
// leads to the PNG structures being freed.
void OnError(png_structp png, png_const_charp message) {
    auto* err = static_cast<PngError*>(png_get_error_ptr(png));
    if (err) err->message = message ? message : "libpng error";
    png_longjmp(png, 1);
}

// Warnings do not stop the file from being written, so they are dropped.
void OnWarning(png_structp, png_const_charp) {}

// The libpng part: kept free of C++ objects with destructors between setjmp
// and longjmp.
bool Encode(std::FILE* f, const fw::Surface& s, const std::vector<png_bytep>& rows, PngError* err) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, err, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Reached a second time, with a non-zero value, when OnError jumps. Neither pointer changes
    // after this point, so both are still valid to free.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.Width()),
                 static_cast<png_uint_32>(s.Height()), s.IsMono() ? 1 : 8,
                 s.IsMono() ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(const fw::Surface& s, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (s.Width() <= 0 || s.Height() <= 0) return fail("the image is empty");
    // Packed rows: 1 bit per pixel (most significant first) or RGB bytes.
    const size_t stride =
        s.IsMono() ? (static_cast<size_t>(s.Width()) + 7) / 8 : static_cast<size_t>(s.Width()) * 3;
    // A mono row 10 pixels wide takes 2 bytes, an RGB one 30. The zero fill matters for mono,
    // where only set pixels are written.
    std::vector<png_byte> data(stride * static_cast<size_t>(s.Height()), 0);
    std::vector<png_bytep> rows(static_cast<size_t>(s.Height()));
    for (int y = 0; y < s.Height(); ++y) {
        png_bytep row = data.data() + stride * static_cast<size_t>(y);
        rows[static_cast<size_t>(y)] = row;
        const std::uint32_t* px = s.Row(y);
        for (int x = 0; x < s.Width(); ++x) {
            if (s.IsMono()) {
                // Pixel 10 sets mask 0x20 in byte 1.
                if (px[x]) row[x / 8] = static_cast<png_byte>(row[x / 8] | (0x80 >> (x % 8)));
            } else {
                // A pixel of 0x123456 is stored as 12 34 56.
                row[3 * x] = static_cast<png_byte>(px[x] >> 16);
                row[3 * x + 1] = static_cast<png_byte>(px[x] >> 8);
                row[3 * x + 2] = static_cast<png_byte>(px[x]);
            }
        }
    }
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return fail("cannot create " + temp);
    PngError err;
    const bool encoded = Encode(f, s, rows, &err);
    // Buffered data may fail to reach the file only now, so both results count. Each call runs
    // whatever came before, so the file is closed in every case.
    const bool flushed = std::fflush(f) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!encoded || !flushed || !closed) {
        std::remove(temp.c_str());
        return fail(err.message.empty() ? "cannot write " + temp : err.message);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return fail("cannot rename " + temp + " to " + path);
    }
    return true;
}

} // namespace platform
