// A tag: framed text with a connection point at each end of the frame's
// centre line.  The position is the left end; the frame is GetFrameWidth
// units wide and 10 high.  Style = frame shape: 0 rectangle, 1 pointed at
// the left end, 2 at the right end, 3 at both.  At most 10 bytes of text
// reach a file; an empty tag stays.
#pragma once

#include "schematic/PelkObj.h"

class CPelkTag : public CPelkObj {
    DECLARE_SERIAL(CPelkTag)

  public:
    int GetType() const override { return kPelkTypeTag; }
    int GetEditCaps() const override {
        return kPelkCanEditAttributes | kPelkCanMirror | kPelkCanRotate;
    }
    CRect GetBoundRect() const override;
    void Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect& clip) override;
    DWORD HitTestRect(const CRect& area) const override;
    // Frame shapes 1 and 2 exchanged.
    void Rotate() override;
    void Mirror() override { Rotate(); }
    void MirrorAboutX(int m) override;
    CPelkObj* Clone() const override;
    int GetPinCount() const override { return 2; }
    int GetPinPosition(int i, CPoint& out) const override;
    int WriteRecord(std::vector<BYTE>& out, const CPoint* origin,
                    StreamContext& ctx) const override;
    int ReadRecord(SchematicLayout::ByteCursor& in, int type, const CPoint* origin,
                   StreamContext& ctx) override;

    void SetText(const char* text) { m_pszText = text; }
    // Frame width for a text of len bytes.
    static int GetFrameWidth(int len);

    CString m_pszText;

  private:
    int FrameWidth() const { return GetFrameWidth(m_pszText.GetLength()); }
};
