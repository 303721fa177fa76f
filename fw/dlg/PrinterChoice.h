// The printer a print or print setup dialog chooses, and where the dialogs
// get the printers from.  The printing layer installs the provider at
// start-up (the CUPS destinations and the PDF-file printer); without one the
// list is empty and the dialogs offer no printer.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fw {

// What the program keeps of a printer choice (its "device names" and the
// parts of the device mode it uses).
struct PrinterSelection {
    std::string driver = "CUPS";
    std::string device;  // the printer's name
    std::string output;  // the port: the printer's name again, or "FILE:"
    int orientation = 1; // 1 portrait, 2 landscape
    int paperSize = 9;   // device-mode paper number; 9 is A4
    int copies = 1;

    bool IsEmpty() const { return device.empty(); }
};

struct PrinterProvider {
    std::function<std::vector<std::string>()> list;
    std::function<std::string()> defaultPrinter;
};
void SetPrinterProvider(PrinterProvider provider);

std::vector<std::string> ListPrinterNames();
// The default printer without any interface: the provider's default, or the
// first printer listed; empty when there is none.
bool GetDefaultPrinter(PrinterSelection& out);

} // namespace fw
