// Velmora's entry point: `velmora [FILE]` shows the program in a window;
// `velmora --script FILE` runs it on the headless host and performs the user
// actions of FILE (docs/script.md).
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "fw/dlg/dlg.h"
#include "fw/gdi/FontEngine.h"
#include "fw/script/FwScriptTarget.h"
#include "fw/wnd/wnd.h"
#include "platform/gfx/TextCodec.h"
#include "platform/gfx/gfx.h"
#include "platform/sdl/SdlHost.h"

namespace {

constexpr const char* kProductName = "Velmora";

// The main frame the program shows until the schematic editor's application
// object takes over start-up.
class CShellApp : public CWinApp {
  public:
    CShellApp() : CWinApp(kProductName) {}
    BOOL InitInstance() override {
        auto* frame = new CMDIFrameWnd;
        if (!frame->Create(nullptr, kProductName)) {
            delete frame;
            return FALSE;
        }
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        return TRUE;
    }
};

int Usage() {
    std::fprintf(stderr, "usage: velmora [FILE.VL2]\n       velmora --script FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fw::SetUiThread();
    if (std::shared_ptr<fw::FontEngine> fonts = platform::MakeFreeTypeFontEngine()) fw::SetFontEngine(fonts);
    fw::SetMessageBoxAppName(kProductName);
    fw::InstallMessageBoxes();
    platform::InstallDialogTextSupport();
    fw::SetTextToCp932([](const std::string& utf8) { return platform::IconvConvert("CP932", "UTF-8", utf8, "?"); });

    CShellApp app;
    if (argc >= 2 && std::strcmp(argv[1], "--script") == 0) {
        if (argc != 3) return Usage();
        auto writer = [](const fw::Surface& screen, const std::string& path) {
            std::string err;
            return platform::WritePng(screen, path, &err) ? std::string() : err;
        };
        return fw::script::RunScriptFile(argv[2], writer, [&] {
            if (!app.InitInstance()) return 1;
            return app.Run();
        });
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) return Usage();

    app.SetCommandLine(argc - 1, argv + 1);
    platform::SdlHost host;
    std::string err;
    if (!host.Open(kProductName, 1024, 768, &err)) {
        std::fprintf(stderr, "velmora: cannot open a window: %s\n", err.c_str());
        return 1;
    }
    fw::SetHost(&host);
    if (!app.InitInstance()) return 1;
    int rc = app.Run();
    fw::SetHost(nullptr);
    return rc;
}
