// The message box window: the text (lines broken at "\r\n"), the type's icon
// and its buttons, centred on its owner and run modally.
#include <algorithm>
#include <memory>

#include "fw/dlg/Buttons.h"
#include "fw/dlg/Dialog.h"
#include "fw/dlg/DlgText.h"
#include "fw/dlg/MessageBox.h"
#include "fw/wnd/Host.h"

namespace {

using fw::DlgColours;

// The icon of a box type, drawn flat: a yellow triangle with "!", a blue
// circle with "i" or "?", a red circle with a cross.
class CBoxIcon : public CControlWnd {
  public:
    explicit CBoxIcon(UINT kind) : m_kind(kind) {}
    // Tells the dialog that this is a static item, which takes no keyboard input.
    UINT OnGetDlgCode() override { return DLGC_STATIC; }
    void Draw(CDC& dc) override {
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(r, DlgColours::kFace);
        // Question and information icons share the blue fill; only their marks differ.
        COLORREF fill = m_kind == MB_ICONEXCLAMATION ? RGB(255, 200, 0)
                        : m_kind == MB_ICONSTOP      ? RGB(210, 40, 40)
                                                     : RGB(0, 100, 200);
        CBrush brush(fill);
        CPen pen(PS_SOLID, 1, fill);
        // The previous brush and pen are kept and selected again below, because the local ones are
        // destroyed when Draw returns while dc lives on.
        CBrush* ob = dc.SelectObject(&brush);
        CPen* op = dc.SelectObject(&pen);
        if (m_kind == MB_ICONEXCLAMATION) {
            // The tip is at (16, 1) and the base runs from (1, 30) to (31, 30), inside the
            // 32-pixel square the dialog gives the icon.
            POINT pts[3] = {
                {r.left + 16, r.top + 1}, {r.left + 31, r.top + 30}, {r.left + 1, r.top + 30}};
            dc.Polygon(pts, 3);
        } else {
            dc.Ellipse(r.left, r.top, r.left + 32, r.top + 32);
        }
        dc.SelectObject(ob);
        dc.SelectObject(op);
        const char* mark = m_kind == MB_ICONEXCLAMATION ? "!"
                           : m_kind == MB_ICONQUESTION  ? "?"
                           : m_kind == MB_ICONSTOP      ? "x"
                                                        : "i";
        // The mark's box runs from 6 to 30, so its centre is at 18, a little below the middle of
        // the square, where the triangle is wider. Black is used on yellow, white on red and blue.
        fw::DrawControlText(dc, mark, CRect(r.left, r.top + 6, r.left + 32, r.top + 30),
                            DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                            m_kind == MB_ICONEXCLAMATION ? RGB(0, 0, 0) : RGB(255, 255, 255),
                            m_pFont);
    }

  private:
    // The type's MB_ICONMASK bits, not zero, as the dialog makes an icon only when some are set.
    UINT m_kind;
};

// The modal dialog behind a box. Its template gives only a frame and a font; OnInitDialog creates
// the controls from the record, measures the text and resizes the window, and OnCommand turns a
// button's id into the answer.
class CMessageBoxDialog : public CDialog {
  public:
    CMessageBoxDialog(const fw::MessageBoxRecord& box, const DlgTemplate* t) : m_box(box) {
        SetTemplate(t);
    }

    BOOL OnInitDialog() override {
        // The caption is CP932 already (the application's name or the caller's).
        SetWindowText(m_box.caption.c_str());
        // The controls take CP932, so only UTF-8 text is converted.
        CString text(m_box.encoding == BoxText::Utf8 ? fw::Utf8ToCp932(m_box.text) : m_box.text);
        CDC measure;
        // The same font is given to the controls below, so the measured widths fit what they draw.
        measure.SelectObject(GetDialogFont());
        // The text's extent, line by line.
        int width = 0, lines = 0;
        TEXTMETRIC tm;
        measure.GetTextMetrics(&tm);
        // 13 pixels stand in when the metrics give no height, so the text area never collapses to
        // nothing.
        int lineH = tm.tmHeight > 0 ? static_cast<int>(tm.tmHeight) : 13;
        std::string s = text.str();
        size_t pos = 0;
        // Only the pair "\r\n" counts as a break. Empty text still makes one line, and a trailing
        // break adds an empty line to the height.
        while (true) {
            size_t br = s.find("\r\n", pos);
            std::string line =
                s.substr(pos, br == std::string::npos ? std::string::npos : br - pos);
            width = std::max(
                width, static_cast<int>(
                           measure.GetTextExtent(line.c_str(), static_cast<int>(line.size())).cx));
            ++lines;
            if (br == std::string::npos) break;
            pos = br + 2;
        }
        UINT icon = m_box.type & MB_ICONMASK;
        const int margin = 12, iconSize = 32, buttonW = 88, buttonH = 26, gap = 8;
        // With an icon the text starts at 12 + 32 + 12 = 56, without one at 12.
        int textLeft = margin + (icon ? iconSize + margin : 0);
        int textH = lines * lineH;
        int bodyH = std::max(textH, icon ? iconSize : 0);
        fw::BoxButtons buttons = fw::MessageBoxButtons(m_box.type);
        int n = static_cast<int>(buttons.ids.size());
        // Three buttons need 3 * 88 + 2 * 8 = 280 pixels, which makes the client area at least 304
        // wide with both margins.
        int rowW = n * buttonW + (n - 1) * gap;
        int clientW = std::max({textLeft + width + margin, rowW + 2 * margin, 180});
        CSize screen = fw::GetHost().ScreenSize();
        clientW = std::min(clientW, static_cast<int>(screen.cx) - 16);
        // Two lines of 13 pixels beside an icon give a body of 32, the icon being taller, and a
        // client height of 12 + 32 + 12 + 26 + 12 = 94.
        int clientH = margin + bodyH + margin + buttonH + margin;

        if (icon) {
            m_icon = std::make_unique<CBoxIcon>(icon);
            m_icon->SetFont(GetDialogFont(), FALSE);
            m_icon->CreateControl("", WS_VISIBLE,
                                  CRect(margin, margin, margin + iconSize, margin + iconSize), this,
                                  0xFFFF);
        }
        // Centres the text against a taller icon: 26 pixels of text in a body of 32 start 3 pixels
        // lower.
        int textTop = margin + (bodyH - textH) / 2;
        m_text.SetFont(GetDialogFont(), FALSE);
        // SS_NOPREFIX shows an ampersand in the message as it is instead of underlining the next
        // letter.
        m_text.Create(text, WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                      CRect(textLeft, textTop, clientW - margin, textTop + textH), this, 0xFFFF);
        AddControl(&m_text);
        int x = (clientW - rowW) / 2, y = margin + bodyH + margin;
        for (int i = 0; i < n; ++i) {
            int id = buttons.ids[static_cast<size_t>(i)];
            // Held by pointer so that a button keeps its address when the vector grows; the dialog
            // is given raw pointers to them.
            m_buttons.push_back(std::make_unique<CButton>());
            CButton& b = *m_buttons.back();
            b.SetFont(GetDialogFont(), FALSE);
            // Only the first button starts a group, so all of them form one group for the arrow
            // keys.
            DWORD style = WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                          (i == buttons.defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            // The control id is the result id itself, so OnCommand can pass it on as the answer.
            b.Create(fw::Utf8ToCp932(fw::MessageBoxButtonText(id)).c_str(), style,
                     CRect(x, y, x + buttonW, y + buttonH), this, static_cast<UINT>(id));
            AddControl(&b);
            x += buttonW + gap;
        }
        SetDefID(static_cast<UINT>(buttons.ids[static_cast<size_t>(buttons.defaultIndex)]));
        // Size the window around the client area and centre it again.
        CRect wr;
        GetWindowRect(&wr);
        CRect inWindow = GetClientAreaInWindow();
        // The frame's share is the window size less the client size. A window 166 wide with a
        // client area of 160 adds 6 to clientW.
        int w = clientW + (wr.Width() - inWindow.Width()),
            h = clientH + (wr.Height() - inWindow.Height());
        // The whole screen is the area to centre in unless there is a live owner window.
        CRect area(CPoint(0, 0), screen);
        if (CWnd* owner = GetOwner(); owner && CWnd::IsWindow(owner)) owner->GetWindowRect(&area);
        // An owner from 100 to 500 and a box 304 wide give 100 + (400 - 304) / 2 = 148. The inner
        // max keeps the upper bound at 0 or more, as std::clamp needs ordered bounds even when the
        // box is larger than the screen.
        int left = std::clamp(area.left + (area.Width() - w) / 2, 0,
                              std::max(0, static_cast<int>(screen.cx) - w));
        int top = std::clamp(area.top + (area.Height() - h) / 2, 0,
                             std::max(0, static_cast<int>(screen.cy) - h));
        MoveWindow(left, top, w, h, FALSE);
        GotoDlgCtrl(m_buttons[static_cast<size_t>(buttons.defaultIndex)].get());
        return FALSE; // the focus is set
    }

    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        int id = LOWORD(wParam);
        // A cancel command can come without a Cancel button, as from Esc. A box with only OK then
        // answers IDOK; a Yes/No box gets 0 and stays open, with the command still counted as
        // handled.
        if (id == IDCANCEL && !m_hasCancel()) {
            int esc = fw::MessageBoxEscapeAnswer(m_box.type);
            if (esc) EndDialog(esc);
            return TRUE;
        }
        // Only ids the box offers can end it, so DoModal returns no other id from here.
        for (int b : fw::MessageBoxButtons(m_box.type).ids)
            if (b == id) {
                EndDialog(id);
                return TRUE;
            }
        return FALSE;
    }

  private:
    bool m_hasCancel() const {
        for (int b : fw::MessageBoxButtons(m_box.type).ids)
            if (b == IDCANCEL) return true;
        return false;
    }
    fw::MessageBoxRecord m_box;
    // Null when the type has no icon bits.
    std::unique_ptr<CBoxIcon> m_icon;
    CStatic m_text;
    // In the order of the type's ids, so defaultIndex picks the same button in both.
    std::vector<std::unique_ptr<CButton>> m_buttons;
};

} // namespace

namespace fw {

int RunMessageBoxWindow(const MessageBoxRecord& box) {
    // Declared before the dialog, which is given its address, so that it is destroyed after it.
    DlgTemplate t;
    t.caption.clear();
    t.font = DialogFont{9, "MS UI Gothic"};
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // Only a starting size: OnInitDialog resizes the window to fit the text and buttons, and sets
    // the caption too.
    t.cx = 160;
    t.cy = 60;
    CMessageBoxDialog dlg(box, &t);
    return dlg.DoModal();
}

} // namespace fw
