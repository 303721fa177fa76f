// A bus or wire entry: a 10 x 10 diagonal stub whose lower end is the
// position.  The style is the direction: 0 and 2 rise to the upper right,
// 1 and 3 to the upper left; 0 and 1 are bus entries, 2 and 3 wire entries.
#pragma once

#include "schematic/PelkObj.h"

class CPelkEntry : public CPelkObj {
    DECLARE_SERIAL(CPelkEntry)

  public:
    int GetType() const override { return kPelkTypeEntry; }
    int GetEditCaps() const override { return kPelkCanMirror | kPelkCanRotate; }
    CPoint GetRefPoint() const override;
    CRect GetBoundRect() const override;
    void Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect& clip) override;
    DWORD HitTestRect(const CRect& area) const override;
    // Flips the stub within its 10 x 10 square.
    void Rotate() override;
    void Mirror() override { Rotate(); }
    void MirrorAboutX(int m) override;
    CPelkObj* Clone() const override;
    DWORD HitTestPoint(CPoint p, BYTE mode) const override;
    int WriteRecord(std::vector<BYTE>& out, const CPoint* origin,
                    StreamContext& ctx) const override;
    int ReadRecord(SchematicLayout::ByteCursor& in, int type, const CPoint* origin,
                   StreamContext& ctx) override;

    // The stub's upper end.
    CPoint GetUpperEnd() const;

  private:
    bool RisesRight() const { return m_nStyle == 0 || m_nStyle == 2; }
};
