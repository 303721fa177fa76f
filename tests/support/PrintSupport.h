// Printing on the headless host: the framework's message boxes and file
// dialogs answered from their queues (a print to file takes its path from the
// file dialog queue), the printers offered, and the platform print loop.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fw/dlg/dlg.h"
#include "fw/wnd/wnd.h"
#include "platform/print/Printing.h"

namespace testkit {

inline void InstallPrinting(std::vector<std::string> printers, std::string defaultPrinter) {
    fw::InstallMessageBoxes();
    fw::InstallFileDialogs();
    fw::SetMessageBoxAutoAnswer(true);
    fw::ClearMessageBoxAnswers();
    fw::ClearFileDialogAnswers();
    fw::TakeMessageBoxLog();
    fw::TakeFileDialogLog();
    fw::SetPrinterProvider(
        {[printers = std::move(printers)] { return printers; },
         [defaultPrinter = std::move(defaultPrinter)] { return defaultPrinter; }});
    platform::InstallViewPrinting();
}

// Undoes InstallPrinting and whatever a test hooked into printing.
inline void RemovePrinting() {
    CDialog::SetModalHook(nullptr);
    fw::SetPrintHook(nullptr);
    fw::SetPreparePrintingHook(nullptr);
    fw::SetPrinterProvider({});
    fw::ClearFileDialogAnswers();
    fw::ClearMessageBoxAnswers();
    fw::SetMessageBoxAutoAnswer(false);
}

} // namespace testkit
