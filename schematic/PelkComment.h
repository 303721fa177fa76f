// Free comment text.  The position is the left end of the baseline, the text
// lying above it.  Style 0: the built-in fixed 8 x 8 cells; style 1: the
// comment font.  The first draw measures the text's extent; until then the
// bounding rectangle is estimated.  At most 63 bytes reach a file.
#pragma once

#include "schematic/PelkObj.h"

class CPelkComment : public CPelkObj {
    DECLARE_SERIAL(CPelkComment)

  public:
    int GetType() const override { return kPelkTypeComment; }
    int GetEditCaps() const override { return kPelkCanEditAttributes; }
    CPoint GetRefPoint() const override { return CPoint(m_x, m_y - 10); }
    CRect GetBoundRect() const override;
    bool IsValid() const override { return !m_pszText.IsEmpty(); }
    // Draws the text and keeps its measured extent.
    void Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect& clip) override;
    DWORD HitTestRect(const CRect& area) const override;
    void MirrorAboutX(int m) override;
    CPelkObj* Clone() const override;
    // Always visible while the extent is not measured.
    DWORD IntersectsRect(const CRect& clip, int withTexts) const override;
    int WriteRecord(std::vector<BYTE>& out, const CPoint* origin,
                    StreamContext& ctx) const override;
    int ReadRecord(SchematicLayout::ByteCursor& in, int type, const CPoint* origin,
                   StreamContext& ctx) override;

    // Replaces the text; the extent must be measured again.
    void SetText(const char* text) {
        m_pszText = text;
        m_bExtentValid = 0;
    }

    CString m_pszText;
    BOOL m_bExtentValid = 0;
    int m_cxText = 0;
    int m_cyText = 0;
};
