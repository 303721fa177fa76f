// A screenshot read back from its PNG file as 0x00RRGGBB pixels, for tests
// that look at what a script left on the screen.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace testkit {

struct PngPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    // 0xFFFFFFFF outside the picture.
    std::uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
        return pixels[static_cast<size_t>(y) * width + x];
    }

    bool Load(const std::string& path) {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
        if (!file) return false;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_stdio(&image, file.get())) return false;
        image.format = PNG_FORMAT_RGB;
        std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
        pixels.resize(static_cast<size_t>(width) * height);
        for (size_t k = 0; k < pixels.size(); ++k)
            pixels[k] = std::uint32_t(rgb[3 * k]) << 16 | std::uint32_t(rgb[3 * k + 1]) << 8 |
                        rgb[3 * k + 2];
        return true;
    }
};

} // namespace testkit
