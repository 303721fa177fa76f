// CreateNetList: builds the generator's own set of part libraries, reads the
// schematic, traces the nets and writes the netlist.  The netlist is built
// in memory and then written to a temporary file that is renamed over the
// netlist path, so a failed run never leaves a partial netlist.
#include <cstdlib>
#include "fw/core/nocase.h"
#include "fw/core/paths.h"
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fw/core/CFile.h"
#include "fw/core/CString.h"
#include "fw/core/profile.h"
#include "library/LibraryFile.h"
#include "library/LibraryMessage.h"
#include "library/PartLibraries.h"
#include "netgen/NetGen.h"
#include "netgen/NetSchematic.h"
#include "netgen/NetTracer.h"
#include "netgen/QuorGenNet.h"

namespace netgen {

namespace {

// Longest library path in characters, without the terminator. The INI branch sizes its buffer from
// it; the settings branch ends the list at a longer value.
constexpr int kMaxLibraryValue = 259;

// Entry names of the PWRSYM library, filled by BuildLibrarySet and read by IsPowerName; guarded by
// g_callLock and empty between calls.
std::vector<std::string> g_powerNames;
std::mutex g_callLock; // the library set and the lists exist once


// "a/b.sch" gives "a" and "b.sch" gives "."; "/b.sch" keeps its slash, because an empty result
// would mean no folder to FindFileInFolder.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Cuts at the last dot only: "/lib/PWRSYM.LIB" gives "PWRSYM", "a.b.lib" gives "a.b".
std::string FileTitle(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The readable regular file named name in folder, its name matched without
// regard to case; empty when there is none.
std::string FindFileInFolder(const std::string& folder, const std::string& name) {
    auto usable = [](const std::string& p) {
        struct stat st;
        return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), R_OK) == 0;
    };
    if (folder.empty()) return "";
    std::string exact = folder + "/" + name;
    // The exact spelling wins over names that differ in case. Without it, the first match in
    // directory order is taken, and that order is not defined.
    if (usable(exact)) return exact;
    std::string found;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            if (strcasecmp(e->d_name, name.c_str()) == 0 && usable(folder + "/" + e->d_name)) {
                found = folder + "/" + e->d_name;
                break;
            }
        }
        closedir(d);
    }
    return found;
}

// The library paths of the list, each with the folder a relative path is
// taken from.  False (with a message text) when the list cannot be opened.
bool ReadLibraryList(const char* schematicPath, const Options& o, std::vector<std::string>& paths,
                     std::string& error) {
    paths.clear();
    if (o.useIni) {
        // An INI file beside the schematic hides the one in the host's folder; the two lists are
        // not merged. Relative library paths start from the folder of the file that was found.
        std::string ini = FindFileInFolder(FolderOf(schematicPath), "VELMORA.INI");
        if (ini.empty()) ini = FindFileInFolder(o.hostFolder, "VELMORA.INI");
        if (ini.empty()) return true; // no list: no libraries
        const std::string base = FolderOf(ini);
        for (int k = 0; k < kMaxPartLibs; ++k) {
            char key[8], value[kMaxLibraryValue + 1];
            std::snprintf(key, sizeof key, "LIB%d", k);
            GetPrivateProfileString("LIBRARY", key, "", value, sizeof value, ini.c_str());
            // The first missing or empty key ends the list: with LIB0 and LIB2 but no LIB1, only
            // LIB0 is used.
            if (!value[0]) break;
            paths.push_back(ResolveLibraryPath(value, base));
        }
        return true;
    }
    bool keyFound = false;
    // Looking for the section first tells a missing list, which is an error, from a list without
    // entries, which succeeds with no libraries.
    for (const CString& s : fw::GetPrivateProfileSections(o.settingsPath.c_str()))
        if (fw::EqualNoCase(s.str(), kLibraryKey)) keyFound = true;
    if (!keyFound) {
        error = "The part library list \"" + std::string(kLibraryKey) + "\" cannot be opened.  ";
        return false;
    }
    const std::vector<CString> names =
        fw::GetPrivateProfileKeys(kLibraryKey, o.settingsPath.c_str());
    for (int k = 0; k < kMaxPartLibs; ++k) {
        std::string key = "LIB" + std::to_string(k);
        bool present = false;
        for (const CString& n : names)
            present = present || fw::EqualNoCase(n.str(), key);
        if (!present) break;
        CString value =
            GetPrivateProfileString(kLibraryKey, key.c_str(), "", o.settingsPath.c_str());
        if (value.IsEmpty() || value.GetLength() > kMaxLibraryValue) break;
        paths.push_back(ResolveLibraryPath(value.str(), o.hostFolder));
    }
    return true;
}

// Call with g_callLock held, since it empties and refills the library set that exists once per
// process. The first library that fails to load ends it with the earlier slots still filled; the
// caller has to clear them.
bool BuildLibrarySet(const char* schematicPath, const Options& o, std::string& error) {
    ThePartLibraries().Clear();
    g_powerNames.clear();
    std::vector<std::string> paths;
    if (!ReadLibraryList(schematicPath, o, paths, error)) return false;
    std::vector<BYTE> buffer; // shared by every library of this call
    for (size_t k = 0; k < paths.size(); ++k) {
        auto lib = std::make_unique<CPartLib>();
        if (!lib->Load(paths[k].c_str(), &buffer, 0)) {
            error = "The part libraries could not be loaded.  ";
            return false;
        }
        // The names are copied while lib still owns the library: SetSlot takes it over below and
        // leaves lib null.
        if (o.powerSymbolLibrary && fw::EqualNoCase(FileTitle(paths[k]), "PWRSYM"))
            for (int i = 0; i < lib->GetCount(); ++i)
                g_powerNames.push_back(lib->GetEntry(i)->Name());
        // Because the list has no gaps, slot k holds the library of key LIBk.
        ThePartLibraries().SetSlot(static_cast<int>(k), std::move(lib));
    }
    return true;
}

std::string CannotOpen(const char* path) {
    return std::string("Cannot open File \"") + path + "\".  ";
}

// Compares device and inode, so a link or another spelling of the path still counts as the same
// file. A path that does not exist yet gives false, which lets a new netlist be created.
bool SameFile(const char* a, const char* b) {
    struct stat sa, sb;
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace

// CNetSchematic::Read calls this while CreateNetList holds g_callLock. It must not lock that mutex
// itself, as a std::mutex cannot be taken twice by one thread.
bool IsPowerName(const std::string& name) {
    for (const char* fixed : {"VCC", "VDD", "GND", "VEE", "VSS"})
        if (fw::EqualNoCase(name, fixed)) return true;
    for (const std::string& n : g_powerNames)
        if (fw::EqualNoCase(n, name)) return true;
    return false;
}

// Returns 1 once the netlist is written, otherwise 0. Failures are reported through ShowMessage,
// except null paths, which return silently. The libraries must be loaded before the schematic is
// read, because each placed part is looked up in them.
int CreateNetList(const char* schematicPath, const char* netlistPath, const Options& o) {
    std::lock_guard<std::mutex> lock(g_callLock);
    if (!schematicPath || !netlistPath) return 0;
    CPartLib::SetLetterPinZeroAlone(true);
    // Nothing of this call survives it, whichever way it returns.
    struct Release {
        // Locals are destroyed in reverse order: the schematic goes first, whose parts point at
        // library entries, then this clears the libraries, and the lock is released last.
        // Declaring release before the lock or after the schematic would break that.
        ~Release() {
            ThePartLibraries().Clear();
            g_powerNames.clear();
        }
    } release;

    std::string error;
    if (!BuildLibrarySet(schematicPath, o, error)) {
        ShowMessage(error, kMessageExclamation);
        return 0;
    }
    CNetSchematic schematic;
    switch (schematic.Read(schematicPath, IsPowerName)) {
    case kNetReadOk:
        break;
    case kNetReadCannotOpen:
        ShowMessage(CannotOpen(schematicPath), kMessageExclamation);
        return 0;
    case kNetReadMissingPart:
        ShowMessage("Libraries do not have Component \"" + schematic.MissingPart() + "\".  ",
                    kMessageExclamation);
        return 0;
    default:
        ShowMessage(std::string("Failed to read File \"") + schematicPath + "\". ",
                    kMessageExclamation);
        return 0;
    }
    // The netlist never replaces the schematic it comes from.
    if (SameFile(schematicPath, netlistPath)) {
        ShowMessage(CannotOpen(netlistPath), kMessageExclamation);
        return 0;
    }
    // The whole netlist is collected in text first, so a tracing error returns before the output
    // path is touched.
    NetTracer tracer(schematic);
    std::string text;
    if (!tracer.Build(o.csv, text, error)) {
        ShowMessage(error, kMessageExclamation);
        return 0;
    }
    // A false result gets the "Cannot open" message whatever step of the writing failed.
    if (!fw::WriteFileSafely(netlistPath, text.data(), text.size())) {
        ShowMessage(CannotOpen(netlistPath), kMessageExclamation);
        return 0;
    }
    return 1;
}

} // namespace netgen

namespace {

// The link names the running program, not this shared library, so this is the host's folder. It is
// empty when the link cannot be read, and FindFileInFolder then finds nothing there.
std::string HostFolder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    // readlink writes no terminator; the buffer size passed above leaves one byte free for it.
    buf[n] = '\0';
    std::string path = buf;
    size_t slash = path.find_last_of('/');
    // A program directly in the root folder has its slash at 0; keeping one character gives "/"
    // instead of an empty path.
    return slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
}


} // namespace

// The entry point with C linkage for the host. It turns the integer switches into Options, any
// nonzero value meaning on, and supplies the host folder and settings path that the inner function
// expects from its caller.
extern "C" __attribute__((visibility("default"))) int
CreateNetList(const char* schematicPath, const char* netlistPath, int useIni,
              int usePowerSymbolLibrary, int csvMode) {
    netgen::Options o;
    o.useIni = useIni != 0;
    o.powerSymbolLibrary = usePowerSymbolLibrary != 0;
    o.csv = csvMode != 0;
    o.hostFolder = HostFolder();
    o.settingsPath = fw::GetUserSettingsPath().str();
    try {
        return netgen::CreateNetList(schematicPath, netlistPath, o);
    } catch (...) { // nothing may cross into the host; memory ran out
        // Unwinding has already cleared the library set and released g_callLock, so a later call
        // can start normally.
        netgen::ShowMessage("The netlist could not be created: out of memory.  ",
                            kMessageExclamation);
        return 0;
    }
}
