/*
 * Gives a tag its geometry, its hit test and its 18-byte stream record. Every extent derives from
 * the text length: GetFrameWidth sets the width, and the bounds, the right-hand pin and mirroring
 * follow from it, so changing the text moves the second connection point.
 */
#include "schematic/PelkTag.h"

#include "fw/core/CArchive.h"
#include "schematic/RectUtil.h"
#include "schematic/SchematicStream.h"

using namespace SchematicLayout;

IMPLEMENT_SERIAL(CPelkTag, CPelkObj, 1)

int CPelkTag::GetFrameWidth(int len) {
    // Up to 12 bytes the table decides, and it is 10 narrower than the formula below for some
    // lengths (8 gives 80, not 90). Both agree at 12 (120), so 13 continues smoothly with 130.
    static const int kWidth[13] = {20, 20, 30, 40, 50, 60, 70, 80, 80, 90, 100, 110, 120};
    if (len < 0) return 0;
    if (len <= 12) return kWidth[len];
    return ((8 * len + 9) / 10 + 2) * 10;
}

CRect CPelkTag::GetBoundRect() const {
    return CRect(m_x, m_y - 5, m_x + FrameWidth(), m_y + 5);
}

DWORD CPelkTag::HitTestRect(const CRect& area) const {
    return RectsTouch(GetBoundRect(), area) ? kPelkBothEnds : 0;
}

void CPelkTag::Rotate() {
    if (m_nStyle == 1)
        m_nStyle = 2;
    else if (m_nStyle == 2)
        m_nStyle = 1;
}

void CPelkTag::MirrorAboutX(int m) {
    // The old right end becomes the new left end: with m = 100, x = 120 and width 50, the span
    // 120..170 turns into 30..80. The pointed end must change sides too.
    m_x = 2 * m - m_x - FrameWidth();
    Rotate();
}

CPelkObj* CPelkTag::Clone() const {
    CPelkTag* p = PelkNew<CPelkTag>();
    if (p) {
        p->CopyBase(*this);
        p->m_pszText = m_pszText;
    }
    return p;
}



int CPelkTag::GetPinPosition(int i, CPoint& out) const {
    if (i == 0)
        out = CPoint(m_x, m_y);
    else if (i == 1)
        out = CPoint(m_x + FrameWidth(), m_y);
    else
        return 0;
    return 1;
}

int CPelkTag::WriteRecord(std::vector<BYTE>& out, const CPoint* origin, StreamContext&) const {
    PelkRecord::WriteText18(out, kRecTag, RecordFlags(m_nStyle & kTagShapeMask), GetPosition(),
                            origin, m_pszText);
    return 1;
}

int CPelkTag::ReadRecord(ByteCursor& in, int type, const CPoint* origin, StreamContext& ctx) {
    if (type != kRecTag) {
        PelkRecord::Refuse(ctx, "A tag record has the wrong type byte.");
        return 0;
    }
    BYTE flags = 0;
    CPoint pos;
    CString text;
    if (!PelkRecord::ReadText18(in, type, origin, ctx, flags, pos, text)) return 0;
    // The object changes only from here on, after the whole record was read, so a failed read
    // leaves it as it was.
    m_nFlags = 0;
    m_nStyle = flags & kTagShapeMask;
    m_nLayer = flags >> kFlagsLayerShift;
    SetPosition(pos);
    m_pszText = text;
    return 1;
}
