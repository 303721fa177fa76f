// CPelkObj: any drawable schematic object (wire, bus, dashed line, junction,
// entry, label, tag, comment, part).  Geometry in sheet units, x to the right,
// y downward; rectangles include their edges.  The document owns the objects
// in its lists; each object writes and reads its own stream record.
#pragma once

#include <functional>
#include <vector>

#include "fw/core/CObject.h"
#include "fw/core/CString.h"
#include "fw/core/types.h"
#include "schematic/SchematicLayout.h"

class CDC;
struct StreamContext;

// Object flags: end marks of an area selection, selection and deletion.
constexpr DWORD kPelkFirstEnd = 0x10000;  // the position lies in the area
constexpr DWORD kPelkSecondEnd = 0x20000; // the second end lies in the area
constexpr DWORD kPelkSelected = 0x40000;
constexpr DWORD kPelkDeleted = 0x80000;  // deleted but kept for undo
constexpr DWORD kPelkBothEnds = 0x70000; // selected, whole object moves

// Type codes of GetType (not the stream's record type bytes).
enum PelkObjType {
    kPelkTypeJunc = 1,
    kPelkTypeEntry = 2,
    kPelkTypeWire = 3,
    kPelkTypeLabel = 4,
    kPelkTypeTag = 5,
    kPelkTypeComment = 6,
    kPelkTypePart = 7,
    kPelkTypeBus = 8,
    kPelkTypeDash = 9,
};

// Edit capability bits of GetEditCaps.
constexpr int kPelkCanEditAttributes = 0x10000;
constexpr int kPelkCanMirror = 0x20000;
constexpr int kPelkCanRotate = 0x40000;

// Hit and visibility result bits.
constexpr DWORD kPelkHitBody = 0x1000000;
constexpr DWORD kPelkHitName = 0x2000000;
constexpr DWORD kPelkHitNumber = 0x4000000;
constexpr DWORD kPelkDrawAll = 0xFF000000;

class CPelkObj : public CObject {
    DECLARE_DYNAMIC(CPelkObj)

  public:
    CPelkObj() = default;

    virtual int GetType() const = 0;
    virtual int GetEditCaps() const { return 0; }
    void SetStyle(int style) { m_nStyle = style; }
    void SetPosition(CPoint p) { m_x = p.x, m_y = p.y; }
    CPoint GetPosition() const { return CPoint(m_x, m_y); }
    // The point used to move, snap and rotate a selection.
    virtual CPoint GetRefPoint() const { return GetPosition(); }
    virtual CRect GetBoundRect() const = 0;
    // False for an object the document purges when an edit ends.
    virtual bool IsValid() const { return true; }
    virtual int MoveBy(int dx, int dy);
    // Draws the object in the colour and raster operation of the draw mode
    // bits (PelkDraw.h) at zoom num / den; clip (sheet units) lets parts
    // skip pins.  The base draws nothing.
    virtual void Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect& clip);
    // Area hit test: 0, 0x40000 (crossing), 0x50000 / 0x60000 (first /
    // second end inside) or 0x70000 (inside).
    virtual DWORD HitTestRect(const CRect& area) const = 0;
    virtual void Rotate() {}
    virtual void Mirror() {}
    // Mirror about the vertical line x = m.
    virtual void MirrorAboutX(int m) { (void)m; }
    // Runs the attribute dialog of the object (the editor installs it with
    // SetPelkAttributeEditor): 1 when the user confirmed, 0 when cancelled or
    // when the object has no attributes.
    virtual int EditAttributes();
    // A new object equal to this one (every member), or null when out of
    // memory.  The caller owns it.
    virtual CPelkObj* Clone() const = 0;
    // 0 when nothing needs drawing in clip, else the element bits to draw.
    // By default the object is its bounding rectangle, drawn whole.
    virtual DWORD IntersectsRect(const CRect& clip, int withTexts) const;
    // Mode bit 1: include a part's texts; bit 2: test the bounding rectangle.
    // 0, or 0x1000000 plus a priority in the low 16 bits.  By default the
    // bounding rectangle is hit, with the priority of the point within it.
    virtual DWORD HitTestPoint(CPoint p, BYTE mode) const;
    virtual int GetPinCount() const { return 0; }
    virtual int GetPinPosition(int i, CPoint& out) const {
        (void)i, (void)out;
        return 0;
    }
    // Appends the object's stream record, coordinates relative to *origin
    // (as stored when origin is null).  0 when the record cannot be written
    // (the reason goes to ctx.problems); a label or comment without text
    // writes nothing and succeeds.
    virtual int WriteRecord(std::vector<BYTE>& out, const CPoint* origin,
                            StreamContext& ctx) const = 0;
    // Reads the rest of a record whose type byte was read.  0, with the
    // reason in ctx.problems, when the type is not the object's own, the
    // data ends early or a field contradicts the record.
    virtual int ReadRecord(SchematicLayout::ByteCursor& in, int type, const CPoint* origin,
                           StreamContext& ctx) = 0;

    int m_nStyle = 0;
    DWORD m_nFlags = 0;
    int m_nUndoLevel = 0;
    LONG m_x = 0;
    LONG m_y = 0;
    int m_nLayer = 0;

  protected:
    // Copies the members of CPelkObj (used by Clone).
    void CopyBase(const CPelkObj& o);
    // Flags byte of a record: the layer in bits 4-7 and class bits.
    BYTE RecordFlags(int classBits) const {
        return static_cast<BYTE>(((m_nLayer & 0x0F) << SchematicLayout::kFlagsLayerShift) |
                                 (classBits & 0x0F));
    }
};

// A new object of class T, or null when memory runs out.
template <class T> T* PelkNew() {
    try {
        return new T;
    } catch (...) {
        return nullptr;
    }
}

// Shared record helpers of the object classes.
namespace PelkRecord {
// Starts a record of len zero bytes with its type and flags bytes and the
// position relative to origin; returns the offset of the record in out.
std::size_t Begin(std::vector<BYTE>& out, int type, int len, BYTE flags, CPoint pos,
                  const CPoint* origin);
// Takes the rest (len - 1 bytes) of a record of the given type; false, with
// a message in ctx.problems, when the data ends early.
bool Take(SchematicLayout::ByteCursor& in, int type, int len, StreamContext& ctx,
          SchematicLayout::ByteView& body);
// Reads a point stored at (record) offset off of body, plus the origin.
CPoint Point(const SchematicLayout::ByteView& body, int off, const CPoint* origin);
// Notes a refusal.
void Refuse(StreamContext& ctx, const char* what);
const char* RecordName(int type);
} // namespace PelkRecord

namespace PelkRecord {
// The 18-byte label and tag record: text cut to 10 bytes (never inside a
// double-byte character).
void WriteText18(std::vector<BYTE>& out, int type, BYTE flags, CPoint pos, const CPoint* origin,
                 const CString& text);
// Reads it; refuses a text length outside 0..10.  flags and the position
// (plus the origin) are returned with the text.
bool ReadText18(SchematicLayout::ByteCursor& in, int type, const CPoint* origin, StreamContext& ctx,
                BYTE& flags, CPoint& pos, CString& text);
} // namespace PelkRecord

// The editor's attribute dialogs: CPelkObj::EditAttributes hands the object
// to this function.  Without one nothing is edited.  The result: 0 not
// edited, 1 edited, kAttributesParamsOnly confirmed without a change of the
// drawing (a part's dialog that only led to its parameters).
constexpr int kAttributesParamsOnly = 2;
using PelkAttributeEditor = std::function<int(CPelkObj& obj)>;
void SetPelkAttributeEditor(PelkAttributeEditor editor);
