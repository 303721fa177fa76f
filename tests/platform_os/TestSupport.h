// Scratch folders, environment overrides and fake programs for the tests.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace testsupport {

namespace fs = std::filesystem;

// A fresh folder that is removed with everything in it at the end of the test.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "velmora-test-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

  private:
    fs::path m_path;
};

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

  private:
    std::string m_name;
    std::optional<std::string> m_old;
};

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts an executable script named name into folder: it writes its arguments,
// each followed by a NUL byte, to record (through a temporary file, so that
// the record appears whole) and exits with exitCode.
inline void WriteRecordingProgram(const fs::path& folder, const std::string& name,
                                  const std::string& record, int exitCode = 0) {
    std::string path = (folder / name).string();
    WriteFile(path, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record + ".part'\nmv '" + record +
                        ".part' '" + record + "'\nexit " + std::to_string(exitCode) + "\n");
    chmod(path.c_str(), 0755);
}

// The arguments a recording program wrote, waiting for the record (at most
// ten seconds) since the program may run on after its caller returns.
inline std::optional<std::vector<std::string>> WaitForRecord(const std::string& record) {
    for (int i = 0; i < 1000 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!fs::exists(record)) return std::nullopt;
    std::string text = ReadFile(record);
    std::vector<std::string> args;
    size_t start = 0;
    for (size_t nul; (nul = text.find('\0', start)) != std::string::npos; start = nul + 1)
        args.push_back(text.substr(start, nul - start));
    return args;
}

} // namespace testsupport
