/*
 * Implements the byte string's comparing, slicing, searching, editing and formatting on top of one
 * std::string. Positions and lengths are byte counts, and a null text argument is mostly treated
 * as empty. Slicing clamps its arguments instead of failing, and the left, right and span forms
 * all end in the same clamped Mid. Formatting runs in the C locale, and resource strings come from
 * a loader function that must be installed first.
 */
#include "fw/core/CString.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <vector>

#include <locale.h>

#include "fw/core/cp932.h"
#include "fw/core/nocase.h"

namespace {
// Shared by all strings; while it is null, LoadString returns FALSE.
CString::StringLoader g_loader = nullptr;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
using fw::AsciiLower;

// Applies f to every single-byte character; double-byte characters are
// stepped over whole, so their trail bytes never change.
void MapSingleBytes(std::string& s, char (*f)(char)) {
    for (size_t i = 0; i < s.size(); ++i) {
        // The bytes 0x83 0x61 form one character; changing the second, which equals 'a', would
        // turn it into another. A lead byte at the very end has no partner and goes through f
        // alone.
        if (IsCp932LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
            ++i;
            continue;
        }
        s[i] = f(s[i]);
    }
}
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

// Stops at the first NUL, unlike operator==, which compares the whole stored length.
int CString::Compare(const char* s) const { return std::strcmp(m_s.c_str(), s ? s : ""); }

int CString::CompareNoCase(const char* s) const {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_s.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s ? s : "");
    for (;; ++a, ++b) {
        // Bytes are compared as unsigned, so those from 0x80 up sort after ASCII. "ABC" against
        // "abd" gives 'c' - 'd' = -1.
        int ca = static_cast<unsigned char>(AsciiLower(static_cast<char>(*a)));
        int cb = static_cast<unsigned char>(AsciiLower(static_cast<char>(*b)));
        if (ca != cb || ca == 0) return ca - cb;
    }
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    // The start is clamped first because the count's limit depends on it. For "hello", Mid(3, 10)
    // gives "lo" and Mid(-2, 3) gives "hel". It also keeps substr from throwing on a start past
    // the end.
    first = Clamp(first, 0, GetLength());
    count = Clamp(count, 0, GetLength() - first);
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
    count = Clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* set) const {
    // A null set matches nothing, so the result is empty; in SpanExcluding the same null set lets
    // the text run up to its first NUL.
    return Left(static_cast<int>(std::strspn(m_s.c_str(), set ? set : "")));
}

CString CString::SpanExcluding(const char* set) const {
    return Left(static_cast<int>(std::strcspn(m_s.c_str(), set ? set : "")));
}

int CString::Find(char c, int start) const {
    if (start < 0 || start >= GetLength()) return -1;
    size_t p = m_s.find(c, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* s, int start) const {
    // A start equal to the length is allowed here, unlike in the single-character search, so an
    // empty text is found at the very end.
    if (!s || start < 0 || start > GetLength()) return -1;
    size_t p = m_s.find(s, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char c) const {
    size_t p = m_s.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* set) const {
    size_t p = m_s.find_first_of(set ? set : "");
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

void CString::MakeUpper() { MapSingleBytes(m_s, AsciiUpper); }

void CString::MakeLower() { MapSingleBytes(m_s, AsciiLower); }

void CString::MakeReverse() { std::reverse(m_s.begin(), m_s.end()); }

// Uses the fixed list in IsSpace, so the process locale has no influence on what is trimmed.
void CString::TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i])) ++i;
    m_s.erase(0, i);
}

void CString::TrimRight() {
    size_t n = m_s.size();
    while (n > 0 && IsSpace(m_s[n - 1])) --n;
    m_s.resize(n);
}

void CString::TrimLeft(char c) {
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == c) ++i;
    m_s.erase(0, i);
}

void CString::TrimRight(char c) {
    size_t n = m_s.size();
    while (n > 0 && m_s[n - 1] == c) --n;
    m_s.resize(n);
}

void CString::TrimLeft(const char* set) {
    size_t p = m_s.find_first_not_of(set ? set : "");
    // No byte outside the set means the whole string goes. With an empty set the first byte
    // already qualifies, so nothing is removed.
    m_s.erase(0, p == std::string::npos ? m_s.size() : p);
}

void CString::TrimRight(const char* set) {
    size_t p = m_s.find_last_not_of(set ? set : "");
    m_s.resize(p == std::string::npos ? 0 : p + 1);
}

int CString::Replace(char from, char to) {
    int n = 0;
    for (char& c : m_s)
        if (c == from) c = to, ++n;
    return n;
}

int CString::Replace(const char* from, const char* to) {
    // An empty pattern would match at every position, so it is refused.
    if (!from || !*from) return 0;
    // Copies, because either argument may point into this string, which changes during the loop.
    std::string f(from), t(to ? to : "");
    int n = 0;
    // Continues after the inserted text, so a replacement containing the pattern is not replaced
    // again: "a" to "aa" in "aba" gives "aabaa" and returns 2.
    for (size_t p = 0; (p = m_s.find(f, p)) != std::string::npos; p += t.size(), ++n) m_s.replace(p, f.size(), t);
    return n;
}

int CString::Remove(char c) {
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), c), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char c) {
    // A position outside the string inserts at the nearer end instead of throwing.
    index = Clamp(index, 0, GetLength());
    m_s.insert(static_cast<size_t>(index), 1, c);
    return GetLength();
}

int CString::Insert(int index, const char* s) {
    index = Clamp(index, 0, GetLength());
    m_s.insert(static_cast<size_t>(index), s ? s : "");
    return GetLength();
}

int CString::Delete(int index, int count) {
    // A position outside the string changes nothing, while a count running past the end removes
    // just what is there.
    if (index >= 0 && index < GetLength() && count > 0)
        m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

void CString::Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

namespace {
// Formats in the C locale whatever the process locale is, by switching the
// calling thread's locale for the duration of the call.
class CLocaleScope {
  public:
    CLocaleScope() {
        // Created once and kept for the whole run. If creation fails, m_old stays null and the
        // thread's locale is left alone on both sides.
        static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        m_old = c ? uselocale(c) : static_cast<locale_t>(0);
    }
    ~CLocaleScope() {
        if (m_old) uselocale(m_old);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

  private:
    locale_t m_old;
};
}  // namespace

void CString::FormatV(const char* fmt, va_list args) {
    CLocaleScope cLocale;
    va_list copy;
    // The measuring call uses up its argument list, so it gets a copy and the original is kept for
    // the real output.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) {
        m_s.clear();
        return;
    }
    // Output goes to a separate buffer, so an argument may point to this string's own text; m_s
    // changes only once formatting is done. The extra byte holds the terminator.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    m_s.assign(buf.data(), static_cast<size_t>(n));
}

char* CString::GetBuffer(int minLength) {
    // Growing pads with NULs that count towards the length until ReleaseBuffer corrects it. After
    // GetBuffer(260) on "abc" the length is 260; writing "hello" and calling ReleaseBuffer() makes
    // it 5.
    if (minLength > GetLength()) m_s.resize(static_cast<size_t>(minLength));
    return m_s.data();
}

char* CString::GetBufferSetLength(int length) {
    m_s.resize(static_cast<size_t>(length < 0 ? 0 : length));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) newLength = static_cast<int>(std::strlen(m_s.c_str()));
    // Clamped, so this can only shorten the string.
    m_s.resize(static_cast<size_t>(Clamp(newLength, 0, GetLength())));
}

BOOL CString::LoadString(UINT id) {
    // Loaded into a local, so a failed load leaves the current text unchanged.
    std::string out;
    if (!g_loader || !g_loader(id, out)) return FALSE;
    m_s = out;
    return TRUE;
}

void CString::SetStringLoader(StringLoader loader) { g_loader = loader; }
