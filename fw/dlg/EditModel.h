// The text of an edit control and its selection, apart from the window:
// CP932 bytes where a double-byte character is always kept whole (the caret
// never stands inside one, and the text limit never splits one).
#pragma once

#include <string>

namespace fw {

class EditModel {
  public:
    // Edits that change the text return true, so the control can notify.
    bool SetText(const std::string& text); // replaces all, caret at the start
    const std::string& GetText() const { return m_text; }
    int GetLength() const { return static_cast<int>(m_text.size()); }

    // Selection as [start, end) in bytes.  SetSel(0, -1) selects all;
    // SetSel(-1, ..) removes the selection and keeps the caret.
    void SetSel(int start, int end);
    int GetSelStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    int GetSelEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    int GetCaret() const { return m_caret; }
    bool HasSelection() const { return m_anchor != m_caret; }

    // Replaces the selection (or inserts at the caret).  The text limit cuts
    // the insertion at a character boundary.  With `user` set, a read-only
    // edit refuses, a number edit refuses non-digits and line breaks are
    // dropped from single-line edits.  Returns true when the text changed.
    bool ReplaceSel(const std::string& s, bool user = false);
    bool Backspace(); // deletes the selection or the character before the caret
    bool Delete();    // deletes the selection or the character after the caret

    // Caret motion; with extend the selection grows from its anchor.
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveHome(bool extend); // start of the line
    void MoveEnd(bool extend);  // end of the line
    void MoveTo(int pos, bool extend);

    // 0 sets the largest limit.
    void LimitText(int bytes) { m_limit = bytes > 0 ? bytes : kMaxLimit; }
    int GetLimitText() const { return m_limit; }
    bool IsFull() const { return GetLength() >= m_limit; }

    void SetReadOnly(bool on) { m_readOnly = on; }
    bool IsReadOnly() const { return m_readOnly; }
    void SetMultiLine(bool on) { m_multiLine = on; }
    bool IsMultiLine() const { return m_multiLine; }
    void SetNumber(bool on) { m_number = on; }

    // Lines of a multi-line edit: "\r\n" breaks lines.
    int GetLineCount() const;
    int LineIndex(int line) const; // byte offset of the line's start, -1 beyond
    int LineFromChar(int pos) const;

    static constexpr int kMaxLimit = 0x7FFFFFFE;
    // The default limit of a new edit control.
    static constexpr int kDefaultLimit = 30000;

  private:
    int Clamp(int pos) const;
    int PrevChar(int pos) const;
    int NextChar(int pos) const;
    int Boundary(int pos) const; // pos moved back to a character boundary

    std::string m_text;
    int m_anchor = 0;
    int m_caret = 0;
    int m_limit = kDefaultLimit;
    bool m_readOnly = false;
    bool m_multiLine = false;
    bool m_number = false;
};

} // namespace fw
