/*
 * Keeps pictures of one size and draws them with some pixels left out. Create fixes the size and
 * must come before Add, which cuts a picture into cells and works out each cell's transparency
 * once. Draw then needs only the stored mask and the current background colour.
 */
#include "fw/dlg/ImageList.h"

namespace {

// Surfaces hold 0x00RRGGBB; COLORREF is 0x00BBGGRR.
std::uint32_t ToPixel(COLORREF c) {
    // Red and blue change places: COLORREF 0x00112233 becomes 0x00332211.
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           static_cast<std::uint32_t>(GetBValue(c));
}

} // namespace

// Creating again drops the images held; a refused size leaves the list as it was.
BOOL CImageList::Create(int cx, int cy, UINT flags, int /*initial*/, int /*grow*/) {
    if (cx <= 0 || cy <= 0 || cx > 256 || cy > 256) return FALSE;
    m_cx = cx;
    m_cy = cy;
    m_flags = flags;
    m_images.clear();
    return TRUE;
}

int CImageList::Add(const fw::Surface& picture, COLORREF maskColour) {
    if (m_cx <= 0 || picture.Width() < m_cx || picture.Height() < m_cy) return -1;
    int first = GetImageCount();
    bool masked = (m_flags & ILC_MASK) && maskColour != CLR_NONE;
    std::uint32_t key = ToPixel(maskColour);
    // Whole cells only: a strip 40 wide with 16-pixel images yields two, and the last 8 columns
    // are dropped.
    for (int x0 = 0; x0 + m_cx <= picture.Width(); x0 += m_cx) {
        Image img{fw::Surface(m_cx, m_cy),
                  std::vector<bool>(static_cast<size_t>(m_cx * m_cy), false)};
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x) {
                std::uint32_t v = picture.Get(x0 + x, y);
                if (picture.IsMono()) v = v ? 0xFFFFFF : 0;
                img.pixels.Set(x, y, v);
                img.transparent[static_cast<size_t>(y * m_cx + x)] = masked && v == key;
            }
        m_images.push_back(std::move(img));
    }
    return first;
}

void CImageList::Draw(fw::Surface& target, int i, int x, int y) const {
    if (i < 0 || i >= GetImageCount() || target.IsMono()) return;
    const Image& img = m_images[static_cast<size_t>(i)];
    for (int yy = 0; yy < m_cy; ++yy)
        for (int xx = 0; xx < m_cx; ++xx) {
            if (!target.Contains(x + xx, y + yy)) continue;
            if (img.transparent[static_cast<size_t>(yy * m_cx + xx)]) {
                // Without a background colour the target's own pixel stays.
                if (m_bk != CLR_NONE) target.Set(x + xx, y + yy, ToPixel(m_bk));
                continue;
            }
            target.Set(x + xx, y + yy, img.pixels.Get(xx, yy));
        }
}
