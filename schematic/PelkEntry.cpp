/*
 * Places, flips, hit-tests and stores a 45 degree stub that is kept as its lower end and a style.
 * The upper end, reference point and bounding rectangle are all derived from these two, so a
 * change of direction must keep position and style in step. Reading changes the object only after
 * the whole record has been taken.
 */
#include "schematic/PelkEntry.h"

#include "fw/core/CArchive.h"
#include "schematic/PelkLine.h"
#include "schematic/RectUtil.h"
#include "schematic/SchematicStream.h"

using namespace SchematicLayout;

IMPLEMENT_SERIAL(CPelkEntry, CPelkObj, 1)

CPoint CPelkEntry::GetUpperEnd() const {
    return RisesRight() ? CPoint(m_x + 10, m_y - 10) : CPoint(m_x - 10, m_y - 10);
}

// This is the top left corner of the 10 x 10 square for both directions, not an end of the stub
// when it rises to the right.
CPoint CPelkEntry::GetRefPoint() const {
    return RisesRight() ? CPoint(m_x, m_y - 10) : CPoint(m_x - 10, m_y - 10);
}

CRect CPelkEntry::GetBoundRect() const {
    return RisesRight() ? CRect(m_x - 2, m_y - 12, m_x + 12, m_y + 2)
                        : CRect(m_x - 12, m_y - 12, m_x + 2, m_y + 2);
}

DWORD CPelkEntry::HitTestRect(const CRect& area) const {
    return SegmentHitTestRect(GetPosition(), GetUpperEnd(), area) ? kPelkBothEnds : 0;
}

// The position moves to the other lower corner so that the square stays put: style 0 at x = 50
// covers 50 to 60, and becomes style 1 at x = 60, covering the same range.
void CPelkEntry::Rotate() {
    switch (m_nStyle) {
    case 0:
        m_nStyle = 1, m_x += 10;
        break;
    case 2:
        m_nStyle = 3, m_x += 10;
        break;
    case 1:
        m_nStyle = 0, m_x -= 10;
        break;
    case 3:
        m_nStyle = 2, m_x -= 10;
        break;
    default:
        break;
    }
}

// Here the lower end itself is reflected, so no shift by 10 is needed. About m = 100, style 0 at x
// = 80 covers 80 to 90 and becomes style 1 at x = 120, covering 110 to 120.
void CPelkEntry::MirrorAboutX(int m) {
    m_x = 2 * m - m_x;
    switch (m_nStyle) {
    case 0:
        m_nStyle = 1;
        break;
    case 1:
        m_nStyle = 0;
        break;
    case 2:
        m_nStyle = 3;
        break;
    case 3:
        m_nStyle = 2;
        break;
    default:
        break;
    }
}

CPelkObj* CPelkEntry::Clone() const {
    CPelkEntry* p = PelkNew<CPelkEntry>();
    if (p) p->CopyBase(*this);
    return p;
}


DWORD CPelkEntry::HitTestPoint(CPoint p, BYTE mode) const {
    // With bit 2 of the mode a point anywhere in the bounding rectangle hits; otherwise the
    // diagonal must pass within a small square around the point.
    if (mode & 2) return PointInRect(p, GetBoundRect()) ? kPelkHitBody : 0;
    return HitTestRect(CRect(p.x - 2, p.y - 2, p.x + 2, p.y + 2)) ? kPelkHitBody : 0;
}

int CPelkEntry::WriteRecord(std::vector<BYTE>& out, const CPoint* origin, StreamContext&) const {
    PelkRecord::Begin(out, kRecEntry, kEntryLength, RecordFlags(m_nStyle & kEntryDirMask),
                      GetPosition(), origin);
    return 1;
}

int CPelkEntry::ReadRecord(ByteCursor& in, int type, const CPoint* origin, StreamContext& ctx) {
    ByteView body;
    if (type != kRecEntry) {
        PelkRecord::Refuse(ctx, "An entry record has the wrong type byte.");
        return 0;
    }
    if (!PelkRecord::Take(in, type, kEntryLength, ctx, body)) return 0;
    std::uint8_t flags = 0;
    body.U8(BodyOffset(kObjFlags), flags);
    m_nFlags = 0;
    m_nStyle = flags & kEntryDirMask;
    m_nLayer = flags >> kFlagsLayerShift;
    SetPosition(PelkRecord::Point(body, kObjX, origin));
    return 1;
}
