// A net label.  Style 0: horizontal text whose left end sits at the
// position, its bottom 2 units above it; style 1: vertical text whose top
// sits at the position, its right side 2 units left of it.  At most 10 bytes
// of text reach a file.
#pragma once

#include "schematic/PelkObj.h"

class CPelkLabel : public CPelkObj {
    DECLARE_SERIAL(CPelkLabel)

  public:
    int GetType() const override { return kPelkTypeLabel; }
    int GetEditCaps() const override { return kPelkCanEditAttributes | kPelkCanRotate; }
    CPoint GetRefPoint() const override;
    CRect GetBoundRect() const override;
    bool IsValid() const override { return !m_pszText.IsEmpty(); }
    void Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect& clip) override;
    DWORD HitTestRect(const CRect& area) const override;
    // Horizontal and vertical exchanged; the position stays.
    void Rotate() override;
    void MirrorAboutX(int m) override;
    CPelkObj* Clone() const override;
    int WriteRecord(std::vector<BYTE>& out, const CPoint* origin,
                    StreamContext& ctx) const override;
    int ReadRecord(SchematicLayout::ByteCursor& in, int type, const CPoint* origin,
                   StreamContext& ctx) override;

    void SetText(const char* text) { m_pszText = text; }

    CString m_pszText;
};
