/*
 * Measures, turns, mirrors and stores a text label whose style is 0 for horizontal and 1 for
 * vertical. Its extent is estimated from the character count, so hit tests and mirroring follow
 * the text without a device context.
 */
#include "schematic/PelkLabel.h"

#include "fw/core/CArchive.h"
#include "schematic/RectUtil.h"
#include "schematic/SchematicStream.h"

using namespace SchematicLayout;

IMPLEMENT_SERIAL(CPelkLabel, CPelkObj, 1)

CPoint CPelkLabel::GetRefPoint() const {
    return m_nStyle == 1 ? CPoint(m_x - 10, m_y) : CPoint(m_x, m_y - 10);
}

CRect CPelkLabel::GetBoundRect() const {
    const int w = 8 * m_pszText.GetLength();
    return m_nStyle == 1 ? CRect(m_x - 10, m_y, m_x - 2, m_y + w)
                         : CRect(m_x, m_y - 10, m_x + w, m_y - 2);
}

DWORD CPelkLabel::HitTestRect(const CRect& area) const {
    return RectsTouch(GetBoundRect(), area) ? kPelkBothEnds : 0;
}

void CPelkLabel::Rotate() {
    if (m_nStyle == 0)
        m_nStyle = 1;
    else if (m_nStyle == 1)
        m_nStyle = 0;
}

// A vertical label just reflects its position. A horizontal one still reads to the right, so its
// left end must also move back by the width: 3 characters take 24 units, rounded up to 30, and x =
// 50 about m = 100 becomes 120.
void CPelkLabel::MirrorAboutX(int m) {
    if (m_nStyle == 1)
        m_x = 2 * m - m_x;
    else // the text width rounded up to the grid
        m_x = 2 * m - m_x - 10 * ((8 * m_pszText.GetLength() + 9) / 10);
}

CPelkObj* CPelkLabel::Clone() const {
    CPelkLabel* p = PelkNew<CPelkLabel>();
    if (p) {
        p->CopyBase(*this);
        p->m_pszText = m_pszText;
    }
    return p;
}



int CPelkLabel::WriteRecord(std::vector<BYTE>& out, const CPoint* origin, StreamContext&) const {
    // Returns 1 as for a written record, so the caller does not take the omission for a failure.
    if (m_pszText.IsEmpty()) return 1; // an empty label is not stored
    PelkRecord::WriteText18(out, kRecLabel, RecordFlags(m_nStyle == 1 ? kLabelVerticalBit : 0),
                            GetPosition(), origin, m_pszText);
    return 1;
}

int CPelkLabel::ReadRecord(ByteCursor& in, int type, const CPoint* origin, StreamContext& ctx) {
    if (type != kRecLabel) {
        PelkRecord::Refuse(ctx, "A label record has the wrong type byte.");
        return 0;
    }
    // The values are read into locals first, so a failed read leaves the label unchanged.
    BYTE flags = 0;
    CPoint pos;
    CString text;
    if (!PelkRecord::ReadText18(in, type, origin, ctx, flags, pos, text)) return 0;
    m_nFlags = 0;
    m_nStyle = (flags >> 3) & 1;
    m_nLayer = flags >> kFlagsLayerShift;
    SetPosition(pos);
    m_pszText = text;
    return 1;
}
