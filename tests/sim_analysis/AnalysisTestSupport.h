// Shared by the analysis tests: files in a folder of the test's own, a
// diagram put straight into a parameter store, and a stand-in for the
// netlist generator behind the framework's library loader.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/DynLoad.h"
#include "netgen/QuorGenNet.h"
#include "schematic/ParamStore.h"
#include "sim/analysis/Analysis.h"
#include "tests/support/HostSupport.h"

namespace alz_test {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// One part of a diagram: its type, parts number and the parts numbers
// driving its inputs.
struct Part {
    const char* keyword;
    std::string number;
    std::string in1;
    std::string in2;
};

// Binds the parts to records of the store, in the order given per type, and
// sets their input links, as the netlist reader leaves them.
inline void Bind(ParamStore& store, const std::vector<Part>& parts) {
    std::map<std::string, std::vector<CString>> byType;
    for (const Part& p : parts)
        byType[p.keyword].emplace_back(p.number);
    for (const auto& [keyword, numbers] : byType)
        ASSERT_TRUE(store.RebindNumbers(keyword.c_str(), numbers).empty()) << keyword;
    for (const Part& p : parts) {
        const int r = store.FindRecord(p.keyword, CString(p.number));
        *store.String(p.keyword, r, 1) = p.in1;
        if (!p.in2.empty()) *store.String(p.keyword, r, 2) = p.in2;
    }
}

// The record of a bound part, string i.
inline std::string Str(const ParamStore& store, const char* keyword, const char* number, int i) {
    const int r = store.FindRecord(keyword, CString(number));
    if (r < 0) return "<no record>";
    return store.String(keyword, r, i)->str();
}

inline AnalysisMessage Plain(const char* text) {
    return {text, 0x0000};
}
inline AnalysisMessage Exclamation(const std::string& text) {
    return {CString(text), 0x0030};
}

// A stand-in for libQuorGenNet.so: the loader gives it for any path while
// the test holds it, counts loads and unloads, and its CreateNetList writes
// the given netlist text (or fails, saying so through the hook).
class FakeGenerator {
  public:
    FakeGenerator() {
        s_current = this;
        fw::SetLibraryLoader(
            [](const std::string& path, std::string* error) -> std::unique_ptr<fw::LoadedLibrary> {
                FakeGenerator& g = *s_current;
                g.loadPaths.push_back(path);
                if (g.libraryMissing) {
                    if (error) *error = "no such file";
                    return nullptr;
                }
                ++g.loads;
                return std::make_unique<Library>();
            });
    }
    ~FakeGenerator() {
        fw::SetLibraryLoader({});
        s_current = nullptr;
    }
    FakeGenerator(const FakeGenerator&) = delete;
    FakeGenerator& operator=(const FakeGenerator&) = delete;

    // Back to a library that works and has not been used.
    void Reset() {
        libraryMissing = symbolMissing = false;
        result = 1;
        says.clear();
        loadPaths.clear();
        calls.clear();
        loads = unloads = 0;
    }

    // What the library does.
    bool libraryMissing = false;
    bool symbolMissing = false;
    int result = 1;
    std::string netlist = "$PACKAGES\r\n$NETS\r\n$END\r\n";
    std::string says; // told through the hook when it fails

    // What happened.
    struct Call {
        std::string schematic, netlist;
        int useIni, powerSymbols, csv;
    };
    std::vector<std::string> loadPaths;
    std::vector<Call> calls;
    int loads = 0;
    int unloads = 0;

  private:
    class Library : public fw::LoadedLibrary {
      public:
        ~Library() override { ++s_current->unloads; }
        void* Symbol(const char* name) override {
            const std::string n = name;
            if (n == "CreateNetList" && !s_current->symbolMissing)
                return reinterpret_cast<void*>(&Create);
            if (n == "QuorGenNetSetMessageHook") return reinterpret_cast<void*>(&SetHook);
            return nullptr;
        }
    };
    static void SetHook(QuorGenNetMessageHook hook) { s_hook = hook; }
    static int Create(const char* schematic, const char* netlistPath, int useIni, int powerSymbols,
                      int csv) {
        FakeGenerator& g = *s_current;
        g.calls.push_back({schematic, netlistPath, useIni, powerSymbols, csv});
        if (g.result != 1) {
            if (!g.says.empty() && s_hook) s_hook(g.says.c_str(), 0x30);
            return g.result;
        }
        WriteAll(netlistPath, g.netlist);
        return 1;
    }

    static inline FakeGenerator* s_current = nullptr;
    static inline QuorGenNetMessageHook s_hook = nullptr;
};

} // namespace alz_test
