#include "platform/os/FileTypes.h"

#include "platform/os/Process.h"
#include "platform/os/XdgDirs.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

const char kSchematicMimeType[] = "application/x-velmora-schematic";

namespace {

const char kMimeXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
    "  <mime-type type=\"application/x-velmora-schematic\">\n"
    "    <comment>Velmora Document</comment>\n"
    "    <glob pattern=\"*.VL2\"/>\n"
    "    <glob pattern=\"*.vl2\"/>\n"
    "  </mime-type>\n"
    "</mime-info>\n";

enum class Outcome { Existed, Written, Failed };

// Creates the file with the text unless it exists.  The text goes to a
// temporary file first and is linked in place, so a concurrent writer's file
// is never overwritten and a half-written file never appears under the name.
Outcome WriteIfMissing(const std::string& path, const std::string& text, std::string* error) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) return Outcome::Existed;
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        *error = "cannot write \"" + path + "\"";
        return Outcome::Failed;
    }
    fchmod(fd, 0644);
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    written = fsync(fd) == 0 && written;
    written = close(fd) == 0 && written;
    if (written && link(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return lstat(path.c_str(), &st) == 0 ? Outcome::Existed : Outcome::Failed;
    }
    unlink(temp.c_str());
    if (!written) {
        *error = "cannot write \"" + path + "\"";
        return Outcome::Failed;
    }
    return Outcome::Written;
}

} // namespace

std::string DesktopExecLine(const std::string& programPath) {
    // Inside the double quotes of an Exec argument, '"', '`', '$' and '\' take
    // a backslash; '%' doubles as a field code escape; then the whole value is
    // a desktop entry string, in which a backslash is written "\\".
    std::string quoted = "\"";
    for (char c : programPath) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::string();
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += "\" %f";
    std::string line;
    for (char c : quoted) {
        if (c == '\\') line += '\\';
        line += c;
    }
    return line;
}

FileTypeRegistration RegisterShellFileTypes(const std::string& programPath) {
    FileTypeRegistration result;
    std::string exec = DesktopExecLine(programPath);
    if (programPath.empty() || programPath[0] != '/' || exec.empty()) {
        result.error = "the program path \"" + programPath + "\" cannot be registered";
        return result;
    }
    const std::string data = DataHome();
    const std::string mimeFolder = data + "/mime";
    const std::string appFolder = data + "/applications";
    if (!MakeFolders(mimeFolder + "/packages") || !MakeFolders(appFolder)) {
        result.error = "cannot create the folders under \"" + data + "\"";
        return result;
    }
    const std::string desktop = "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Velmora\n"
                                "Exec=" +
                                exec +
                                "\n"
                                "MimeType=application/x-velmora-schematic;\n"
                                "Terminal=false\n";

    Outcome mime = WriteIfMissing(mimeFolder + "/packages/velmora.xml", kMimeXml, &result.error);
    Outcome entry = WriteIfMissing(appFolder + "/velmora.desktop", desktop, &result.error);
    result.wroteMimeType = mime == Outcome::Written;
    result.wroteDesktopEntry = entry == Outcome::Written;
    result.ok = mime != Outcome::Failed && entry != Outcome::Failed;

    // The desktop reads the databases, not the files; without the tools the
    // files still take effect whenever the databases are next rebuilt.
    if (result.wroteMimeType) SpawnDetached({"update-mime-database", mimeFolder});
    if (result.wroteDesktopEntry) SpawnDetached({"update-desktop-database", appFolder});
    return result;
}

} // namespace platform
