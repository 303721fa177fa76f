// A junction dot; the position is its centre.
#pragma once

#include "schematic/PelkObj.h"

class CPelkJunc : public CPelkObj {
    DECLARE_SERIAL(CPelkJunc)

  public:
    int GetType() const override { return kPelkTypeJunc; }
    CRect GetBoundRect() const override { return CRect(m_x - 2, m_y - 2, m_x + 2, m_y + 2); }
    void Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect& clip) override;
    DWORD HitTestRect(const CRect& area) const override;
    void MirrorAboutX(int m) override { m_x = 2 * m - m_x; }
    CPelkObj* Clone() const override;
    // Priority 127 within 2 units of the centre, above every other object.
    DWORD HitTestPoint(CPoint p, BYTE mode) const override;
    int WriteRecord(std::vector<BYTE>& out, const CPoint* origin,
                    StreamContext& ctx) const override;
    int ReadRecord(SchematicLayout::ByteCursor& in, int type, const CPoint* origin,
                   StreamContext& ctx) override;
};
