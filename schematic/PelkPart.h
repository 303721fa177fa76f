// A placed library part.  The position is the lower right corner of the
// body, which covers (x - cx + 1, y - cy + 1) to (x, y); pins stand 10 units
// out from the body on their side.  cx and cy are the library width and
// height x 10 + 1, exchanged for a quarter turn.  The part's record carries
// its user-set parameters from the document's parameter store.
#pragma once

#include "schematic/PelkObj.h"

class PelkPartEntry;
class PartSlotStore;

// Pin-side bits of CPelkPart::m_nPinSides.
constexpr int kPinLeft = 1;
constexpr int kPinTop = 2;
constexpr int kPinRight = 4;
constexpr int kPinBottom = 8;

class CPelkPart : public CPelkObj {
    DECLARE_SERIAL(CPelkPart)

  public:
    int GetType() const override { return kPelkTypePart; }
    int GetEditCaps() const override {
        return kPelkCanEditAttributes | kPelkCanMirror | kPelkCanRotate;
    }
    // Top-left corner of the bounding rectangle.
    CPoint GetRefPoint() const override { return GetBoundRect().TopLeft(); }
    // The body widened by 10 on each side that carries pins.
    CRect GetBoundRect() const override;
    bool IsValid() const override { return m_pLibEntry != nullptr; }
    void Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect& clip) override;
    DWORD HitTestRect(const CRect& area) const override;
    // A quarter turn about the position; text offsets reset.
    void Rotate() override;
    void Mirror() override;
    void MirrorAboutX(int m) override;
    CPelkObj* Clone() const override;
    DWORD IntersectsRect(const CRect& clip, int withTexts) const override;
    DWORD HitTestPoint(CPoint p, BYTE mode) const override;
    int GetPinCount() const override;
    int GetPinPosition(int i, CPoint& out) const override;
    int WriteRecord(std::vector<BYTE>& out, const CPoint* origin,
                    StreamContext& ctx) const override;
    int ReadRecord(SchematicLayout::ByteCursor& in, int type, const CPoint* origin,
                   StreamContext& ctx) override;

    // The body rectangle (without pin margins).
    CRect GetBodyRect() const { return CRect(m_x - m_cx + 1, m_y - m_cy + 1, m_x, m_y); }
    // Connection point (the pin's outer end) and displayed side (0 left,
    // 1 top, 2 right, 3 bottom) of a pin with the given library type word.
    int GetPinPoint(DWORD pinType, CPoint& out, int& side) const;
    // The frame (unless the part has a symbol and part frames are off) and
    // the symbol bitmap.
    void DrawBody(CDC* pDC, int mode, int zoomNum, int zoomDen);
    // One pin: its line or clock / negation mark, and at 1:1 its name and a
    // shown ("+") number.  Nothing when its extent misses clip (if given).
    void DrawPin(CDC* pDC, int mode, DWORD pinType, const char* name, const char* number,
                 int zoomNum, int zoomDen, const CRect* clip);
    // The extent used by Copy as a bitmap: body widened by 40 on each side
    // with pins, with the name and number texts.
    void GetFullRect(CRect& out) const;
    void MoveNameText(CSize offset) { m_nNameOffsetX += offset.cx, m_nNameOffsetY += offset.cy; }
    void MoveNumberText(CSize offset) {
        m_nNumberOffsetX += offset.cx, m_nNumberOffsetY += offset.cy;
    }
    void SetLibraryEntry(const PelkPartEntry* entry) {
        if (entry) m_pLibEntry = entry;
    }
    // Fills a newly placed part from its library entry (null: nothing
    // changes).  The parts number is built from the entry's reference prefix
    // and partCount (the document's part count of the last load), skipping
    // numbers that store (may be null) reports in use; the search is
    // bounded: when no candidate is free the first one is given and the
    // attribute dialog or the analysis reports the duplicate.
    void SetFromLibraryEntry(const PelkPartEntry* entry, int partCount = 0,
                             const PartSlotStore* store = nullptr);

    int m_cx = 0;
    int m_cy = 0;
    int m_nPinSides = 0;
    const PelkPartEntry* m_pLibEntry = nullptr; // not owned
    CString m_pszPartName;
    int m_nNameOffsetX = 0;
    int m_nNameOffsetY = 0;
    CString m_pszPartNumber;
    int m_nNumberOffsetX = 0;
    int m_nNumberOffsetY = 0;
    int m_nBlock = 0;
    BOOL m_bMirror = 0;
    int m_nRotation = 0;

  private:
    void ResetTextOffsets();
    CRect NameRect(int topInset, int bottomInset) const;
    CRect NumberRect(int topInset, int bottomInset) const;
};

// The parts-number candidate for a reference prefix and a number n: the
// decimal digits of n (its first two at most) written over the prefix from
// the third character on, cut to the prefix's length.
CString BuildPartsNumber(const char* prefix, int n);
// Pin-side bits turned by rotation quarter turns (bits move up, bit 3
// wrapping to bit 0), left and right exchanged when mirrored.
int TurnPinSides(int sides, int rotation, bool mirror);
