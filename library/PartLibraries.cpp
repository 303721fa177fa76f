/*
 * Keeps the program's loaded libraries, finds parts in them by name and stores the list of missing
 * part names. LoadPartLibraries empties the set and refills it from the INI file; the lookups then
 * walk the slots in order. Entries are returned as pointers into libraries the set owns, so a
 * reload or FreePartLibraries invalidates them. The missing-word list is separate and is not
 * touched by loading.
 */
#include "library/PartLibraries.h"

#include <cstring>

#include "fw/core/CString.h"
#include "fw/core/cp932.h"
#include "fw/core/profile.h"
#include "library/LibraryFile.h"

IMPLEMENT_DYNAMIC(CWord, CObject)

void PartLibrarySet::Clear() {
    for (auto& s : m_slots)
        s.reset();
}

CPartIndex* PartLibrarySet::Find(const char* name, int* slot, int* pos) const {
    if (!name) return nullptr;
    // The first match wins, so a part in an earlier library hides one of the same name in a later
    // one. slot and pos are written only on success.
    for (int k = 0; k < kMaxPartLibs && m_slots[k]; ++k) {
        const CPartLib& lib = *m_slots[k];
        for (int i = 0; i < lib.GetCount(); ++i) {
            CPartIndex* e = lib.GetEntry(i);
            if (e->Name() == name) {
                if (slot) *slot = k;
                if (pos) *pos = i;
                return e;
            }
        }
    }
    return nullptr;
}

PartLibrarySet& ThePartLibraries() {
    static PartLibrarySet set;
    return set;
}

int LoadPartLibraries(int quiet, const char* iniPath) {
    PartLibrarySet& set = ThePartLibraries();
    set.Clear();
    std::string folder = iniPath ? iniPath : "";
    size_t slash = folder.find_last_of('/');
    // "conf/app.ini" gives "conf", "/app.ini" gives "/", and a bare file name gives ".".
    folder = slash == std::string::npos ? "." : folder.substr(0, slash ? slash : 1);
    std::vector<BYTE> buffer; // shared by all libraries of this load
    int result = 1, slot = 0;
    for (int k = 0; k < kMaxPartLibs; ++k) {
        CString key;
        key.Format("LIB%d", k);
        CString value = GetPrivateProfileString("Library", key, "", iniPath);
        if (value.IsEmpty()) break;
        auto lib = std::make_unique<CPartLib>();
        std::string path = ResolveLibraryPath(value.str(), folder);
        // A library that fails is left out alone: the ones after it still
        // load, into the next free slot, so no gap ends the list early.
        if (!lib->Load(path.c_str(), &buffer, quiet)) {
            result = 0;
            continue;
        }
        // Slot numbers can differ from key numbers: if LIB1 fails, LIB2 lands in slot 1.
        set.SetSlot(slot++, std::move(lib));
    }
    return result;
}

void FreePartLibraries() {
    ThePartLibraries().Clear();
}

CPartIndex* FindPart(const char* name, int* slot, int* pos) {
    return ThePartLibraries().Find(name, slot, pos);
}

CPartIndex* FindAlternateSymbol(const char* name) {
    int slot = -1;
    CPartIndex* given = FindPart(name, &slot);
    if (!given) return nullptr;
    std::string s = name;
    size_t last = Cp932Prev(s, s.size());
    // The second byte of a double-byte CP932 character can equal 'I' (0x49), so the ending counts
    // only when the last character is a single byte.
    bool endsWithI = last + 1 == s.size() && (s[last] == 'I' || s[last] == 'i');
    // "LS00I" looks for "LS00" and "LS00" for "LS00I"; the name "I" alone looks for "II", not an
    // empty name.
    std::string alt = (endsWithI && s.size() > 1) ? s.substr(0, last) : s + "I";
    const CPartLib* lib = ThePartLibraries().GetSlot(slot);
    for (int i = 0; i < lib->GetCount(); ++i) {
        CPartIndex* e = lib->GetEntry(i);
        if (e->Name() != alt) continue;
        if (e->GetPinCount() == given->GetPinCount() &&
            e->GetBlockCount() == given->GetBlockCount() && e->GetSize() == given->GetSize())
            return e;
        // The first entry with the alternate name decides; a later one of the same name is not
        // tried.
        return nullptr;
    }
    return nullptr;
}

namespace {
std::vector<std::unique_ptr<CWord>>& WordList() {
    static std::vector<std::unique_ptr<CWord>> words;
    return words;
}
} // namespace

void MissingPartWords::Clear() {
    WordList().clear();
}

int MissingPartWords::Contains(const char* word) {
    if (!word) return 0;
    for (const auto& w : WordList())
        if (w->m_word == word) return 1;
    return 0;
}

void MissingPartWords::Add(const char* word) {
    // Duplicates are not filtered here; a caller that wants each word once asks Contains first.
    if (word) WordList().push_back(std::make_unique<CWord>(word));
}

const std::vector<std::unique_ptr<CWord>>& MissingPartWords::Words() {
    return WordList();
}
