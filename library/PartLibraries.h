// The loaded part libraries: 16 slots in the order of the INI keys
// "LIB0".."LIB15" of section "Library", part lookup by name across them, the
// alternate-symbol lookup, and the list of missing part names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fw/core/CObject.h"
#include "library/PartLib.h"

constexpr int kMaxPartLibs = 16;

// 16 library slots; the first empty slot ends the list.  Owns its libraries.
class PartLibrarySet {
  public:
    CPartLib* GetSlot(int k) const {
        return (k >= 0 && k < kMaxPartLibs) ? m_slots[k].get() : nullptr;
    }
    void SetSlot(int k, std::unique_ptr<CPartLib> lib) { m_slots[k] = std::move(lib); }
    void Clear();
    // The first entry named exactly name (case matters), searching the
    // libraries in slot order up to the first empty slot.
    CPartIndex* Find(const char* name, int* slot = nullptr, int* pos = nullptr) const;

  private:
    std::unique_ptr<CPartLib> m_slots[kMaxPartLibs];
};

// The libraries of this program (or of this netlist generator).
PartLibrarySet& ThePartLibraries();

// Loads the libraries named by section "Library" of the INI file, keys LIB0
// to LIB15, stopping at the first empty key.  A library that fails to load
// is left out (its message shown unless quiet) and the later ones fill the
// slots after the last loaded one; the result is 0 when one failed, else 1.
// Paths are resolved with ResolveLibraryPath against the INI file's folder.
int LoadPartLibraries(int quiet, const char* iniPath);
void FreePartLibraries();

CPartIndex* FindPart(const char* name, int* slot = nullptr, int* pos = nullptr);
// The entry of the same library named name with a trailing "I" dropped, or
// with "I" appended, when its pin count, block count and size equal name's.
CPartIndex* FindAlternateSymbol(const char* name);

class CWord : public CObject {
    DECLARE_DYNAMIC(CWord)
  public:
    explicit CWord(std::string word) : m_word(std::move(word)) {}
    std::string m_word;
};

// The names of library parts that a schematic uses and no library holds.
class MissingPartWords {
  public:
    static void Clear();
    static int Contains(const char* word);
    static void Add(const char* word);
    static const std::vector<std::unique_ptr<CWord>>& Words();
};
