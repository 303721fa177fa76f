/*
 * Implements a placed library part: its geometry under rotation and mirroring, pin positions, hit
 * tests, stream record and first setup from a library entry. The position is the lower right
 * corner of the body, and the name and number offsets count from it. m_cx, m_cy and m_nPinSides
 * cache the library size and pin sides as turned by m_nRotation and m_bMirror, so they must change
 * together. SetFromLibraryEntry fills a new part and ReadRecord a stored one; both need the entry,
 * which GetPinCount and GetPinPosition consult later.
 */
#include "schematic/PelkPart.h"

#include <algorithm>
#include <string>
#include <utility>

#include "fw/core/CArchive.h"
#include "schematic/PartRecord.h"
#include "schematic/PartSlots.h"
#include "schematic/PelkPartEntry.h"
#include "schematic/RectUtil.h"
#include "schematic/SchematicStream.h"

using namespace SchematicLayout;

IMPLEMENT_SERIAL(CPelkPart, CPelkObj, 1)

namespace {
int SwapLeftRight(int sides) {
    int r = sides & ~(kPinLeft | kPinRight);
    if (sides & kPinLeft) r |= kPinRight;
    if (sides & kPinRight) r |= kPinLeft;
    return r;
}
// Rotates the four side bits by one place, the top bit wrapping round: 8 becomes 1. TurnDown is
// the inverse.
int TurnUp(int s) {
    return ((s << 1) | (s >> 3)) & 0x0F;
}
int TurnDown(int s) {
    return ((s >> 1) | ((s & 1) << 3)) & 0x0F;
}
} // namespace

// Rotation comes first and the mirror last; the two do not commute, and GetPinPoint uses the same
// order. Only the low two bits of rotation count, so 4 turns nothing.
int TurnPinSides(int sides, int rotation, bool mirror) {
    int s = sides & 0x0F;
    for (int i = 0; i < (rotation & 3); ++i)
        s = TurnUp(s);
    return mirror ? SwapLeftRight(s) : s;
}

// Pins reach 10 units beyond the body, the distance at which GetPinPoint puts their ends.
CRect CPelkPart::GetBoundRect() const {
    CRect r = GetBodyRect();
    if (m_nPinSides & kPinLeft) r.left -= 10;
    if (m_nPinSides & kPinTop) r.top -= 10;
    if (m_nPinSides & kPinRight) r.right += 10;
    if (m_nPinSides & kPinBottom) r.bottom += 10;
    return r;
}

// A part has no separate ends, so touching the body selects it whole. Pins and texts do not count.
DWORD CPelkPart::HitTestRect(const CRect& area) const {
    return RectsTouch(GetBodyRect(), area) ? kPelkBothEnds : 0;
}

void CPelkPart::ResetTextOffsets() {
    m_nNameOffsetX = 2, m_nNameOffsetY = 20;
    m_nNumberOffsetX = 2, m_nNumberOffsetY = 10;
}

// The position stays, so the body turns about its lower right corner and not its centre. The texts
// go back to their default places, and any placement by hand is lost.
void CPelkPart::Rotate() {
    std::swap(m_cx, m_cy);
    // A mirrored part turns the other way round on screen.
    m_nPinSides = m_bMirror ? TurnDown(m_nPinSides) : TurnUp(m_nPinSides);
    ResetTextOffsets();
    m_nRotation = (m_nRotation + 1) % 4;
}

// Flips the part within its own rectangle, since position and size stay. MirrorAboutX moves the
// part and carries its texts along instead of resetting them.
void CPelkPart::Mirror() {
    m_nPinSides = SwapLeftRight(m_nPinSides);
    ResetTextOffsets();
    m_bMirror = !m_bMirror;
}

void CPelkPart::MirrorAboutX(int m) {
    m_nPinSides = SwapLeftRight(m_nPinSides);
    m_bMirror = !m_bMirror;
    // The old left edge becomes the new right edge. With m = 100, m_x = 50 and m_cx = 21 the body
    // covers 30 to 50; mirrored it covers 150 to 170, and m_x = 200 - 50 + 21 - 1 = 170.
    m_x = 2 * m - m_x + m_cx - 1;
    if (!m_pszPartName.IsEmpty())
        m_nNameOffsetX = 2 - m_nNameOffsetX - m_cx - (8 * m_pszPartName.GetLength() - 1);
    // The old right end of the text becomes its left end, as the text itself still reads left to
    // right. Continuing the example, a two-character number at offset 2 covers 52 to 67; the new
    // offset 2 - 21 - 2 - 16 = -37 starts it at 133, so it ends at 148, the mirror image of 52.
    if (!m_pszPartNumber.IsEmpty())
        m_nNumberOffsetX = 2 - m_cx - m_nNumberOffsetX - 8 * m_pszPartNumber.GetLength();
}

CPelkObj* CPelkPart::Clone() const {
    CPelkPart* p = PelkNew<CPelkPart>();
    if (!p) return nullptr;
    p->CopyBase(*this);
    p->m_cx = m_cx, p->m_cy = m_cy;
    p->m_nPinSides = m_nPinSides;
    // The library entry is shared with the original, not duplicated.
    p->m_pLibEntry = m_pLibEntry;
    p->m_pszPartName = m_pszPartName;
    p->m_nNameOffsetX = m_nNameOffsetX, p->m_nNameOffsetY = m_nNameOffsetY;
    p->m_pszPartNumber = m_pszPartNumber;
    p->m_nNumberOffsetX = m_nNumberOffsetX, p->m_nNumberOffsetY = m_nNumberOffsetY;
    p->m_nBlock = m_nBlock;
    p->m_bMirror = m_bMirror;
    p->m_nRotation = m_nRotation;
    return p;
}

// Characters are 8 units wide, and the insets are measured upward from the base line. At position
// (100,100) with offset (2,20), four characters and insets 9 and 1 give (102,111)-(134,119).
CRect CPelkPart::NameRect(int topInset, int bottomInset) const {
    const int l = m_x + m_nNameOffsetX, base = m_y + m_nNameOffsetY;
    return CRect(l, base - topInset, l + 8 * m_pszPartName.GetLength(), base - bottomInset);
}

CRect CPelkPart::NumberRect(int topInset, int bottomInset) const {
    const int l = m_x + m_nNumberOffsetX, base = m_y + m_nNumberOffsetY;
    return CRect(l, base - topInset, l + 8 * m_pszPartNumber.GetLength(), base - bottomInset);
}

DWORD CPelkPart::IntersectsRect(const CRect& clip, int withTexts) const {
    int l = 0, t = 0, r = 0, b = 0;
    if (!withTexts) {
        l = (m_nPinSides & kPinLeft) ? 10 : 0;
        t = (m_nPinSides & kPinTop) ? 10 : 0;
        r = (m_nPinSides & kPinRight) ? 10 : 0;
        b = (m_nPinSides & kPinBottom) ? 10 : 0;
    } else {
        // Room for the pin texts beside the pins.
        if (m_nPinSides & kPinLeft) l = 40, t = 10, b = 5;
        if (m_nPinSides & kPinRight) r = 40, t = 10, b = 5;
        // Top and bottom come after left and right because those assign t and b outright and would
        // overwrite a 40 with 10 or 5. The max calls keep a 40 already set at the sides: pins left
        // and top give l = 40, t = 40, r = 5, b = 5.
        if (m_nPinSides & kPinTop) t = 40, l = std::max(l, 10), r = std::max(r, 5);
        if (m_nPinSides & kPinBottom) b = 40, l = std::max(l, 10), r = std::max(r, 5);
    }
    CRect body = GetBodyRect();
    body.left -= l, body.top -= t, body.right += r, body.bottom += b;
    DWORD bits = RectsTouch(body, clip) ? kPelkHitBody : 0;
    // Each text has its own bit, so a caller can redraw the body, the name or the number alone.
    if (withTexts) {
        if (RectsTouch(NameRect(7, 0), clip)) bits |= kPelkHitName;
        if (RectsTouch(NumberRect(7, 0), clip)) bits |= kPelkHitNumber;
    }
    return bits;
}

// Mode bit 2 widens the body test to the pins, and bit 1 adds the texts. The bits combine, so a
// point on a name lying over the body reports both, with the body's priority in the low part.
DWORD CPelkPart::HitTestPoint(CPoint p, BYTE mode) const {
    const int pri = HitPriority(p, (mode & 2) ? GetBoundRect() : GetBodyRect());
    DWORD bits = pri ? kPelkHitBody + static_cast<DWORD>(pri) : 0;
    if (mode & 1) {
        if (!m_pszPartName.IsEmpty() && PointInRect(p, NameRect(9, 1))) bits |= kPelkHitName;
        if (!m_pszPartNumber.IsEmpty() && PointInRect(p, NumberRect(9, 1))) bits |= kPelkHitNumber;
    }
    return bits;
}

int CPelkPart::GetPinPoint(DWORD pinType, CPoint& out, int& side) const {
    // Bits 16-17 of pinType hold the side in the library drawing and the low byte the distance
    // along it in steps of 10. After turning, s is the side on screen: 0 left, 1 top, 2 right, 3
    // bottom. The mirror exchanges only 0 and 2.
    int s = (static_cast<int>((pinType >> 16) & 3) + m_nRotation) % 4;
    if (m_bMirror && (s == 0 || s == 2)) s = 2 - s;
    const int d = 10 * static_cast<int>(pinType & 0xFF);
    int dx = 0, dy = 0;
    if (s == 0 || s == 2) {
        dx = s == 0 ? -9 - m_cx : 10;
        // The distance runs from the top edge at rotations 0 and 1 and from the bottom edge at 2
        // and 3. The mirror does not matter here, as it leaves heights alone.
        dy = (m_nRotation == 0 || m_nRotation == 1) ? d - m_cy + 1 : -d;
    } else {
        dy = s == 1 ? -9 - m_cy : 10;
        // On the top and bottom sides the mirror does reverse the direction. Unmirrored at
        // rotation 0, with m_cx = 41 and d = 30, dx = 30 - 41 + 1 = -10, which is 30 units right
        // of the left edge at -40.
        const bool fromLeft = (!m_bMirror && (m_nRotation == 0 || m_nRotation == 3)) ||
                              (m_bMirror && (m_nRotation == 1 || m_nRotation == 2));
        dx = fromLeft ? d - m_cx + 1 : -d;
    }
    out = CPoint(m_x + dx, m_y + dy);
    side = s;
    return 1;
}

int CPelkPart::GetPinCount() const {
    return m_pLibEntry ? m_pLibEntry->GetPinCount() : 0;
}

int CPelkPart::GetPinPosition(int i, CPoint& out) const {
    if (!m_pLibEntry) return 0;
    const DWORD type = m_pLibEntry->GetPinType(i);
    // An entry answers 0xFFFFFFFF when it has no pin to give; out is then left unset.
    if (type == 0xFFFFFFFFu) return 0;
    int side = 0;
    return GetPinPoint(type, out, side);
}

void CPelkPart::GetFullRect(CRect& out) const {
    CRect r = GetBodyRect();
    if (m_nPinSides & kPinLeft) r.left -= 40;
    if (m_nPinSides & kPinTop) r.top -= 40;
    if (m_nPinSides & kPinRight) r.right += 40;
    if (m_nPinSides & kPinBottom) r.bottom += 40;
    // An empty text is skipped, as its zero-width rectangle could still stretch the result towards
    // its offset.
    if (!m_pszPartName.IsEmpty()) r = UnionRectIncl(r, NameRect(9, 1));
    if (!m_pszPartNumber.IsEmpty()) r = UnionRectIncl(r, NumberRect(9, 1));
    out = r;
}

int CPelkPart::WriteRecord(std::vector<BYTE>& out, const CPoint* origin, StreamContext& ctx) const {
    const CPoint o = origin ? *origin : CPoint(0, 0);
    PartRecordFields f;
    f.layer = m_nLayer;
    f.pos = CPoint(m_x - o.x, m_y - o.y);
    f.rotation = m_nRotation;
    f.mirror = m_bMirror != 0;
    f.block = m_nBlock;
    f.partName = m_pszPartName;
    f.nameOffset = CPoint(m_nNameOffsetX, m_nNameOffsetY);
    f.partNumber = m_pszPartNumber;
    f.numberOffset = CPoint(m_nNumberOffsetX, m_nNumberOffsetY);
    // The library name is stored apart from the part name because ReadRecord finds the entry by
    // it, whatever name the part shows.
    if (m_pLibEntry) f.libName = CString(m_pLibEntry->GetName());
    // A failed export goes back to default values, so nothing half filled is written.
    if (ctx.store && !ctx.store->ExportSlots(m_pszPartName, m_pszPartNumber, f.values))
        f.values = PartSlotValues();
    std::string problem;
    if (!EncodePartRecord(f, out, problem)) {
        ctx.problems.push_back(problem);
        return 0;
    }
    return 1;
}

int CPelkPart::ReadRecord(ByteCursor& in, int type, const CPoint* origin, StreamContext& ctx) {
    if (type != kRecPart) {
        PelkRecord::Refuse(ctx, "A part record has the wrong type byte.");
        return 0;
    }
    ByteView body;
    if (!PelkRecord::Take(in, type, kPartLength, ctx, body)) return 0;
    // The decoder works on the whole record, type byte included.
    std::vector<BYTE> rec(kPartLength);
    rec[0] = kRecPart;
    std::copy(body.data(), body.data() + body.size(), rec.begin() + 1);
    PartRecordFields f;
    std::string problem;
    if (!DecodePartRecord(ByteView(rec), f, problem)) {
        ctx.problems.push_back(problem);
        return 0;
    }
    const PelkPartEntry* entry = ctx.findPart ? ctx.findPart(f.libName) : nullptr;
    // Returns success because the record was read whole and the next one can follow. Without
    // findPart each part counts as missing. Members other than the flags keep their old values.
    if (!entry) {
        // The document drops the part; its name is reported once per read.
        m_nFlags = kPelkDeleted;
        ctx.NoteMissingPart(f.libName);
        return 1;
    }
    const CPoint o = origin ? *origin : CPoint(0, 0);
    m_nStyle = 0;
    m_nFlags = 0;
    m_x = f.pos.x + o.x;
    m_y = f.pos.y + o.y;
    m_pLibEntry = entry;
    const CSize size = entry->GetSize();
    // Library sizes are in steps of 10 units and both edges belong to the body, so a width of 4
    // gives 41.
    m_cx = size.cx * 10 + 1;
    m_cy = size.cy * 10 + 1;
    m_bMirror = f.mirror;
    m_nRotation = f.rotation;
    // The entry gives the unturned size; a quarter turn either way exchanges width and height.
    if (m_nRotation == 1 || m_nRotation == 3) std::swap(m_cx, m_cy);
    m_nPinSides = TurnPinSides(entry->GetSideFlags(), m_nRotation, m_bMirror);
    m_pszPartName = f.partName;
    m_nNameOffsetX = f.nameOffset.x, m_nNameOffsetY = f.nameOffset.y;
    m_pszPartNumber = f.partNumber;
    m_nNumberOffsetX = f.numberOffset.x, m_nNumberOffsetY = f.numberOffset.y;
    m_nBlock = f.block;
    m_nLayer = f.layer;
    // Comes after the name and number are set, since the values are filed under them.
    if (ctx.store) ctx.store->ImportSlots(m_pszPartName, m_pszPartNumber, f.values);
    return 1;
}

// Writes at most two digits over the prefix from its third character on and never returns more
// than the prefix's length. "IC00" gives "IC7" for 7 and "IC12" for 12; 123 keeps only its first
// two digits and also gives "IC12". A negative n counts as 0.
CString BuildPartsNumber(const char* prefix, int n) {
    std::string p = prefix ? prefix : "";
    const std::size_t len = p.size();
    // The buffer holds at least five characters and the terminator, so a
    // short prefix takes the digits behind its own terminator.
    std::string buf = p;
    if (buf.size() < 5) buf.resize(5, '\0');
    std::string digits = std::to_string(n < 0 ? 0 : n).substr(0, 2);
    buf.replace(2, digits.size(), digits);
    buf[2 + digits.size()] = '\0'; // buf has at least 5 bytes
    std::string result(buf.c_str());
    if (result.size() > len) result.resize(len);
    return CString(result);
}

void CPelkPart::SetFromLibraryEntry(const PelkPartEntry* entry, int partCount,
                                    const PartSlotStore* store) {
    // Without an entry the part stays as it was. With one, the position, layer and flags are still
    // left to the caller.
    if (!entry) return;
    m_pLibEntry = entry;
    const CSize size = entry->GetSize();
    m_cx = 10 * size.cx + 1;
    m_cy = 10 * size.cy + 1;
    m_nPinSides = entry->GetSideFlags();
    m_pszPartName = CString(entry->GetName());
    m_nNameOffsetX = 2, m_nNameOffsetY = 20;
    const std::string prefix = entry->GetRefPrefix();
    // A prefix that starts with '-' marks an entry whose parts carry no number.
    if (!prefix.empty() && prefix[0] == '-') {
        m_pszPartNumber.Empty();
    } else {
        const CString first = BuildPartsNumber(prefix.c_str(), partCount);
        CString number = first;
        // Candidates n, n + 81, n + 82, ...  Only two digits vary, so a
        // bounded search sees every candidate there is.
        constexpr int kMaxTries = 1000;
        // With a prefix of one or two characters the digits are cut off again, so each candidate
        // would be the same text.
        const bool roomForDigits = prefix.size() > 2;
        // Numbers of three digits shorten to their first two, so ten in a row repeat one text.
        // From partCount 5 the tries run from 86 to 1085: 86 to 99 first, then 100 to 999, which
        // yield 10 to 99.
        for (int k = 1;
             store && roomForDigits && store->IsPartsNumberUsed(number) && k <= kMaxTries; ++k)
            number = BuildPartsNumber(prefix.c_str(), partCount + 80 + k);
        if (store && store->IsPartsNumberUsed(number))
            number = first; // nothing free: the duplicate is refused later
        m_pszPartNumber = number;
    }
    m_nNumberOffsetX = 2, m_nNumberOffsetY = 10;
    // The size and pin sides above were taken unturned from the entry, so rotation and mirror must
    // be zero to match them.
    m_nBlock = 0;
    m_bMirror = 0;
    m_nRotation = 0;
}
