// The pictures drawn by code: sizes the windows rely on, and that each one
// actually shows something.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "fw/dlg/Buttons.h"
#include "fw/gdi/CDC.h"
#include "fw/gdi/GdiObjects.h"
#include "fw/wnd/Cursor.h"
#include "fw/wnd/Frame.h"
#include "res/Resources.h"

namespace {

// Registers the resources before each test, because the tests reach them through framework calls
// such as LoadToolBar, LoadCursor and PaintIcon as well as through the Program functions. SetUp
// runs once per test, so registering again in the same process has to do no harm.
class ResPicture : public ::testing::Test {
  protected:
    void SetUp() override { RegisterProgramResources(); }
};

// Pixels of a rectangle of the surface, row by row.
std::vector<std::uint32_t> Cell(const fw::Surface& s, int x0, int y0, int w, int h) {
    // Nothing clips here, so the rectangle has to lie inside the surface. The fixed order lets two
    // cells be compared with ==.
    std::vector<std::uint32_t> v;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            v.push_back(s.Get(x, y));
    return v;
}

size_t CountOf(const fw::Surface& s, std::uint32_t value) {
    // Compares raw pixel values: 0 or 1 on a monochrome surface, a colour value on a colour one.
    size_t n = 0;
    for (std::uint32_t p : s.Pixels())
        n += p == value;
    return n;
}

TEST_F(ResPicture, ToolBarHasOneDistinctGlyphPerButton) {
    // Zeros are separators: 15 entries with 4 zeros leave 11 buttons, which is the number of
    // 16-pixel cells in the strip.
    const UINT expected[] = {32853, 32851, 32866, 0,     32787, 32789, 0,    32786,
                             32772, 32775, 0,     32785, 0,     32808, 32841};
    auto ids = ProgramToolBarButtons();
    ASSERT_EQ(std::vector<UINT>(ids.begin(), ids.end()),
              std::vector<UINT>(std::begin(expected), std::end(expected)));

    auto strip = ProgramToolBarBitmap();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->Width(), 11 * 16);
    EXPECT_EQ(strip->Height(), 15);
    const std::vector<std::uint32_t> blank(16 * 15, 0xC0C0C0);
    // Equal cells collapse in the set, so a size below 11 means that at least two glyphs match
    // pixel for pixel.
    std::set<std::vector<std::uint32_t>> glyphs;
    for (int i = 0; i < 11; ++i) {
        auto cell = Cell(*strip, i * 16, 0, 16, 15);
        EXPECT_NE(cell, blank) << "glyph " << i << " is empty";
        glyphs.insert(cell);
    }
    EXPECT_EQ(glyphs.size(), 11u) << "two buttons look the same";
}

TEST_F(ResPicture, ToolBarLoadsFromTheFramework) {
    CToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(128));
    // The count includes separators, so the last button has index 14, and index 3 is a separator
    // with id 0.
    EXPECT_EQ(bar.GetCount(), 15);
    EXPECT_EQ(bar.CommandToIndex(32841), 14);
    EXPECT_EQ(bar.GetItemID(3), 0u);
}

TEST_F(ResPicture, LogoIsA209By51MonochromeDrawing) {
    auto logo = ProgramBitmap(IDB_MDI_LOGO);
    ASSERT_TRUE(logo);
    EXPECT_TRUE(logo->IsMono());
    EXPECT_EQ(logo->Width(), 209);
    EXPECT_EQ(logo->Height(), 51);
    EXPECT_GT(CountOf(*logo, 0), 500u);
    // The edges stay white, so the raster operation paints no frame.
    for (int x = 0; x < 209; ++x)
        EXPECT_EQ(logo->Get(x, 0) + logo->Get(x, 50), 2u) << x;
    // A monochrome pixel is 0 or 1, so a sum of 2 is reached only when both opposite edge pixels
    // are white.
    for (int y = 0; y < 51; ++y)
        EXPECT_EQ(logo->Get(0, y) + logo->Get(208, y), 2u) << y;
}

TEST_F(ResPicture, SplashIsA400By250ColourPicture) {
    auto splash = ProgramBitmap(IDB_SPLASH);
    ASSERT_TRUE(splash);
    EXPECT_FALSE(splash->IsMono());
    EXPECT_EQ(splash->Width(), 400);
    EXPECT_EQ(splash->Height(), 250);
    std::set<std::uint32_t> colours(splash->Pixels().begin(), splash->Pixels().end());
    EXPECT_GT(colours.size(), 8u);
    EXPECT_EQ(ProgramBitmap(200), nullptr);
}

TEST_F(ResPicture, LoadedBitmapIsACopyOfTheResource) {
    CBitmap bitmap;
    ASSERT_TRUE(LoadProgramBitmap(bitmap, IDB_MDI_LOGO));
    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(209, 51));
    // Blackens the loaded bitmap. Had it shared its surface with the resource, the next count of
    // white pixels would be 0.
    bitmap.GetSurface()->Fill(0);
    EXPECT_GT(CountOf(*ProgramBitmap(IDB_MDI_LOGO), 1), 0u);
    CBitmap none;
    EXPECT_FALSE(LoadProgramBitmap(none, 999));
}

TEST_F(ResPicture, IconsAre32By32WithAMask) {
    for (UINT id : {128u, 129u, 173u}) {
        const ProgramIconImage* icon = ProgramIcon(id);
        ASSERT_NE(icon, nullptr) << id;
        EXPECT_EQ(icon->colour.Width(), 32);
        EXPECT_EQ(icon->colour.Height(), 32);
        EXPECT_EQ(icon->mask.Width(), 32);
        EXPECT_TRUE(icon->mask.IsMono());
        // 32 x 32 is 1024 pixels, so more than half of the icon has to be opaque.
        EXPECT_GT(CountOf(icon->mask, 1), 600u) << id;
    }
    EXPECT_NE(ProgramIcon(128)->colour.Pixels(), ProgramIcon(173)->colour.Pixels());
    EXPECT_EQ(ProgramIcon(130), nullptr);
}

// Dialogs paint icons by handle; the handle holds the resource id.
TEST_F(ResPicture, IconPainterDrawsTheIconOfTheHandleInsideItsMask) {
    // The background is a colour to recognise: an icon drawn at (4, 4) covers 4 to 35 both ways,
    // so a border of 4 pixels must keep 0x123456.
    fw::Surface screen(40, 40, fw::Surface::Format::Color32, 0x123456);
    CDC dc;
    dc.Attach(&screen);
    fw::PaintIcon(dc, 4, 4, reinterpret_cast<HICON>(static_cast<UINT_PTR>(173)));
    const ProgramIconImage* icon = ProgramIcon(173);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(screen.Get(4 + x, 4 + y),
                      icon->mask.Get(x, y) ? icon->colour.Get(x, y) : 0x123456u)
                << x << "," << y;
    EXPECT_EQ(screen.Get(39, 39), 0x123456u);
    // A handle that names no icon of ours draws nothing.
    fw::Surface other(40, 40, fw::Surface::Format::Color32, 0x123456);
    dc.Attach(&other);
    fw::PaintIcon(dc, 0, 0, reinterpret_cast<HICON>(static_cast<UINT_PTR>(32515)));
    EXPECT_EQ(CountOf(other, 0x123456), 40u * 40u);
    // other is declared after dc and destroyed before it, so dc lets go of the surface first.
    dc.Detach();
}

struct CursorCase {
    UINT id;
    int hotX, hotY;
};

TEST_F(ResPicture, CursorsRegisterWithHotSpotsOnTheirShape) {
    for (CursorCase c : {CursorCase{134, 0, 0}, {135, 0, 0}, {160, 0, 0}, {162, 8, 8}}) {
        ASSERT_NE(LoadCursor(nullptr, c.id), nullptr) << c.id;
        const fw::CursorImage* image = fw::FindCursorImage(c.id);
        ASSERT_NE(image, nullptr) << c.id;
        EXPECT_EQ(image->width, 32);
        EXPECT_EQ(image->height, 32);
        // The checks below index the pixels directly, at 8 * 32 + 8 = 264 and through the whole
        // arrow, so a wrong size stops the test here.
        ASSERT_EQ(image->pixels.size(), 32u * 32u);
        EXPECT_EQ(image->hotX, c.hotX) << c.id;
        EXPECT_EQ(image->hotY, c.hotY) << c.id;
        // Monochrome: every pixel is transparent, black or white.
        for (std::uint32_t p : image->pixels)
            ASSERT_TRUE(p == 0 || p == 0xFF000000 || p == 0xFFFFFFFF) << c.id;
    }
    // The arrow's tip is its hot spot; the hand's hot spot lies on the palm.
    EXPECT_EQ(fw::FindCursorImage(134)->pixels[0], 0xFF000000);
    EXPECT_EQ(fw::FindCursorImage(162)->pixels[8 * 32 + 8], 0xFFFFFFFF);
    // The MOVE arrow is the arrow with the tag added.
    const auto& arrow = fw::FindCursorImage(134)->pixels;
    const auto& move = fw::FindCursorImage(135)->pixels;
    for (size_t i = 0; i < arrow.size(); ++i) {
        // Transparent arrow pixels are 0 and are skipped: there the tag may add pixels, but it may
        // not change one the arrow draws.
        if (arrow[i]) {
            ASSERT_EQ(move[i], arrow[i]) << i;
        }
    }
    EXPECT_NE(arrow, move);
    EXPECT_EQ(LoadCursor(nullptr, 136), nullptr);
}

} // namespace
