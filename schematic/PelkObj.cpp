/*
 * Supplies the default behaviour of schematic objects, the helpers their stream records are built
 * from, and the hook to the attribute dialogs. By default an object is tested and drawn as its
 * bounding rectangle. Writers append a zeroed record with Begin and fill in the rest at the
 * returned offset; readers get the body through Take after the type byte was consumed, so record
 * offsets pass through BodyOffset. Read failures are added as text to ctx.problems.
 */
#include "schematic/PelkObj.h"

#include <algorithm>
#include <string>

#include "fw/core/CArchive.h"
#include "fw/core/cp932.h"
#include "schematic/RectUtil.h"
#include "schematic/SchematicStream.h"

IMPLEMENT_DYNAMIC(CPelkObj, CObject)

int CPelkObj::MoveBy(int dx, int dy) {
    m_x += dx;
    m_y += dy;
    return 1;
}

void CPelkObj::Draw(CDC*, int, int, int, const CRect&) {}

DWORD CPelkObj::IntersectsRect(const CRect& clip, int) const {
    return RectsTouch(GetBoundRect(), clip) ? kPelkDrawAll : 0;
}

// A priority of 0 means a miss; otherwise it is added below the body bit.
DWORD CPelkObj::HitTestPoint(CPoint p, BYTE) const {
    const int pri = HitPriority(p, GetBoundRect());
    return pri ? kPelkHitBody + static_cast<DWORD>(pri) : 0;
}

// Selection flags and undo level are copied too. A member added to CPelkObj must be added here, or
// clones lose it.
void CPelkObj::CopyBase(const CPelkObj& o) {
    m_nStyle = o.m_nStyle;
    m_nFlags = o.m_nFlags;
    m_nUndoLevel = o.m_nUndoLevel;
    m_x = o.m_x;
    m_y = o.m_y;
    m_nLayer = o.m_nLayer;
}

namespace PelkRecord {
using namespace SchematicLayout;

// Returns an offset rather than a pointer because out may be reallocated as it grows. The zero
// fill also serves as padding for fields the caller leaves unwritten.
std::size_t Begin(std::vector<BYTE>& out, int type, int len, BYTE flags, CPoint pos,
                  const CPoint* origin) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(len), 0);
    ByteFill rec(out.data() + at, static_cast<std::size_t>(len));
    const CPoint o = origin ? *origin : CPoint(0, 0);
    rec.U8(0, static_cast<BYTE>(type));
    rec.U8(kObjFlags, flags);
    rec.I16(kObjX, static_cast<long>(pos.x) - o.x);
    rec.I16(kObjY, static_cast<long>(pos.y) - o.y);
    return at;
}

const char* RecordName(int type) {
    switch (type) {
    case kRecJunction:
        return "junction";
    case kRecEntry:
        return "entry";
    case kRecBus:
        return "bus";
    case kRecWire:
        return "wire";
    case kRecDash:
        return "dashed line";
    case kRecLabel:
        return "label";
    case kRecTag:
        return "tag";
    case kRecPart:
        return "part";
    case kRecHeader:
        return "header";
    case kRecComment:
        return "comment";
    case kRecEnd:
        return "end";
    default:
        return "unknown";
    }
}

void Refuse(StreamContext& ctx, const char* what) {
    ctx.problems.emplace_back(what);
}

bool Take(ByteCursor& in, int type, int len, StreamContext& ctx, ByteView& body) {
    if (in.Take(static_cast<std::size_t>(len - 1), body)) return true;
    // The 1 added to Remaining() stands for the type byte already read: 11 bytes left of a label
    // are reported as 12 of 18.
    ctx.problems.push_back(std::string("The schematic data ends inside a ") + RecordName(type) +
                           " record (" + std::to_string(in.Remaining() + 1) + " of " +
                           std::to_string(len) + " bytes).");
    return false;
}

CPoint Point(const ByteView& body, int off, const CPoint* origin) {
    std::int16_t x = 0, y = 0;
    body.I16(static_cast<std::size_t>(BodyOffset(off)), x);
    body.I16(static_cast<std::size_t>(BodyOffset(off + 2)), y);
    const CPoint o = origin ? *origin : CPoint(0, 0);
    return CPoint(x + o.x, y + o.y);
}

void WriteText18(std::vector<BYTE>& out, int type, BYTE flags, CPoint pos, const CPoint* origin,
                 const CString& text) {
    const std::size_t at = Begin(out, type, kTextRecLength, flags, pos, origin);
    // The length byte and the copy share n, so they agree. A text of 10 bytes has no terminating
    // zero in the record.
    const std::size_t n = Cp932TruncateLength(text.str(), kTextMax);
    ByteFill rec(out.data() + at, kTextRecLength);
    rec.U8(kTextLengthByte, static_cast<BYTE>(n));
    rec.Bytes(kTextBytes, text.str().data(), n);
}

bool ReadText18(ByteCursor& in, int type, const CPoint* origin, StreamContext& ctx, BYTE& flags,
                CPoint& pos, CString& text) {
    ByteView body;
    if (!Take(in, type, kTextRecLength, ctx, body)) return false;
    // The length is signed: a stored 0xFF reads as -1 and is refused. By then flags has been set,
    // while pos and text are still untouched.
    std::int8_t len = 0;
    body.U8(BodyOffset(kObjFlags), flags);
    body.I8(BodyOffset(kTextLengthByte), len);
    // A length above 10 reads the 10 bytes there are; a negative one is no
    // length at all.
    if (len < 0) {
        ctx.problems.push_back(std::string("A ") + RecordName(type) +
                               " record gives a text length of " + std::to_string(len) + ".");
        return false;
    }
    std::string s;
    body.Bytes(BodyOffset(kTextBytes), static_cast<std::size_t>(std::min<int>(len, kTextMax)), s);
    // The text ends at a NUL byte, as a C string would.
    const std::size_t nul = s.find('\0');
    // A length of 5 over the bytes A, B, NUL, C, D yields "AB".
    if (nul != std::string::npos) s.resize(nul);
    text = CString(s);
    pos = Point(body, kObjX, origin);
    return true;
}
} // namespace PelkRecord

namespace {
// The function-local static is constructed on first use, so an editor can be installed during
// static initialisation in any order.
PelkAttributeEditor& AttributeEditor() {
    static PelkAttributeEditor editor;
    return editor;
}
} // namespace

void SetPelkAttributeEditor(PelkAttributeEditor editor) {
    AttributeEditor() = std::move(editor);
}

// An empty std::function would throw when called, hence the test. The editor's result is passed on
// unchanged, so it can be kAttributesParamsOnly as well as 0 or 1.
int CPelkObj::EditAttributes() {
    if (!(GetEditCaps() & kPelkCanEditAttributes) || !AttributeEditor()) return 0;
    return AttributeEditor()(*this);
}
