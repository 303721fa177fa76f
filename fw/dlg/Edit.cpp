/*
 * Turns keys, mouse, clipboard and EM_* messages into operations on an EditModel, which holds the
 * text, selection and caret as byte offsets into CP932 text. The window text is a second copy:
 * Sync brings it into the model before the model is used, and Commit writes a changed model back
 * and then notifies the parent. Typed and pasted text both go through TypeText. Draw and
 * PosFromPoint share the margins, the masking by Shown and the scroll position, so that a click
 * finds the character drawn there.
 */
#include "fw/dlg/Edit.h"

#include <algorithm>

#include "fw/core/clipboard.h"
#include "fw/core/cp932.h"
#include "fw/dlg/DlgText.h"

IMPLEMENT_DYNAMIC(CEdit, CControlWnd)

BEGIN_MESSAGE_MAP(CEdit, CControlWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

using fw::DlgColours;

// The first call reads the styles; each call compares the texts, and if they differ the window
// text wins and replaces the model's. An edit made in the model must therefore reach the window
// text through Commit before the next Sync, or it is lost. It is const because the const getters
// need it.
void CEdit::Sync() const {
    if (!m_modelInit) {
        m_modelInit = true;
        DWORD s = GetStyle();
        m_model.SetMultiLine((s & ES_MULTILINE) != 0);
        m_model.SetReadOnly((s & ES_READONLY) != 0);
        m_model.SetNumber((s & ES_NUMBER) != 0);
        if (s & ES_PASSWORD) const_cast<CEdit*>(this)->m_passwordChar = '*';
    }
    // Text set through CWnd::SetWindowText reaches the model here.
    CString text;
    GetWindowText(text);
    if (m_model.GetText() != text.str()) m_model.SetText(text.str());
}

const fw::EditModel& CEdit::Model() const {
    Sync();
    return m_model;
}

void CEdit::Commit(bool changed) {
    if (!changed) return;
    // The window text is written before the parent is told, because a handler that reads the edit
    // runs Sync and must find both texts equal. The base-class setter is used since CEdit's own
    // sends WM_SETTEXT, the path for replacing the whole text.
    CWnd::SetWindowText(m_model.GetText().c_str());
    m_modified = true;
    Invalidate();
    NotifyParent(EN_UPDATE);
    NotifyParent(EN_CHANGE);
}

void CEdit::SetWindowText(LPCTSTR text) {
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

// Brings the model up to date after the window text was replaced. The new text counts as
// unmodified, whereas Commit sets the flag, and it is shown from its start.
void CEdit::OnTextChanged() {
    Sync();
    m_modified = false;
    m_scrollX = 0;
    m_firstLine = 0;
    NotifyParent(EN_UPDATE);
    NotifyParent(EN_CHANGE);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
    Sync();
    m_model.SetSel(nStartChar, nEndChar);
    Invalidate();
}

// Both offsets are cut to 16 bits: 70000 comes back as 4464. For longer texts use the overload
// with two ints.
DWORD CEdit::GetSel() const {
    Sync();
    return MAKELONG(static_cast<WORD>(m_model.GetSelStart()),
                    static_cast<WORD>(m_model.GetSelEnd()));
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    Sync();
    nStartChar = m_model.GetSelStart();
    nEndChar = m_model.GetSelEnd();
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL) {
    Sync();
    bool changed = m_model.ReplaceSel(text ? text : "");
    Commit(changed);
}

void CEdit::LimitText(int nChars) {
    Sync();
    m_model.LimitText(nChars);
}

UINT CEdit::GetLimitText() const {
    Sync();
    return static_cast<UINT>(m_model.GetLimitText());
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    Sync();
    m_model.SetReadOnly(bReadOnly != 0);
    // The style bit has to follow the model, because Sync reads it only once, while code that asks
    // GetStyle sees only the bit.
    ModifyStyle(bReadOnly ? 0 : ES_READONLY, bReadOnly ? ES_READONLY : 0);
    Invalidate();
    return TRUE;
}

void CEdit::SetPasswordChar(char ch) {
    m_passwordChar = ch;
    Invalidate();
}

int CEdit::GetLineCount() const {
    return Model().GetLineCount();
}

int CEdit::LineIndex(int nLine) const {
    const fw::EditModel& m = Model();
    return m.LineIndex(nLine < 0 ? m.LineFromChar(m.GetCaret()) : nLine);
}

int CEdit::LineFromChar(int nIndex) const {
    const fw::EditModel& m = Model();
    return m.LineFromChar(nIndex < 0 ? m.GetCaret() : nIndex);
}

int CEdit::LineLength(int nLine) const {
    const fw::EditModel& m = Model();
    int line = nLine < 0 ? m.LineFromChar(m.GetCaret()) : m.LineFromChar(nLine);
    int start = m.LineIndex(line);
    if (start < 0) return 0;
    int next = m.LineIndex(line + 1);
    return (next < 0 ? m.GetLength() : next - 2) - start;
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
    const fw::EditModel& m = Model();
    int start = m.LineIndex(nIndex);
    if (start < 0 || !lpszBuffer || nMaxLength <= 0) return 0;
    int next = m.LineIndex(nIndex + 1);
    int len = (next < 0 ? m.GetLength() : next - 2) - start;
    len = std::min(len, nMaxLength); // the line is not terminated, as the platform does it
    std::copy_n(m.GetText().data() + start, len, lpszBuffer);
    return len;
}

// WindowProc answers WM_GETDLGCODE with the same three flags; change both together.
UINT CEdit::OnGetDlgCode() {
    return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case EM_SETSEL:
        SetSel(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
        return 0;
    case EM_GETSEL:
        return static_cast<LRESULT>(GetSel());
    case EM_REPLACESEL:
        ReplaceSel(reinterpret_cast<LPCTSTR>(lParam));
        return 0;
    case EM_LIMITTEXT:
        LimitText(static_cast<int>(wParam));
        return 0;
    case EM_SETREADONLY:
        return SetReadOnly(static_cast<BOOL>(wParam));
    case WM_GETDLGCODE: {
        // Enter goes into a multi-line edit with ES_WANTRETURN; every other
        // edit leaves it to the dialog (the default button).
        UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        const MSG* m = reinterpret_cast<const MSG*>(lParam);
        if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN &&
            (GetStyle() & ES_MULTILINE) && (GetStyle() & ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return static_cast<LRESULT>(code);
    }
    default:
        return CControlWnd::WindowProc(message, wParam, lParam);
    }
}

void CEdit::TypeText(const std::string& bytes) {
    Sync();
    if (m_model.IsReadOnly()) return;
    // Taken before ReplaceSel, which changes length and selection. With 10 bytes, 2 of them
    // selected, and a limit of 10, pasting 3 gives 8 + 3 = 11, and the parent gets EN_MAXTEXT.
    int before = m_model.GetLength() - (m_model.GetSelEnd() - m_model.GetSelStart());
    bool changed = m_model.ReplaceSel(bytes, true);
    if (before + static_cast<int>(bytes.size()) > m_model.GetLimitText()) NotifyParent(EN_MAXTEXT);
    Commit(changed);
}

void CEdit::OnChar(UINT nChar, UINT, UINT) {
    if (nChar == '\b' || nChar == '\r' || nChar == '\n' || nChar == 0x1B || nChar == '\t') return;
    if (nChar < 0x20 || nChar == 0x7F) return; // control characters are keys, not text
    if (nChar > 0xFF) {
        // A character given as a code point.
        std::string utf8;
        char32_t c = nChar;
        // Values here are above 0xFF, so there is no one-byte case. Each branch writes all but the
        // last byte, which is added after them: U+3042 becomes E3 81, then 82.
        if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
        TypeText(fw::Utf8ToCp932(utf8));
        return;
    }
    unsigned char b = static_cast<unsigned char>(nChar);
    // Must come before the lead-byte test, because a trail byte can lie in the lead range: in 82
    // 81 the second byte would otherwise start a new character.
    if (m_lead) {
        std::string s{static_cast<char>(m_lead), static_cast<char>(b)};
        m_lead = 0;
        TypeText(s);
        return;
    }
    if (IsCp932LeadByte(b)) {
        m_lead = b; // the trail byte comes in the next WM_CHAR
        return;
    }
    TypeText(std::string(1, static_cast<char>(b)));
}

void CEdit::OnKeyDown(UINT nChar, UINT, UINT) {
    Sync();
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    switch (nChar) {
    case VK_LEFT:
        m_model.MoveLeft(shift);
        break;
    case VK_RIGHT:
        m_model.MoveRight(shift);
        break;
    case VK_HOME:
        ctrl ? m_model.MoveTo(0, shift) : m_model.MoveHome(shift);
        break;
    case VK_END:
        ctrl ? m_model.MoveTo(m_model.GetLength(), shift) : m_model.MoveEnd(shift);
        break;
    case VK_UP:
    case VK_DOWN: {
        if (!m_model.IsMultiLine()) break;
        int line = m_model.LineFromChar(m_model.GetCaret());
        // The column is taken anew from the caret each time, so going from column 10 through a
        // line of 4 bytes leaves it at 4.
        int col = m_model.GetCaret() - m_model.LineIndex(line);
        int target = line + (nChar == VK_UP ? -1 : 1);
        if (target < 0 || target >= m_model.GetLineCount()) break;
        int start = m_model.LineIndex(target);
        int next = m_model.LineIndex(target + 1);
        int end = next < 0 ? m_model.GetLength() : next - 2;
        m_model.MoveTo(std::min(start + col, end), shift);
        break;
    }
    case VK_BACK:
        Commit(m_model.Backspace());
        break;
    case VK_DELETE:
        Commit(m_model.Delete());
        break;
    case VK_RETURN:
        // ES_WANTRETURN is not tested here: the answer to WM_GETDLGCODE tells the dialog whether
        // to pass Enter on, and one that arrives is inserted.
        if (m_model.IsMultiLine() && !m_model.IsReadOnly())
            Commit(m_model.ReplaceSel("\r\n", false));
        break;
    case 'A':
        if (ctrl) m_model.SetSel(0, -1);
        break;
    case 'C':
    case 'X':
        // A masked edit gives nothing to the clipboard, since CopySelection would take the real
        // text, not the mask.
        if (!ctrl || !m_model.HasSelection() || m_passwordChar) return;
        CopySelection();
        if (nChar == 'X') Commit(m_model.ReplaceSel("", true));
        break;
    case 'V':
        if (!ctrl) return;
        Paste();
        break;
    default:
        return;
    }
    Invalidate();
}

void CEdit::CopySelection() {
    std::string sel =
        m_model.GetText().substr(static_cast<size_t>(m_model.GetSelStart()),
                                 static_cast<size_t>(m_model.GetSelEnd() - m_model.GetSelStart()));
    if (!OpenClipboard(this)) return;
    EmptyClipboard();
    // GHND zero-fills the block, so the extra byte is already the terminator. Once
    // SetClipboardData succeeds the clipboard owns the block, which is why it is freed only on
    // failure.
    HGLOBAL h = GlobalAlloc(GHND, sel.size() + 1);
    if (void* p = h ? GlobalLock(h) : nullptr) {
        std::copy(sel.begin(), sel.end(), static_cast<char*>(p));
        GlobalUnlock(h);
        if (!SetClipboardData(CF_TEXT, h)) GlobalFree(h);
    }
    CloseClipboard();
}

void CEdit::Paste() {
    if (!OpenClipboard(this)) return;
    std::string text;
    if (HGLOBAL h = GetClipboardData(CF_TEXT)) {
        // The text ends at its terminator or at the end of the block.
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            size_t n = GlobalSize(h);
            text.assign(p, std::find(p, p + n, '\0'));
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    // Inserted after the clipboard is closed, as TypeText notifies the parent, whose handlers may
    // want to open it. TypeText also refuses the text when the edit is read-only.
    if (!text.empty()) TypeText(text);
}

int CEdit::LineHeight() const {
    TEXTMETRIC tm;
    CDC dc;
    if (m_pFont) dc.SelectObject(m_pFont);
    dc.GetTextMetrics(&tm);
    return tm.tmHeight > 0 ? static_cast<int>(tm.tmHeight) : 13;
}

// One mask character stands for a whole character, so a double-byte one gives a single mask
// character. The result can be shorter than s: measure it, but do not use offsets into it as text
// offsets.
std::string CEdit::Shown(const std::string& s) const {
    if (!m_passwordChar) return s;
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsCp932LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ++i;
        out += m_passwordChar;
    }
    return out;
}

// Measures ever longer prefixes of the line until one passes x, then takes the nearer boundary.
// With boundaries at 0, 7 and 14, x 10 is 3 past 7 and 4 short of 14, so 7 wins; a tie goes right.
// A point left of the text gives the line's start, one beyond it the line's end.
int CEdit::PosFromPoint(CPoint point) const {
    Sync();
    CDC dc;
    if (m_pFont) dc.SelectObject(m_pFont);
    const std::string& text = m_model.GetText();
    int lineH = LineHeight();
    int line = 0;
    // The margins of 3 and 2 pixels and the use of m_scrollX must match Draw, or clicks miss the
    // drawn characters.
    int x = point.x - 3 + m_scrollX;
    if (m_model.IsMultiLine()) {
        line = std::clamp(m_firstLine + (point.y - 2) / std::max(1, lineH), 0,
                          m_model.GetLineCount() - 1);
        x = point.x - 3;
    }
    int start = m_model.LineIndex(line);
    int next = m_model.LineIndex(line + 1);
    int end = next < 0 ? static_cast<int>(text.size()) : next - 2;
    int best = start;
    for (int i = start; i <= end;) {
        std::string prefix =
            Shown(text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
        int w = dc.GetTextExtent(prefix.c_str(), static_cast<int>(prefix.size())).cx;
        if (w > x) {
            // Nearer to the previous boundary or to this one.
            std::string before =
                Shown(text.substr(static_cast<size_t>(start), static_cast<size_t>(best - start)));
            int wb = dc.GetTextExtent(before.c_str(), static_cast<int>(before.size())).cx;
            return (x - wb) < (w - x) ? best : i;
        }
        best = i;
        if (i == end) break;
        i +=
            IsCp932LeadByte(static_cast<unsigned char>(text[static_cast<size_t>(i)])) && i + 1 < end
                ? 2
                : 1;
    }
    return best;
}

void CEdit::OnLButtonDown(UINT, CPoint point) {
    if (!HasFocus()) SetFocus();
    // Comes after SetFocus, whose notification may let the parent change the text.
    Sync();
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    m_model.MoveTo(PosFromPoint(point), shift);
    m_dragging = true;
    SetCapture();
    Invalidate();
}

void CEdit::OnMouseMove(UINT, CPoint point) {
    if (!m_dragging) return;
    m_model.MoveTo(PosFromPoint(point), true);
    Invalidate();
}

void CEdit::OnLButtonUp(UINT, CPoint) {
    if (!m_dragging) return;
    m_dragging = false;
    if (CWnd::GetCapture() == this) CWnd::ReleaseCapture();
}

void CEdit::OnLButtonDblClk(UINT, CPoint) {
    SetSel(0, -1);
}

void CEdit::OnSetFocus(CWnd*) {
    Invalidate();
    NotifyParent(EN_SETFOCUS);
}

void CEdit::OnKillFocus(CWnd*) {
    // A lead byte waiting for its trail must not join the first byte typed after the focus
    // returns.
    m_lead = 0;
    Invalidate();
    NotifyParent(EN_KILLFOCUS);
}

// Also moves m_scrollX or m_firstLine so that the caret is visible, which is why callers that move
// the caret only need to invalidate.
void CEdit::Draw(CDC& dc) {
    Sync();
    CRect r;
    GetClientRect(&r);
    bool enabled = IsWindowEnabled();
    bool readOnly = m_model.IsReadOnly();
    dc.FillSolidRect(r, enabled && !readOnly ? DlgColours::kField : DlgColours::kFace);
    if (GetStyle() & WS_BORDER || GetExStyle() & WS_EX_CLIENTEDGE) {
        CBrush frame(HasFocus() ? DlgColours::kHighlight : DlgColours::kFrame);
        dc.FrameRect(r, &frame);
    }
    CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
    int lineH = LineHeight();
    const std::string& text = m_model.GetText();
    bool focus = HasFocus();
    int selStart = m_model.GetSelStart(), selEnd = m_model.GetSelEnd();
    COLORREF colour = enabled ? DlgColours::kText : DlgColours::kGrayText;
    dc.SetBkMode(TRANSPARENT);
    dc.IntersectClipRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);

    auto extent = [&](int from, int to) {
        std::string s =
            Shown(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
        return dc.GetTextExtent(s.c_str(), static_cast<int>(s.size())).cx;
    };
    int lines = m_model.GetLineCount();
    int caretLine = m_model.LineFromChar(m_model.GetCaret());
    int visibleLines = std::max(1, (r.Height() - 4) / std::max(1, lineH));
    if (m_model.IsMultiLine()) {
        if (caretLine < m_firstLine) m_firstLine = caretLine;
        if (caretLine >= m_firstLine + visibleLines) m_firstLine = caretLine - visibleLines + 1;
    } else {
        int caretX = extent(0, m_model.GetCaret());
        int room = r.Width() - 6;
        // A width of 100 leaves room for 94; a caret at 150 then scrolls the text by 56.
        if (caretX - m_scrollX > room) m_scrollX = caretX - room;
        if (caretX < m_scrollX) m_scrollX = caretX;
    }
    for (int line = m_model.IsMultiLine() ? m_firstLine : 0; line < lines; ++line) {
        int start = m_model.LineIndex(line);
        int next = m_model.LineIndex(line + 1);
        int end = next < 0 ? static_cast<int>(text.size()) : next - 2;
        int y = m_model.IsMultiLine() ? r.top + 2 + (line - m_firstLine) * lineH
                                      : r.top + (r.Height() - lineH) / 2;
        if (y > r.bottom) break;
        int x0 = r.left + 3 - (m_model.IsMultiLine() ? 0 : m_scrollX);
        std::string shown =
            Shown(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
        dc.SetTextColor(colour);
        dc.TextOut(x0, y, shown.c_str(), static_cast<int>(shown.size()));
        // The selection, drawn over the line (shown while focused or ES_NOHIDESEL).
        int a = std::max(selStart, start), b = std::min(selEnd, end);
        if (a < b && (focus || (GetStyle() & ES_NOHIDESEL))) {
            int xa = x0 + extent(start, a), xb = x0 + extent(start, b);
            dc.FillSolidRect(CRect(xa, y, xb, y + lineH), DlgColours::kHighlight);
            std::string sel =
                Shown(text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)));
            dc.SetTextColor(DlgColours::kHighlightText);
            dc.TextOut(xa, y, sel.c_str(), static_cast<int>(sel.size()));
        }
        if (focus && line == caretLine) {
            int cx = x0 + extent(start, m_model.GetCaret());
            dc.FillSolidRect(CRect(cx, y, cx + 1, y + lineH), DlgColours::kText);
        }
        if (!m_model.IsMultiLine()) break;
    }
    if (old) dc.SelectObject(old);
}
