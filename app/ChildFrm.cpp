/*
 * Gives child windows their start size and settles what their title bars show. A fixed title wins,
 * then the present text of a numbered window, then the document's title; each update is also
 * passed on to the main frame.
 */
#include "app/ChildFrm.h"

#include "fw/gdi/gdi.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
END_MESSAGE_MAP()

LPCTSTR PelkFrameWndClass() {
    // Static, because the registered window class goes on using the brush after this function
    // returns.
    static CBrush black(RGB(0, 0, 0));
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), &black,
                               AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr);
}

CChildFrame::CChildFrame() = default;
CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.cx = 800;
    cs.cy = 600;
    if (!cs.lpszClass) cs.lpszClass = PelkFrameWndClass();
    cs.style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

void CChildFrame::SetFixedTitle(LPCTSTR title) {
    m_strFixedTitle = title ? title : "";
    SetWindowText(m_strFixedTitle);
}

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc) {
        CString current;
        GetWindowText(current);
        CString title = doc->GetTitle();
        // With no fixed title and m_nWindow at 2, title becomes current, so the comparison below
        // skips SetWindowText and the text stays.
        if (!m_strFixedTitle.IsEmpty())
            title = m_strFixedTitle;
        else if (m_nWindow > 0)
            title = current;
        if (title != current) SetWindowText(title);
    }
    if (CMDIFrameWnd* f = GetMDIFrame()) f->OnUpdateFrameTitle(bAddToTitle);
}
