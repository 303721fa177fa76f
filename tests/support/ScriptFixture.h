// The whole program driven by script files (docs/script.md) on the headless
// host, script after script in one run of the program, and the screenshots
// they took read back as pixels.
#pragma once

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fw/dlg/dlg.h"
#include "fw/script/FwScriptTarget.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "platform/gfx/gfx.h"
#include "tests/support/AppFixture.h"

namespace testkit {

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A screenshot read back: 0x00RRGGBB pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
        return pixels[static_cast<size_t>(y) * width + x];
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

// The program with the standard part library as the build compiles it and
// the framework's file dialogs, made but not yet started; RunScript starts
// it with the first script.
class ScriptFixture : public AppFixture {
  protected:
    // scripts: the folder of the .vls files, relative to the source tree.
    ScriptFixture(std::string dirPrefix, std::string scripts)
        : AppFixture(std::move(dirPrefix)), m_scripts(std::move(scripts)) {}

    void SetUp() override {
        AppFixture::SetUp();
        // No cross cursor, so the screenshots show the drawing alone.
        std::ofstream(ini, std::ios::binary)
            << "[Library]\r\nLIB0=" << library << "\r\n[Option]\r\nUseCrossCursor=0\r\n";
        fw::InstallFileDialogs();
        MakeApp();
    }

    // The program's message loop as CWinApp::Run has it, except that the
    // windows stay when the script ends, so the next script goes on where
    // this one stopped and the test can look at what it left.
    int Loop() {
        if (!started) {
            started = true;
            if (!app->InitInstance()) return 1;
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
    // Runs <scripts>/NAME.vls with @DIR@ standing for the test's folder;
    // returns the script's exit code.
    int RunScript(const std::string& name) {
        std::string text =
            ReadFile(std::filesystem::path(VELMORA_SOURCE_DIR) / m_scripts / (name + ".vls"));
        EXPECT_FALSE(text.empty()) << name;
        for (size_t at; (at = text.find("@DIR@")) != std::string::npos;)
            text.replace(at, 5, dir.string());
        const std::filesystem::path path = dir / (name + ".vls");
        std::ofstream(path, std::ios::binary) << text;
        auto writer = [](const fw::Surface& s, const std::string& p) {
            std::string err;
            return platform::WritePng(s, p, &err) ? std::string() : err;
        };
        return fw::script::RunScriptFile(path.string(), writer, [this] { return Loop(); });
    }
    std::string Log(const std::string& name) { return ReadFile(dir / (name + ".log")); }

    // Where client point (0, 0) of the active view of the frame titled
    // `title` (a monitor: its parts number) is on the screen.
    CPoint ViewOrigin(const std::string& title) {
        auto* f = dynamic_cast<CFrameWnd*>(fw::automation::FindWindowByTitle(title));
        EXPECT_NE(f, nullptr) << title;
        if (!f || !f->GetActiveView()) return CPoint(-1000, -1000);
        POINT o{0, 0};
        f->GetActiveView()->ClientToScreen(&o);
        return CPoint(o.x, o.y);
    }

    std::string library = std::string(VELMORA_BINARY_DIR) + "/bin/VMCMP1.LIB";
    bool started = false;

  private:
    std::string m_scripts;
};

} // namespace testkit
