/*
 * Hit-tests, copies and stores a junction, which has no data beyond the common position and layer.
 * Its record therefore carries no style, and reading resets the style to 0.
 */
#include "schematic/PelkJunc.h"

#include <cstdlib>

#include "fw/core/CArchive.h"
#include "schematic/RectUtil.h"
#include "schematic/SchematicStream.h"

using namespace SchematicLayout;

IMPLEMENT_SERIAL(CPelkJunc, CPelkObj, 1)

DWORD CPelkJunc::HitTestRect(const CRect& area) const {
    return RectsTouch(GetBoundRect(), area) ? kPelkBothEnds : 0;
}

CPelkObj* CPelkJunc::Clone() const {
    CPelkJunc* p = PelkNew<CPelkJunc>();
    if (p) p->CopyBase(*this);
    return p;
}


// The mode is ignored. Both distances are tested inclusively, so a point 2 units off in x and in y
// still hits, while one 3 units off in either does not.
DWORD CPelkJunc::HitTestPoint(CPoint p, BYTE) const {
    return (std::abs(p.x - m_x) <= 2 && std::abs(p.y - m_y) <= 2) ? kPelkHitBody | 127 : 0;
}

int CPelkJunc::WriteRecord(std::vector<BYTE>& out, const CPoint* origin, StreamContext&) const {
    PelkRecord::Begin(out, kRecJunction, kJunctionLength, RecordFlags(0), GetPosition(), origin);
    return 1;
}

int CPelkJunc::ReadRecord(ByteCursor& in, int type, const CPoint* origin, StreamContext& ctx) {
    ByteView body;
    if (type != kRecJunction) {
        PelkRecord::Refuse(ctx, "A junction record has the wrong type byte.");
        return 0;
    }
    // Nothing has been assigned yet, so a record that cannot be taken leaves the junction as it
    // was.
    if (!PelkRecord::Take(in, type, kJunctionLength, ctx, body)) return 0;
    std::uint8_t flags = 0;
    body.U8(BodyOffset(kObjFlags), flags);
    m_nFlags = 0;
    m_nStyle = 0;
    m_nLayer = flags >> kFlagsLayerShift;
    SetPosition(PelkRecord::Point(body, kObjX, origin));
    return 1;
}
