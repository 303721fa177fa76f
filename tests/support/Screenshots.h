// Screenshots of the whole program, read back for pixel checks, and the
// program's message loop for in-process script runs that leave the windows
// open when a script ends (so the next script, or the test, sees them).
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/PelkApp.h"
#include "fw/core/types.h"
#include "fw/wnd/wnd.h"

namespace testkit {

// A screenshot read back: 0x00RRGGBB pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
        return pixels[static_cast<size_t>(y) * width + x];
    }
    // Pixels of the colour within the rectangle (right and bottom excluded).
    int Count(const CRect& r, std::uint32_t colour) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += At(x, y) == colour;
        return n;
    }
};

inline bool ReadPng(const std::filesystem::path& path, Picture& out) {
    FILE* f = std::fopen(path.string().c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_read_update_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_byte> data(rowBytes * out.height);
    std::vector<png_bytep> rows(out.height);
    for (int y = 0; y < out.height; ++y)
        rows[y] = data.data() + rowBytes * y;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const png_byte* p = rows[y] + 3 * x;
            out.pixels[static_cast<size_t>(y) * out.width + x] =
                (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    return true;
}

// A filter monitor as the screenshot shows it, its view's client area at o:
// the plot frame, a red gain and a green phase curve inside the box at
// (50, 105) - (450, 345), the title line, and no red error line above the
// plot up to errorLineRight.
inline void ExpectFilterResponseShot(const Picture& shot, CPoint o, const std::string& what,
                                     int errorLineRight) {
    constexpr std::uint32_t kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00;
    const CRect box(o.x + 51, o.y + 106, o.x + 450, o.y + 345);
    EXPECT_EQ(shot.At(o.x + 250, o.y + 105), kBlack) << what << ": the frame";
    EXPECT_GT(shot.Count(box, kRed), 150) << what << ": the gain";
    EXPECT_GT(shot.Count(box, kGreen), 150) << what << ": the phase";
    EXPECT_GT(shot.Count(CRect(o.x + 10, o.y + 15, o.x + 330, o.y + 28), kBlack), 100)
        << what << ": the title line";
    EXPECT_EQ(shot.Count(CRect(o.x + 40, o.y + 85, o.x + errorLineRight, o.y + 98), kRed), 0)
        << what << ": no error line";
}

// The message loop as CWinApp::Run has it, except that the windows stay when
// the script ends; `started` tells whether InitInstance has run.
inline int RunProgramLeavingWindows(CPelkApp& app, bool& started) {
    if (!started) {
        started = true;
        if (!app.InitInstance()) return 1;
    }
    for (;;) {
        MSG msg;
        while (fw::PeekMessage(msg)) {
            if (msg.message == WM_QUIT) return 0;
            fw::ProcessMessage(msg);
        }
        fw::RunIdle();
        if (!fw::WaitForWork()) return 0;
    }
}

} // namespace testkit
