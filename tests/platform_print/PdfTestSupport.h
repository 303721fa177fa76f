// Reading back the PDF files the tests write: page count and sizes (through
// pdfinfo when it is installed, else from the file's page objects) and
// rendered pixels (through pdftoppm, when installed).
#pragma once

#include "platform/os/Process.h"
#include "tests/platform_os/TestSupport.h"

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct PdfPageSize {
    double width, height; // points
};

inline bool HaveProgram(const char* name) {
    return platform::RunProgram({"sh", "-c", std::string("command -v ") + name}).exitCode == 0;
}

// The two numbers after each occurrence of key in text ("595.276 x 841.89"
// after "size:" in pdfinfo's lines, "0 0 595.27 841.88" after "/MediaBox [").
inline std::vector<PdfPageSize> NumbersAfter(const std::string& text, const std::string& key,
                                             const char* format) {
    std::vector<PdfPageSize> sizes;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        PdfPageSize size{};
        if (std::sscanf(text.c_str() + at + key.size(), format, &size.width, &size.height) == 2)
            sizes.push_back(size);
    }
    return sizes;
}

inline std::vector<PdfPageSize> PdfPageSizes(const std::string& path) {
    if (HaveProgram("pdfinfo")) {
        auto r = platform::RunProgram({"pdfinfo", "-f", "1", "-l", "9999", path});
        return NumbersAfter(r.output, " size:", " %lf x %lf pts");
    }
    // cairo writes one /MediaBox per page object and none in the page tree.
    return NumbersAfter(ReadFile(path), "/MediaBox", " [ 0 0 %lf %lf ]");
}

// A page rendered as a grey (P5) or colour (P6) image at dpi.
struct Raster {
    int width = 0, height = 0, channels = 1;
    std::string pixels;
    unsigned char At(int x, int y, int channel = 0) const {
        return static_cast<unsigned char>(
            pixels[(static_cast<size_t>(y) * width + x) * channels + channel]);
    }
};

inline std::optional<Raster> RenderPage(const std::string& pdf, int page, int dpi, bool colour,
                                        const TempDir& scratch) {
    if (!HaveProgram("pdftoppm")) return std::nullopt;
    std::string prefix = scratch / "render";
    std::string n = std::to_string(page);
    std::vector<std::string> args{"pdftoppm", "-r", std::to_string(dpi), "-f", n,
                                  "-l",       n,    "-singlefile"};
    if (!colour) args.push_back("-gray");
    args.insert(args.end(), {pdf, prefix});
    if (platform::RunProgram(args, {30000, 1 << 26, {}}).exitCode != 0) return std::nullopt;
    std::string data = ReadFile(prefix + (colour ? ".ppm" : ".pgm"));
    Raster r;
    r.channels = colour ? 3 : 1;
    int maxValue = 0, consumed = 0;
    char magic[3] = {};
    if (std::sscanf(data.c_str(), "%2s %d %d %d%n", magic, &r.width, &r.height, &maxValue,
                    &consumed) != 4)
        return std::nullopt;
    r.pixels = data.substr(static_cast<size_t>(consumed) + 1);
    if (r.pixels.size() < static_cast<size_t>(r.width) * r.height * r.channels) return std::nullopt;
    return r;
}

} // namespace testsupport
