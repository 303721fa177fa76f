// CImageList: small pictures of one size (16 x 16 for list views), each kept
// as a colour surface with a mask of the pixels to leave out.
#pragma once

#include <vector>

#include "fw/core/types.h"
#include "fw/gdi/Surface.h"

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

class CImageList {
  public:
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    void DeleteImageList() {
        m_images.clear();
        m_cx = m_cy = 0;
    }

    // Adds a picture; pixels of maskColour are transparent when the list was
    // created with ILC_MASK.  A picture wider than the image size adds one
    // image per cx columns, as a strip.  Returns the index of the first
    // image, or -1.
    int Add(const fw::Surface& picture, COLORREF maskColour);
    int Add(const fw::Surface& picture) { return Add(picture, CLR_NONE); }
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    CSize GetImageSize() const { return {m_cx, m_cy}; }
    void SetBkColor(COLORREF c) { m_bk = c; }
    COLORREF GetBkColor() const { return m_bk; }

    // Draws image i with its top-left corner at (x, y) onto a colour surface.
    void Draw(fw::Surface& target, int i, int x, int y) const;

    static constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

  private:
    struct Image {
        fw::Surface pixels; // 0x00RRGGBB
        std::vector<bool> transparent;
    };
    int m_cx = 0, m_cy = 0;
    UINT m_flags = 0;
    COLORREF m_bk = CLR_NONE;
    std::vector<Image> m_images;
};
