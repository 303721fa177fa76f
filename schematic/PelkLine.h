// Straight segments between two ends: wires (the only lines that join nets),
// buses and broken (dashed) drawing lines.  The position is the first end.
// Normal form: a horizontal line has x1 <= x2, a vertical one y1 <= y2;
// slanted lines are never reordered.
#pragma once

#include "schematic/PelkObj.h"

class CPelkLine : public CPelkObj {
    DECLARE_DYNAMIC(CPelkLine)

  public:
    CPoint GetRefPoint() const override;
    CRect GetBoundRect() const override;
    bool IsValid() const override { return m_x != m_x2 || m_y != m_y2; }
    int MoveBy(int dx, int dy) override;
    void Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect& clip) override;
    DWORD HitTestRect(const CRect& area) const override;
    void MirrorAboutX(int m) override;
    DWORD IntersectsRect(const CRect& clip, int withTexts) const override;
    DWORD HitTestPoint(CPoint p, BYTE mode) const override;
    int WriteRecord(std::vector<BYTE>& out, const CPoint* origin,
                    StreamContext& ctx) const override;
    int ReadRecord(SchematicLayout::ByteCursor& in, int type, const CPoint* origin,
                   StreamContext& ctx) override;

    // Sets the second end and restores the normal form (flags untouched).
    void SetEndPoint(CPoint p);
    CPoint GetEndPoint() const { return CPoint(m_x2, m_y2); }

    // The record type byte of the line kind.
    virtual int GetRecordType() const = 0;

    LONG m_x2 = 0;
    LONG m_y2 = 0;

  protected:
    // Puts the ends in normal form; with swapFlags the end bits follow them.
    void Normalize(bool swapFlags);
    void CopyLine(const CPelkLine& o);
};

// Area test of the segment a-b against r: 0, 0x40000, 0x50000, 0x60000 or
// 0x70000 (shared by lines and entries).
DWORD SegmentHitTestRect(CPoint a, CPoint b, const CRect& r);

class CPelkWire : public CPelkLine {
    DECLARE_SERIAL(CPelkWire)

  public:
    int GetType() const override { return kPelkTypeWire; }
    int GetRecordType() const override { return SchematicLayout::kRecWire; }
    CPelkObj* Clone() const override;
    // Splits the wire at a point strictly inside it: this wire ends at p and
    // the returned new wire runs from p to the old second end.  Null (the
    // ends at most put in order) when p is not strictly inside or the wire
    // is slanted.
    CPelkWire* SplitAt(CPoint p);
};

class CPelkBus : public CPelkLine {
    DECLARE_SERIAL(CPelkBus)

  public:
    int GetType() const override { return kPelkTypeBus; }
    int GetRecordType() const override { return SchematicLayout::kRecBus; }
    CPelkObj* Clone() const override;
};

class CPelkDash : public CPelkLine {
    DECLARE_SERIAL(CPelkDash)

  public:
    int GetType() const override { return kPelkTypeDash; }
    int GetRecordType() const override { return SchematicLayout::kRecDash; }
    CPelkObj* Clone() const override;
};
