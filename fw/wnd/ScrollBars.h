// The scroll bars fw draws in a window's frame (WS_VSCROLL, WS_HSCROLL), as
// list boxes, the open list of a combo box and scrolling views have them.
//
// A bar is two arrow buttons and the track between them with a raised thumb
// whose length is in proportion to the page (nPage of the range); a bar
// whose range does not scroll (shown by SIF_DISABLENOSCROLL) draws greyed
// arrows and no thumb.  The window gets WM_VSCROLL / WM_HSCROLL (lParam 0):
//   - a press on an arrow: SB_LINEUP / SB_LINEDOWN, repeated while the
//     button is held over it (after 400 ms, then every 50 ms);
//   - a press on the track: SB_PAGEUP / SB_PAGEDOWN towards the pointer,
//     repeated the same way until the thumb reaches the pointer;
//   - a drag of the thumb: SB_THUMBTRACK with the position under the
//     pointer (nTrackPos too) while it moves, SB_THUMBPOSITION at the
//     release;
// and SB_ENDSCROLL when the button comes up.
#pragma once

#include "fw/wnd/Wnd.h"

namespace fw {

// The bar's rectangle and its parts, in window coordinates (thumb empty
// when the bar cannot scroll).
CRect ScrollBarRect(const CWnd* w, int bar);
void ScrollBarParts(const CWnd* w, int bar, CRect& arrow1, CRect& arrow2, CRect& thumb);

// Draws the window's scroll bars into its window DC.
void DrawScrollBars(CWnd* w, CDC& dc);

// A press of the left button on the bar (screen coordinates): tracks the
// mouse until the button comes up.
void ScrollBarButtonDown(CWnd* w, int bar, CPoint screen);

} // namespace fw
