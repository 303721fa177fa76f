/*
 * Implements the geometry, hit testing and record I/O shared by wires, buses and dashed lines; the
 * three concrete classes add only cloning and, for wires, splitting. A line is the base position
 * plus m_x2/m_y2, and the two end bits in m_nFlags decide which ends a move shifts and what the
 * reference point and bounding rectangle describe. Moving, mirroring, setting the second end and
 * reading a record finish in Normalize, so horizontal and vertical lines keep a fixed end order.
 * Area and point tests both come down to SegmentHitTestRect, which works on outcodes.
 */
#include "schematic/PelkLine.h"

#include <algorithm>
#include <utility>

#include "fw/core/CArchive.h"
#include "schematic/RectUtil.h"
#include "schematic/SchematicStream.h"

using namespace SchematicLayout;

IMPLEMENT_DYNAMIC(CPelkLine, CPelkObj)
IMPLEMENT_SERIAL(CPelkWire, CPelkLine, 1)
IMPLEMENT_SERIAL(CPelkBus, CPelkLine, 1)
IMPLEMENT_SERIAL(CPelkDash, CPelkLine, 1)

DWORD SegmentHitTestRect(CPoint a, CPoint b, const CRect& r) {
    // An outcode has bit 1 for left of r, 2 above, 4 right and 8 below; 0 means the point is
    // inside. A bit common to both ends puts the whole segment beyond that edge.
    const int c1 = ComputeOutCode(a, r), c2 = ComputeOutCode(b, r);
    if (c1 & c2) return 0;
    if (c1 == 0 && c2 == 0) return kPelkBothEnds;
    if (c1 == 0) return kPelkSelected | kPelkFirstEnd;
    if (c2 == 0) return kPelkSelected | kPelkSecondEnd;
    // Both ends are outside here, with no common bit. 10 (2 + 8) is one end above and one below,
    // both within the left and right edges; 5 (1 + 4) is the same sideways. Such a segment must
    // cross r, so no division is needed.
    const int both = c1 | c2;
    if (both == 10 || both == 5) return kPelkSelected;
    // Where the segment meets each edge line it lies across (integer
    // arithmetic truncating toward zero); a meeting point on the edge is a
    // crossing.
    const long long x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    // With r = (0,0)-(10,10), a = (-4,6) and b = (6,-4), both is 3 and the left edge gives y = 6 +
    // 4 * -10 / 10 = 2, which lies on that edge: a crossing. The 64-bit operands keep the product
    // from overflowing a 32-bit LONG.
    if ((both & 1) && x2 != x1) {
        long long y = y1 + (r.left - x1) * (y2 - y1) / (x2 - x1);
        if (y >= r.top && y <= r.bottom) return kPelkSelected;
    }
    if ((both & 4) && x2 != x1) {
        long long y = y1 + (r.right - x1) * (y2 - y1) / (x2 - x1);
        if (y >= r.top && y <= r.bottom) return kPelkSelected;
    }
    if ((both & 2) && y2 != y1) {
        long long x = x1 + (r.top - y1) * (x2 - x1) / (y2 - y1);
        if (x >= r.left && x <= r.right) return kPelkSelected;
    }
    if ((both & 8) && y2 != y1) {
        long long x = x1 + (r.bottom - y1) * (x2 - x1) / (y2 - y1);
        if (x >= r.left && x <= r.right) return kPelkSelected;
    }
    return 0;
}

// With exactly one end marked, that end is the reference. Otherwise it is the upper left corner of
// the extent, which need not lie on a slanted line: (0,10)-(10,0) gives (0,0).
CPoint CPelkLine::GetRefPoint() const {
    switch (m_nFlags & (kPelkFirstEnd | kPelkSecondEnd)) {
    case kPelkFirstEnd:
        return CPoint(m_x, m_y);
    case kPelkSecondEnd:
        return CPoint(m_x2, m_y2);
    default:
        return CPoint(std::min(m_x, m_x2), std::min(m_y, m_y2));
    }
}

// Depends on the end bits as well as the geometry: with one end marked, the rectangle covers just
// that end and its margin of 2.
CRect CPelkLine::GetBoundRect() const {
    CRect r;
    switch (m_nFlags & (kPelkFirstEnd | kPelkSecondEnd)) {
    case kPelkFirstEnd:
        r.SetRect(m_x, m_y, m_x, m_y);
        break;
    case kPelkSecondEnd:
        r.SetRect(m_x2, m_y2, m_x2, m_y2);
        break;
    default:
        MakeNormalRect(CPoint(m_x, m_y), CPoint(m_x2, m_y2), r);
        break;
    }
    r.InflateRect(2, 2);
    return r;
}

// The comparisons are strict, so a zero-length line is left alone and a second call changes
// nothing. (30,5)-(10,5) becomes (10,5)-(30,5).
void CPelkLine::Normalize(bool swapFlags) {
    const bool swap = (m_y == m_y2 && m_x > m_x2) || (m_x == m_x2 && m_y > m_y2);
    if (!swap) return;
    std::swap(m_x, m_x2);
    std::swap(m_y, m_y2);
    if (swapFlags) {
        // The marks must stay with the same physical end, or the next MoveBy would shift the other
        // one. If both bits are set, both stay set.
        const DWORD ends = m_nFlags & (kPelkFirstEnd | kPelkSecondEnd);
        DWORD swapped = 0;
        if (ends & kPelkFirstEnd) swapped |= kPelkSecondEnd;
        if (ends & kPelkSecondEnd) swapped |= kPelkFirstEnd;
        m_nFlags = (m_nFlags & ~(kPelkFirstEnd | kPelkSecondEnd)) | swapped;
    }
}

// No end bit moves the whole line, just as both bits do. One marked end can pass the other:
// (10,5)-(30,5) with the first end marked and dx = 40 becomes (30,5)-(50,5) with the second end
// marked, so a continued drag holds the same end.
int CPelkLine::MoveBy(int dx, int dy) {
    const DWORD ends = m_nFlags & (kPelkFirstEnd | kPelkSecondEnd);
    if (ends == 0 || (ends & kPelkFirstEnd)) {
        m_x += dx;
        m_y += dy;
    }
    if (ends == 0 || (ends & kPelkSecondEnd)) {
        m_x2 += dx;
        m_y2 += dy;
    }
    Normalize(true);
    return 1;
}

// The given point may end up as the first end. From position (20,0), p = (5,0) leaves the position
// at (5,0) and makes GetEndPoint return (20,0).
void CPelkLine::SetEndPoint(CPoint p) {
    m_x2 = p.x;
    m_y2 = p.y;
    Normalize(false);
}

DWORD CPelkLine::HitTestRect(const CRect& area) const {
    return SegmentHitTestRect(CPoint(m_x, m_y), CPoint(m_x2, m_y2), area);
}

void CPelkLine::MirrorAboutX(int m) {
    m_x = 2 * m - m_x;
    m_x2 = 2 * m - m_x2;
    // Back to the normal form, which the Drag tool's end tests and the
    // drawing of the second end's pixel rely on.
    Normalize(true);
}

// A quick rejection only: a slanted line that passes outside a corner of clip is still reported
// for drawing.
DWORD CPelkLine::IntersectsRect(const CRect& clip, int) const {
    if (ComputeOutCode(CPoint(m_x, m_y), clip) & ComputeOutCode(CPoint(m_x2, m_y2), clip)) return 0;
    return kPelkDrawAll;
}

// Mode bit 2 accepts the whole bounding rectangle; otherwise the segment must meet a square
// reaching 2 units each way from p. No priority is added to the result, unlike the base class.
DWORD CPelkLine::HitTestPoint(CPoint p, BYTE mode) const {
    if (mode & 2) return PointInRect(p, GetBoundRect()) ? kPelkHitBody : 0;
    return HitTestRect(CRect(p.x - 2, p.y - 2, p.x + 2, p.y + 2)) ? kPelkHitBody : 0;
}

int CPelkLine::WriteRecord(std::vector<BYTE>& out, const CPoint* origin, StreamContext&) const {
    const std::size_t at =
        PelkRecord::Begin(out, GetRecordType(), kLineLength, RecordFlags(0), GetPosition(), origin);
    // Take this pointer only after Begin, which resizes out and may move its storage.
    ByteFill rec(out.data() + at, kLineLength);
    const CPoint o = origin ? *origin : CPoint(0, 0);
    rec.I16(kLineX2, static_cast<long>(m_x2) - o.x);
    rec.I16(kLineY2, static_cast<long>(m_y2) - o.y);
    return 1;
}

int CPelkLine::ReadRecord(ByteCursor& in, int type, const CPoint* origin, StreamContext& ctx) {
    ByteView body;
    // Checked before Take, so a record of the wrong type leaves the cursor where it was.
    if (type != GetRecordType()) {
        PelkRecord::Refuse(ctx, "A line record has the wrong type byte.");
        return 0;
    }
    if (!PelkRecord::Take(in, type, kLineLength, ctx, body)) return 0;
    std::uint8_t flags = 0;
    body.U8(BodyOffset(kObjFlags), flags);
    m_nFlags = 0;
    m_nStyle = 0;
    m_nLayer = flags >> kFlagsLayerShift;
    SetPosition(PelkRecord::Point(body, kObjX, origin));
    const CPoint e = PelkRecord::Point(body, kLineX2, origin);
    m_x2 = e.x;
    m_y2 = e.y;
    // The flags were just cleared, so there are no end marks to carry along.
    Normalize(false);
    return 1;
}

void CPelkLine::CopyLine(const CPelkLine& o) {
    CopyBase(o);
    m_x2 = o.m_x2;
    m_y2 = o.m_y2;
}

CPelkObj* CPelkWire::Clone() const {
    CPelkWire* p = PelkNew<CPelkWire>();
    if (p) p->CopyLine(*this);
    return p;
}

CPelkObj* CPelkBus::Clone() const {
    CPelkBus* p = PelkNew<CPelkBus>();
    if (p) p->CopyLine(*this);
    return p;
}

CPelkObj* CPelkDash::Clone() const {
    CPelkDash* p = PelkNew<CPelkDash>();
    if (p) p->CopyLine(*this);
    return p;
}

// A wire (10,5)-(50,5) split at (30,5) keeps (10,5)-(30,5) and returns (30,5)-(50,5). The strict
// comparisons prevent a piece of zero length. The new wire takes over the layer but not the flags
// or undo level, and the caller owns it.
CPelkWire* CPelkWire::SplitAt(CPoint p) {
    if (m_y == m_y2 && m_y == p.y) {
        if (m_x > m_x2) std::swap(m_x, m_x2);
        if (m_x < p.x && p.x < m_x2) {
            CPelkWire* w = PelkNew<CPelkWire>();
            if (!w) return nullptr;
            w->m_x = p.x, w->m_y = p.y, w->m_x2 = m_x2, w->m_y2 = m_y2;
            w->m_nLayer = m_nLayer;
            // Shortened last: the new wire needs the old second end, and a failed allocation must
            // leave this wire at full length. Null can therefore also mean out of memory.
            m_x2 = p.x;
            return w;
        }
    } else if (m_x == m_x2 && m_x == p.x) {
        if (m_y > m_y2) std::swap(m_y, m_y2);
        if (m_y < p.y && p.y < m_y2) {
            CPelkWire* w = PelkNew<CPelkWire>();
            if (!w) return nullptr;
            w->m_x = p.x, w->m_y = p.y, w->m_x2 = m_x2, w->m_y2 = m_y2;
            w->m_nLayer = m_nLayer;
            m_y2 = p.y;
            return w;
        }
    }
    return nullptr;
}
