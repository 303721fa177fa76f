/*
 * Holds the accessors of the library model and chooses the reader for a library file. Load sends a
 * text library through ReadText to ReadTextImage and anything else through ReadLibraryFile to
 * ReadBinary, and records the path only on success. Index entries answer queries from the
 * component they point to and give fallback values without one. The letter-pin setting is one
 * global shared by all libraries.
 */
#include "library/PartLib.h"

#include <algorithm>
#include <cstring>

#include "fw/core/CString.h"
#include "library/LibraryFile.h"
#include "library/LibraryMessage.h"

IMPLEMENT_DYNAMIC(CPartInfo, CObject)

namespace {
bool g_letterPinZeroAlone = false;

const char* CopyBounded(const std::string& s, char* buf, size_t size) {
    // Without a buffer the caller gets a pointer into the string itself, valid only while that
    // string lives unchanged. With size 4, "74LS00" is copied as "74L"; with size 0 nothing is
    // written, not even the terminator.
    if (!buf) return s.c_str();
    if (size == 0) return buf;
    size_t n = std::min(s.size(), size - 1);
    std::memcpy(buf, s.data(), n);
    buf[n] = '\0';
    return buf;
}
} // namespace

std::unique_ptr<PartBitmap> PartBitmap::Make(int width, int height) {
    auto bm = std::make_unique<PartBitmap>();
    bm->width = width;
    bm->height = height;
    // A width of 21 gives ((21 + 15) / 16) * 2 = 4 bytes per row, so 21 rows take 84 bytes.
    bm->bits.assign(static_cast<size_t>(RowBytesFor(width)) * static_cast<size_t>(height), 0);
    return bm;
}

// ---------------------------------------------------------------- CPin

bool CPin::AllocNumbers(int n) {
    if (!m_numbers.empty() || n < 0) return false;
    // The new slots hold no value, so GetNumber returns null for a block until SetNumber fills it.
    m_numbers.resize(static_cast<size_t>(n));
    return true;
}

void CPin::SetName(const char* text, size_t length) {
    std::string name;
    // The limit counts stored characters, so a marking backslash takes no room in it.
    for (size_t i = 0; i < length && name.size() < kMaxPinName; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            if (i + 1 >= length) break; // nothing left to mark
            // The text "\RD" is stored as two characters, 0xD2 ('R' with the high bit) and 'D'. A
            // doubled backslash stores one marked backslash.
            c = static_cast<unsigned char>(text[++i]) | 0x80;
        }
        name += static_cast<char>(c);
    }
    m_name = std::move(name);
}

bool CPin::SetNumber(int block, bool shown, const char* text, size_t length) {
    // AllocNumbers must have run first, since without slots every block is out of range. Block 0,
    // shown, with text "12" is stored as "+12".
    if (block < 0 || block >= GetNumberCount()) return false;
    std::string s(1, shown ? '+' : '-');
    s.append(text, length);
    m_numbers[static_cast<size_t>(block)] = std::move(s);
    return true;
}

const char* CPin::GetNumber(int block) const {
    if (block < 0 || block >= GetNumberCount()) return nullptr;
    const auto& n = m_numbers[static_cast<size_t>(block)];
    return n ? n->c_str() : nullptr;
}

// ---------------------------------------------------------- CPartIndex

const char* CPartIndex::GetName(char* buf, size_t size) const {
    return CopyBounded(m_name, buf, size);
}

const char* CPartIndex::GetRefPrefix(char* buf, size_t size) const {
    // Static, because with no buffer the caller receives a pointer into this string after the call
    // has returned.
    static const std::string kDefault = "U";
    return CopyBounded(m_info ? m_info->m_refPrefix : kDefault, buf, size);
}

CSize CPartIndex::GetSize() const {
    return m_info ? CSize(m_info->m_width, m_info->m_height) : CSize(0, 0);
}

DWORD CPartIndex::GetPinType(int i) const {
    // Test for this value before using PinSide or PinOffset, which would read it as side 3 and
    // offset 255.
    if (!m_info || i < 0 || i >= m_info->GetPinCount()) return 0xFFFFFFFFu;
    return m_info->m_pins[static_cast<size_t>(i)]->m_type;
}

const char* CPartIndex::GetPinName(int i) const {
    if (!m_info || i < 0 || i >= m_info->GetPinCount()) return nullptr;
    return m_info->m_pins[static_cast<size_t>(i)]->GetName();
}

const char* CPartIndex::GetPinNumber(int i, int block) const {
    if (!m_info || i < 0 || i >= m_info->GetPinCount()) return nullptr;
    return m_info->m_pins[static_cast<size_t>(i)]->GetNumber(block);
}

// ------------------------------------------------------------- CPartLib

void CPartLib::SetLetterPinZeroAlone(bool alone) {
    g_letterPinZeroAlone = alone;
}
bool CPartLib::GetLetterPinZeroAlone() {
    return g_letterPinZeroAlone;
}

CPartIndex* CPartLib::GetEntry(int i) const {
    if (i < 0 || i >= GetCount()) return nullptr;
    return m_entries[static_cast<size_t>(i)].get();
}

bool IsTextLibraryPath(std::string_view path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name, as in "lib.zpt/std", and is no
    // extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return false;
    std::string_view ext = path.substr(dot);
    if (ext.size() != 4) return false;
    const char* want = ".ZPT";
    for (size_t i = 0; i < 4; ++i) {
        char c = ext[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != want[i]) return false;
    }
    return true;
}

int CPartLib::ReadText(const char* path) {
    std::vector<BYTE> data;
    if (!path || !ReadLibraryFile(path, kMaxFileSize, data)) return 0;
    return ReadTextImage(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

int CPartLib::Load(const char* path, std::vector<BYTE>* buffer, int quiet) {
    // A non-empty m_path marks the library as loaded. This refusal shows no message, even when
    // quiet is 0.
    if (!path || !m_path.empty()) return 0;
    std::vector<BYTE> own;
    // Only the binary branch uses this buffer; ReadText reads into a vector of its own.
    std::vector<BYTE>& data = buffer ? *buffer : own;
    int ok = 0;
    if (IsTextLibraryPath(path))
        ok = ReadText(path);
    else if (ReadLibraryFile(path, kMaxFileSize, data))
        ok = ReadBinary(data.data(), data.size());
    if (ok) {
        m_path = path;
        return 1;
    }
    if (!quiet) {
        CString msg;
        msg.Format("Failed to read File \"%s\". ", path);
        ShowLibraryMessage(msg, kMessageInformation);
    }
    return 0;
}
