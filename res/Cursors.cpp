// Cursors 134 (arrow), 135 (arrow with the MOVE tag), 160 (the MOVE tag
// alone) and 162 (open hand for panning): 32 x 32 monochrome pictures,
// 'X' black, '.' white, blank transparent.
#include <string_view>

#include "res/Resources.h"

namespace {

constexpr int kSize = 32;
constexpr std::uint32_t kInk = 0xFF000000, kPaper = 0xFFFFFFFF;

// clang-format off
constexpr std::string_view kArrow[] = {
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.....XXXXX",
    "X..X..X",
    "X.X X..X",
    "XX  X..X",
    "X    X..X",
    "     X..X",
    "      XX",
};

// The tag: a white box with a black edge and the word MOVE.
constexpr std::string_view kTag[] = {
    "XXXXXXXXXXXXXXXXXXXXX",
    "X...................X",
    "X.X...X.XXX.X.X.XXX.X",
    "X.XX.XX.X.X.X.X.X...X",
    "X.X.X.X.X.X.X.X.XX..X",
    "X.X...X.X.X.X.X.X...X",
    "X.X...X.XXX..X..XXX.X",
    "X...................X",
    "XXXXXXXXXXXXXXXXXXXXX",
};

constexpr std::string_view kHand[] = {
    "       XX",
    "   XX X..XXX",
    "  X..XX..X..X",
    "  X..XX..X..X X",
    "   X..X..X..XX.X",
    "   X..X..X..X..X",
    " XX X.......X..X",
    "X..XX..........X",
    "X...X.........X",
    " X............X",
    "  X...........X",
    "  X..........X",
    "   X.........X",
    "    X.......X",
    "     X......X",
    "     X......X",
};
// clang-format on

template <size_t N>
void Paint(fw::CursorImage& image, const std::string_view (&rows)[N], int ox, int oy) {
    for (size_t r = 0; r < N; ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            int x = ox + static_cast<int>(c), y = oy + static_cast<int>(r);
            if (x >= kSize || y >= kSize || rows[r][c] == ' ') continue;
            image.pixels[static_cast<size_t>(y * kSize + x)] = rows[r][c] == 'X' ? kInk : kPaper;
        }
}

} // namespace

fw::CursorImage ProgramCursor(UINT id) {
    fw::CursorImage image;
    image.width = image.height = kSize;
    image.pixels.assign(static_cast<size_t>(kSize * kSize), 0);
    switch (id) {
    case IDC_PELK_ARROW:
        Paint(image, kArrow, 0, 0);
        break;
    case IDC_MOVE_ARROW:
        Paint(image, kArrow, 0, 0);
        Paint(image, kTag, 9, 16);
        break;
    case IDC_MOVE_TAG:
        // The cross hair marks the point; the tag sits below and right of it.
        Paint(image, kTag, 2, 2);
        break;
    case IDC_PAN_HAND:
        Paint(image, kHand, 0, 0);
        image.hotX = 8;
        image.hotY = 8;
        break;
    default:
        return {};
    }
    return image;
}
