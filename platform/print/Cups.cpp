// The printers of CUPS, through its command-line clients.
#include "platform/print/Printing.h"

#include "fw/dlg/PrinterChoice.h"
#include "platform/os/Process.h"

#include <algorithm>
#include <sstream>

namespace platform {

const char kPdfFilePrinter[] = "PDF file";

namespace {

// The clients' messages are parsed, so they must not be translated; an
// answer that takes longer than this means the scheduler is not answering.
RunResult RunClient(const std::vector<std::string>& args, int timeoutMs = 5000) {
    RunOptions options;
    options.timeoutMs = timeoutMs;
    options.environment = {"LC_ALL=C"};
    return RunProgram(args, options);
}

std::vector<std::string> FirstWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string word;
        if (fields >> word && std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(word);
    }
    return words;
}

} // namespace

std::vector<std::string> ListPrinters() {
    std::vector<std::string> printers{kPdfFilePrinter};
    // `lpstat -e` names one destination per line; older clients lack it, and
    // `lpstat -a` starts each line with a queue's name.
    RunResult r = RunClient({"lpstat", "-e"});
    if (!r.ran || r.exitCode != 0) r = RunClient({"lpstat", "-a"});
    if (r.ran && r.exitCode == 0)
        for (const std::string& name : FirstWords(r.output))
            if (name != kPdfFilePrinter) printers.push_back(name);
    return printers;
}

std::string DefaultPrinter() {
    RunResult r = RunClient({"lpstat", "-d"});
    const std::string prefix = "system default destination:";
    if (r.ran && r.exitCode == 0) {
        std::istringstream lines(r.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.compare(0, prefix.size(), prefix) != 0) continue;
            std::istringstream rest(line.substr(prefix.size()));
            std::string name;
            if (rest >> name) return name;
        }
    }
    return kPdfFilePrinter;
}

void InstallPrinterProvider() {
    fw::SetPrinterProvider({ListPrinters, DefaultPrinter});
}

bool SendToPrinter(const std::string& printer, const std::string& pdfPath, int copies,
                   std::string* error) {
    if (printer.empty() || printer == kPdfFilePrinter) {
        if (error) *error = "\"" + printer + "\" is not a CUPS printer";
        return false;
    }
    // lp copies the file to the scheduler before it exits, so the file may
    // go once it has.
    std::vector<std::string> args{"lp", "-d", printer};
    if (copies > 1) args.insert(args.end(), {"-n", std::to_string(copies)});
    args.push_back(pdfPath);
    RunResult r = RunClient(args, 120000);
    if (r.ran && r.exitCode == 0) return true;
    if (error) {
        std::string why = r.errorOutput;
        while (!why.empty() && (why.back() == '\n' || why.back() == '\r'))
            why.pop_back();
        if (why.empty()) why = r.ran ? "lp ended with " + std::to_string(r.exitCode) : r.error;
        *error = "printing on \"" + printer + "\" failed: " + why;
    }
    return false;
}

} // namespace platform
