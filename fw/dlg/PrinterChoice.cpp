/*
 * Lists the printers and picks a default by asking the installed provider, whose callbacks are
 * copied under a mutex and called after it is released, so that they may call back in here.
 */
#include "fw/dlg/PrinterChoice.h"

#include <algorithm>
#include <mutex>

namespace fw {

namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

PrinterProvider& Provider() {
    static PrinterProvider p;
    return p;
}

} // namespace

void SetPrinterProvider(PrinterProvider provider) {
    std::lock_guard<std::mutex> l(Lock());
    Provider() = std::move(provider);
}

std::vector<std::string> ListPrinterNames() {
    std::function<std::vector<std::string>()> list;
    {
        std::lock_guard<std::mutex> l(Lock());
        list = Provider().list;
    }
    return list ? list() : std::vector<std::string>();
}

bool GetDefaultPrinter(PrinterSelection& out) {
    std::function<std::string()> def;
    {
        std::lock_guard<std::mutex> l(Lock());
        def = Provider().defaultPrinter;
    }
    std::vector<std::string> names = ListPrinterNames();
    std::string name = def ? def() : std::string();
    // A default the list does not hold is not a printer one can print to.
    if (!name.empty() && !names.empty() &&
        std::find(names.begin(), names.end(), name) == names.end())
        name.clear();
    // The first printer listed stands in for a missing or unlisted default. With an empty list the
    // provider's default is taken as it is.
    if (name.empty() && !names.empty()) name = names.front();
    if (name.empty()) return false;
    // Clears what an earlier choice left; on failure out is not touched.
    out = PrinterSelection();
    out.device = name;
    out.output = name;
    return true;
}

} // namespace fw
