// The sizes and colours of what the window layer draws itself: window
// frames, captions, scroll bars, menus and the control bars.  One place, so
// that what is drawn and what a press is tested against agree.  Internal to
// fw/wnd.
#pragma once

#include "fw/core/types.h"

namespace fw::look {

constexpr int kBorder = 1;     // WS_BORDER and WS_DLGFRAME
constexpr int kThickFrame = 3; // WS_THICKFRAME
constexpr int kCaption = 18;
constexpr int kScrollBar = 16; // width of a vertical bar, height of a horizontal one

constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128); // also greyed text and an inactive caption
constexpr COLORREF kDark = RGB(64, 64, 64);
constexpr COLORREF kHighlight = RGB(10, 36, 106); // selected menu items, the active caption

} // namespace fw::look
