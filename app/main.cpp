// Velmora's entry point: `velmora [FILE.VL2]` shows the program in a window;
// `velmora --script FILE` runs it on the headless host and performs the user
// actions of FILE (docs/script.md).
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/PelkApp.h"
#include "editor/PelkView.h"
#include "editor/PelkViewEnv.h"
#include "fw/core/paths.h"
#include "fw/dlg/dlg.h"
#include "fw/gdi/FontEngine.h"
#include "fw/script/FwScriptTarget.h"
#include "fw/wnd/wnd.h"
#include "platform/audio/Audio.h"
#include "platform/gfx/TextCodec.h"
#include "platform/gfx/gfx.h"
#include "platform/os/FileTypes.h"
#include "platform/os/LibraryLoader.h"
#include "platform/os/Process.h"
#include "platform/os/ShellOpen.h"
#include "platform/print/Printing.h"
#include "platform/sdl/SdlHost.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: velmora [FILE.VL2]\n       velmora --script FILE\n");
    return 2;
}

// What the program takes from the platform: fonts, text conversion, the
// desktop (file types, opening files) and the printers.
void InstallPlatform() {
    if (std::shared_ptr<fw::FontEngine> fonts = platform::MakeFreeTypeFontEngine()) fw::SetFontEngine(fonts);
    fw::InstallMessageBoxes();
    fw::InstallFileDialogs();
    platform::InstallDialogTextSupport();
    platform::InstallLibraryLoader();
    fw::SetTextToCp932([](const std::string& utf8) { return platform::IconvConvert("CP932", "UTF-8", utf8, "?"); });
    platform::InstallPrinterProvider();
    platform::InstallViewPrinting();
    platform::InstallAudio();
    ThePelkViewEnv().shellOpen = [](const char* path) {
        std::string err;
        // A web address goes to the desktop's opener as one argument; a
        // file must exist.
        if (CPelkView::IsWebAddress(path)) return platform::SpawnDetached({"xdg-open", path}, &err);
        return platform::ShellOpen(path, "", &err);
    };
}

}  // namespace

int main(int argc, char** argv) {
    fw::SetUiThread();
    InstallPlatform();

    const bool script = argc >= 2 && std::strcmp(argv[1], "--script") == 0;
    if (script && argc != 3) return Usage();
    if (!script && (argc > 2 || (argc == 2 && argv[1][0] == '-'))) return Usage();

    CPelkApp app;
    // Printing starts from the application's printer choice and keeps the
    // one the print dialog makes.
    platform::SetPrinterSelectionStore(&app.m_printer);
    struct StoreReset {
        ~StoreReset() { platform::SetPrinterSelectionStore(nullptr); }
    } storeReset;
    if (script) {
        auto writer = [](const fw::Surface& screen, const std::string& path) {
            std::string err;
            return platform::WritePng(screen, path, &err) ? std::string() : err;
        };
        return fw::script::RunScriptFile(argv[2], writer, [&] {
            if (!app.InitInstance()) return 1;
            return app.Run();
        });
    }

    app.SetCommandLine(argc, argv);
    fw::SetShellRegistrar([](const std::vector<fw::ShellFileType>&) {
        platform::RegisterShellFileTypes(fw::GetProgramPath().str());
    });
    platform::SdlHost host;
    std::string err;
    if (!host.Open("Velmora", 1024, 768, &err)) {
        std::fprintf(stderr, "velmora: cannot open a window: %s\n", err.c_str());
        return 1;
    }
    fw::SetHost(&host);
    int rc = app.InitInstance() ? app.Run() : 1;
    fw::SetHost(nullptr);
    return rc;
}
