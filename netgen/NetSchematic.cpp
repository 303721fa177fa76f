/*
 * Loads a schematic file into lists of junctions, wires, labels, tags and parts, and works out
 * where tags and parts connect. Read fetches the file and ReadImage walks its records in order,
 * adding a sheet offset to the y coordinates and resolving each part through the loaded libraries.
 * Parts keep pointers to library entries, so the libraries must stay loaded while the schematic is
 * in use. Power symbols go to a list of their own, chosen by the caller's predicate. A failed read
 * can leave the objects read so far in the lists.
 */
#include "netgen/NetSchematic.h"

#include <cstring>

#include <unistd.h>

#include "library/LibraryFile.h"
#include "library/PartLibraries.h"
#include "schematic/SchematicLayout.h"

using namespace SchematicLayout;

// The default for objects without connection points: false for every index.
bool CNetObj::GetConnectionPoint(int, CPoint&) const {
    return false;
}

// Shortens this wire to end at p and returns the piece from p to the old end, so both share p. The
// caller owns the new piece and must add it to a list itself. p is not checked to lie on the wire.
std::unique_ptr<CNetWire> CNetWire::SplitAt(CPoint p) {
    auto rest = std::make_unique<CNetWire>();
    rest->m_pt = p;
    rest->m_pt2 = m_pt2;
    m_pt2 = p;
    return rest;
}

// Width in pixels of a tag with n characters. Up to 12 the table decides; beyond it, 8 pixels per
// character are rounded up to a multiple of 10 and 20 is added: 13 gives 104, then 110, then 130.
int CNetTag::TagWidth(int n) {
    static const int kWidths[13] = {20, 20, 30, 40, 50, 60, 70, 80, 80, 90, 100, 110, 120};
    if (n < 0) return 0;
    if (n <= 12) return kWidths[n];
    return ((8 * n + 9) / 10) * 10 + 20;
}

// A tag connects at both ends, at m_pt and one tag width to its right: with 5 characters the
// second point is 60 pixels along.
bool CNetTag::GetConnectionPoint(int i, CPoint& out) const {
    if (i == 0)
        out = m_pt;
    else if (i == 1)
        out = CPoint(m_pt.x + TagWidth(static_cast<int>(m_text.size())), m_pt.y);
    else
        return false;
    return true;
}

int CNetPart::GetConnectionCount() const {
    return m_entry ? m_entry->GetPinCount() : 0;
}

bool CNetPart::GetConnectionPoint(int i, CPoint& out) const {
    // A part without an entry counts zero pins, so this test also keeps m_entry from being used
    // when null.
    if (i < 0 || i >= GetConnectionCount()) return false;
    out = PinPoint(m_entry->GetPinType(i));
    return true;
}

// Finds the outer end of a pin, 10 pixels outside the body. m_pt is the body's lower right pixel,
// and m_cx and m_cy are its size after turning. Example: a body of 61 x 41 pixels, unturned, with
// a left pin at offset 2: d is 0, dx = -41 - 20 - 9 = -70 and dy = 20 - 41 + 1 = -20.
CPoint CNetPart::PinPoint(DWORD type) const {
    const int s = PinSide(type), o = PinOffset(type), r = m_rotation & 3;
    const bool m = m_mirrored;
    // d is the side the pin ends up on: 0 left, 1 top, 2 right, 3 bottom. Each quarter turn moves
    // it one step clockwise. Mirroring then exchanges left and right and leaves top and bottom
    // alone.
    int d = (s + r) % 4;
    if (m && (d == 0 || d == 2)) d = 2 - d;
    int dx, dy;
    if (d == 1 || d == 3) {
        // Turning can reverse the direction in which offsets run along a side, and mirroring
        // reverses it again on the top and bottom. The left pin at offset 2, turned once, lies on
        // top and counts from the right: dx = -20.
        bool fromLeft = (!m && (r == 0 || r == 3)) || (m && (r == 1 || r == 2));
        dx = fromLeft ? 10 * o - m_cx + 1 : -10 * o;
        dy = d == 1 ? -m_cy - 9 : 10;
    } else {
        dy = (r == 0 || r == 1) ? 10 * o - m_cy + 1 : -10 * o;
        dx = d == 0 ? -m_cx - 9 : 10;
    }
    return CPoint(m_pt.x + dx, m_pt.y + dy);
}

void CNetSchematic::Clear() {
    m_junctions.clear();
    m_wires.clear();
    m_labels.clear();
    m_tags.clear();
    m_powerParts.clear();
    m_parts.clear();
    m_missing.clear();
}

int CNetSchematic::Read(const char* path, bool (*isPowerName)(const std::string&)) {
    Clear();
    // Tested separately so that an unreadable path is reported as such; a failure of the load
    // below counts as a bad file.
    if (!path || access(path, R_OK) != 0) return kNetReadCannotOpen;
    std::vector<BYTE> data;
    if (!ReadLibraryFile(path, kMaxSchematicFileSize, data)) return kNetReadBadFile;
    return ReadImage(data.data(), data.size(), isPowerName);
}

namespace {

// A text of n stored characters (the signed length byte cut to max, a
// negative one taken as 0), ending early at a NUL.
std::string CountedText(const ByteView& body, size_t lengthAt, size_t textAt, int max) {
    // The length must stay signed: a byte of 0xFF is -1 and gives an empty text, where an unsigned
    // one would be cut to max instead.
    std::int8_t len = 0;
    body.I8(lengthAt, len);
    int n = len < 0 ? 0 : (len > max ? max : len);
    std::string s;
    body.Bytes(textAt, static_cast<size_t>(n), s);
    size_t nul = s.find('\0');
    if (nul != std::string::npos) s.resize(nul);
    return s;
}

// Offsets are given from the start of the record, but body begins after the type byte; BodyOffset
// converts between the two.
int Coord(const ByteView& body, size_t recordOffset) {
    std::int16_t v = 0;
    body.I16(BodyOffset(static_cast<int>(recordOffset)), v);
    return v;
}

} // namespace

int CNetSchematic::ReadImage(const BYTE* data, size_t size,
                             bool (*isPowerName)(const std::string&)) {
    Clear();
    ByteCursor in(ByteView(data, size));
    std::uint8_t type = 0;
    ByteView body;
    // The first header is taken here, outside the loop, so the first sheet keeps origin 0 and only
    // further headers move it.
    if (!in.TakeU8(type) || !in.Take(kHeaderLength - 1, body) || type != kRecHeader)
        return kNetReadBadFile;
    {
        std::string magic;
        body.ZString(BodyOffset(kHdrMagic), kHeaderLength - kHdrMagic, magic);
        if (magic != std::string(kMagic) + "\x1A") return kNetReadBadFile;
    }
    int originY = 0, headers = 0;
    // Reads from whichever record body holds at the moment, so it is valid only after that record
    // was taken. A stored y of 120 becomes 5120 on the second sheet and 10120 on the third.
    auto point = [&](int recX, int recY) {
        return CPoint(Coord(body, static_cast<size_t>(recX)),
                      Coord(body, static_cast<size_t>(recY)) + originY);
    };
    auto flags = [&]() {
        std::uint8_t f = 0;
        body.U8(BodyOffset(kObjFlags), f);
        return static_cast<int>(f);
    };
    // Running out of bytes between records is the normal end. An end record or an unknown type
    // fails the read, as does a record cut short.
    while (in.TakeU8(type)) {
        int length = RecordLength(type);
        if (length < 0 || type == kRecEnd) return kNetReadBadFile;
        if (!in.Take(static_cast<size_t>(length - 1), body)) return kNetReadBadFile;
        switch (type) {
        case kRecJunction: {
            auto j = std::make_unique<CNetJunc>();
            j->m_pt = point(kObjX, kObjY);
            j->m_layer = flags() >> kFlagsLayerShift;
            m_junctions.push_back(std::move(j));
            break;
        }
        case kRecEntry:
        case kRecBus:
        case kRecDash:
            break; // read to keep the position, then dropped
        case kRecWire: {
            auto w = std::make_unique<CNetWire>();
            CPoint a = point(kObjX, kObjY), b = point(kLineX2, kLineY2);
            // Horizontal wires are stored left to right and vertical ones top to bottom:
            // (50,10)-(20,10) becomes (20,10)-(50,10). Slanting wires keep their order.
            if ((a.y == b.y && a.x > b.x) || (a.x == b.x && a.y > b.y)) std::swap(a, b);
            w->m_pt = a;
            w->m_pt2 = b;
            w->m_layer = flags() >> kFlagsLayerShift;
            m_wires.push_back(std::move(w));
            break;
        }
        case kRecLabel:
        case kRecTag: {
            std::string text =
                CountedText(body, BodyOffset(kTextLengthByte), BodyOffset(kTextBytes), kTextMax);
            if (type == kRecLabel) {
                auto l = std::make_unique<CNetLabel>();
                l->m_pt = point(kObjX, kObjY);
                l->m_vertical = (flags() & kLabelVerticalBit) != 0;
                l->m_layer = flags() >> kFlagsLayerShift;
                l->m_text = text;
                m_labels.push_back(std::move(l));
            } else {
                auto t = std::make_unique<CNetTag>();
                t->m_pt = point(kObjX, kObjY);
                t->m_shape = flags() & kTagShapeMask;
                t->m_layer = flags() >> kFlagsLayerShift;
                t->m_text = text;
                m_tags.push_back(std::move(t));
            }
            break;
        }
        case kRecPart: {
            std::string libName;
            body.ZString(BodyOffset(kPartLibName), kPartLibNameField, libName);
            // The first part that no library has ends the read; its name is kept for the caller's
            // message.
            const CPartIndex* entry = FindPart(libName.c_str());
            if (!entry) {
                m_missing = libName;
                return kNetReadMissingPart;
            }
            auto p = std::make_unique<CNetPart>();
            p->m_pt = point(kPartX, kPartY);
            std::uint8_t orient = 0, block = 0;
            body.U8(BodyOffset(kPartOrient), orient);
            body.U8(BodyOffset(kPartBlock), block);
            p->m_rotation = orient & kPartRotationMask;
            p->m_mirrored = (orient & kPartMirrorBit) != 0;
            p->m_block = block;
            p->m_name =
                CountedText(body, BodyOffset(kPartNameLength), BodyOffset(kPartName), kPartNameMax);
            p->m_number = CountedText(body, BodyOffset(kPartNumberLength), BodyOffset(kPartNumber),
                                      kPartNumberMax);
            p->m_layer = flags() >> kFlagsLayerShift;
            // The entry belongs to the library set. Its name, not the text stored in the record,
            // decides below whether the part is a power symbol.
            p->m_entry = entry;
            CSize size = entry->GetSize();
            // Sizes are in units of 10 pixels plus a closing pixel: 6 x 4 units give 61 x 41. An
            // odd number of quarter turns swaps them to 41 x 61, the turned size that PinPoint
            // relies on.
            p->m_cx = static_cast<int>(size.cx) * 10 + 1;
            p->m_cy = static_cast<int>(size.cy) * 10 + 1;
            if (p->m_rotation == 1 || p->m_rotation == 3) std::swap(p->m_cx, p->m_cy);
            (isPowerName && isPowerName(entry->Name()) ? m_powerParts : m_parts)
                .push_back(std::move(p));
            break;
        }
        case kRecHeader:
            // Each further header starts a sheet 5000 lower; a file with more
            // of them than any schematic has is no schematic (and would take
            // the coordinates past what they can hold).
            if (++headers > kMaxHeaderRecords) return kNetReadBadFile;
            originY += 5000;
            break;
        case kRecComment: {
            std::int16_t total = 0;
            std::uint8_t textLength = 0;
            body.I16(BodyOffset(kCommentTotalLength), total);
            body.U8(BodyOffset(kCommentTextLength), textLength);
            int rest = total - kCommentFixedLength;
            // textLength is never negative, so this also rejects a total below the fixed length,
            // whose negative rest would turn into a huge size_t in Take.
            if (rest < textLength) return kNetReadBadFile;
            ByteView text;
            // The text itself is not used, but it must be taken for the next record to start at
            // the right byte.
            if (!in.Take(static_cast<size_t>(rest), text)) return kNetReadBadFile;
            break;
        }
        default:
            return kNetReadBadFile;
        }
    }
    return kNetReadOk;
}
