/*
 * Edits a byte string and the two offsets that mark its selection, m_anchor and m_caret, which are
 * equal when nothing is selected. SetSel and the caret moves pass their target through Boundary,
 * so the offsets land between whole characters, with "\r\n" counted as one. Backspace and Delete
 * stretch an empty selection over one neighbour and let ReplaceSel cut it out. The line functions
 * keep no index: they search the text on each call, so an edit has nothing to update.
 */
#include "fw/dlg/EditModel.h"

#include <algorithm>

#include "fw/core/cp932.h"

namespace fw {

int EditModel::Clamp(int pos) const {
    return std::clamp(pos, 0, GetLength());
}

int EditModel::Boundary(int pos) const {
    pos = Clamp(pos);
    // Walk from the start: lead bytes and trail bytes look alike.
    int i = 0;
    // With "A" followed by one double-byte character, pos 2 lies inside the pair: i goes from 0 to
    // 1, next is then 3, and 1 is returned.
    while (i < pos) {
        int next = NextChar(i);
        if (next > pos) return i;
        i = next;
    }
    return i;
}

int EditModel::PrevChar(int pos) const {
    if (pos <= 0) return 0;
    // "\r\n" is one step.
    if (pos >= 2 && m_text[static_cast<size_t>(pos) - 1] == '\n' &&
        m_text[static_cast<size_t>(pos) - 2] == '\r')
        return pos - 2;
    return static_cast<int>(Cp932Prev(m_text, static_cast<size_t>(pos)));
}

int EditModel::NextChar(int pos) const {
    if (pos >= GetLength()) return GetLength();
    unsigned char c = static_cast<unsigned char>(m_text[static_cast<size_t>(pos)]);
    if (c == '\r' && pos + 1 < GetLength() && m_text[static_cast<size_t>(pos) + 1] == '\n')
        return pos + 2;
    if (IsCp932LeadByte(c) && pos + 1 < GetLength()) return pos + 2;
    return pos + 1;
}

bool EditModel::SetText(const std::string& text) {
    bool changed = text != m_text;
    m_text = text;
    m_anchor = m_caret = 0;
    return changed;
}

void EditModel::SetSel(int start, int end) {
    if (start == -1) {
        m_anchor = m_caret;
        return;
    }
    if (end == -1) end = GetLength();
    m_anchor = Boundary(start);
    m_caret = Boundary(end);
}

bool EditModel::ReplaceSel(const std::string& input, bool user) {
    if (user && m_readOnly) return false;
    std::string s;
    s.reserve(input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(input[i]);
        if (user && !m_multiLine && (c == '\r' || c == '\n')) continue;
        if (user && m_number && !(c >= '0' && c <= '9')) return false;
        s += input[i];
    }
    int start = GetSelStart(), end = GetSelEnd();
    // The selected bytes are about to go, so they count as free room: limit 10, length 9 and 3
    // selected leave 10 - (9 - 3) = 4.
    int room = m_limit - (GetLength() - (end - start));
    // SetText does not apply the limit, so the text can already be longer than it.
    if (room < 0) room = 0;
    if (static_cast<int>(s.size()) > room) s = Cp932Truncate(s, static_cast<size_t>(room));
    if (s.empty() && start == end) return false;
    m_text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), s);
    m_anchor = m_caret = start + static_cast<int>(s.size());
    return true;
}

bool EditModel::Backspace() {
    // Checked here because the ReplaceSel call below leaves user false and so skips its own
    // read-only test.
    if (m_readOnly) return false;
    if (!HasSelection()) {
        if (m_caret == 0) return false;
        m_anchor = PrevChar(m_caret);
    }
    return ReplaceSel(std::string());
}

bool EditModel::Delete() {
    if (m_readOnly) return false;
    if (!HasSelection()) {
        if (m_caret >= GetLength()) return false;
        m_anchor = NextChar(m_caret);
    }
    return ReplaceSel(std::string());
}

void EditModel::MoveTo(int pos, bool extend) {
    m_caret = Boundary(pos);
    if (!extend) m_anchor = m_caret;
}

void EditModel::MoveLeft(bool extend) {
    if (!extend && HasSelection()) return MoveTo(GetSelStart(), false);
    MoveTo(PrevChar(m_caret), extend);
}

void EditModel::MoveRight(bool extend) {
    if (!extend && HasSelection()) return MoveTo(GetSelEnd(), false);
    MoveTo(NextChar(m_caret), extend);
}

void EditModel::MoveHome(bool extend) {
    MoveTo(LineIndex(LineFromChar(m_caret)), extend);
}

void EditModel::MoveEnd(bool extend) {
    int line = LineFromChar(m_caret);
    int next = LineIndex(line + 1);
    // The next line starts two bytes past the end of this one, hence next - 2; -1 means this is
    // the last line.
    MoveTo(next < 0 ? GetLength() : next - 2, extend);
}

int EditModel::GetLineCount() const {
    int n = 1;
    for (size_t p = m_text.find("\r\n"); p != std::string::npos; p = m_text.find("\r\n", p + 2))
        ++n;
    return n;
}

int EditModel::LineIndex(int line) const {
    if (line < 0) return -1;
    size_t pos = 0;
    for (int l = 0; l < line; ++l) {
        size_t br = m_text.find("\r\n", pos);
        if (br == std::string::npos) return -1;
        pos = br + 2;
    }
    return static_cast<int>(pos);
}

int EditModel::LineFromChar(int pos) const {
    pos = Clamp(pos);
    int line = 0;
    for (size_t p = m_text.find("\r\n"); p != std::string::npos && static_cast<int>(p) + 2 <= pos;
         p = m_text.find("\r\n", p + 2))
        ++line;
    return line;
}

} // namespace fw
