// Window frames under the mouse: what part of a window's frame a point is
// on, the caption's buttons, and moving and sizing windows.
//
// Any window with a caption (an MDI child frame, a dialog, a message box)
// moves when its caption is dragged; a window with a thick frame resizes
// when its border or a corner is dragged, no smaller than the minimum its
// WM_GETMINMAXINFO gives.  While the button is held the window follows the
// pointer (kept inside the parent's client area, or the screen); Esc puts it
// back where it was.  Caption buttons act when the button is released over
// them: close (WM_CLOSE), maximise or restore, minimise.  A double click on
// the caption maximises or restores a window that has a maximise box.
//
// A minimised window shrinks to its caption in a row along the bottom of its
// parent's client area; restoring it brings back the rectangle it had (and a
// maximised one comes back maximised).  New MDI children cascade down and to
// the right, starting again at the top left whenever the next one would not
// fit in the client area.
#pragma once

#include "fw/wnd/Wnd.h"

namespace fw {

// HTCAPTION, HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTLEFT ... HTBOTTOMRIGHT,
// HTMENU, HTVSCROLL, HTHSCROLL, HTBORDER or HTCLIENT for the screen point on
// the window.
UINT FrameHitTest(const CWnd* w, CPoint screen);

// The caption (window coordinates, empty without one) and the rectangle of
// one of its buttons (HTCLOSE, HTMAXBUTTON, HTMINBUTTON; empty when the
// window has none).
CRect CaptionRect(const CWnd* w);
CRect CaptionButtonRect(const CWnd* w, UINT hit);
// Draws the caption's buttons (the pressed one sunken).
void DrawCaptionButtons(CWnd* w, CDC& dc);

// Fw's handling of a button pressed on a window's frame: caption, its
// buttons, borders, the menu bar and the scroll bars.
void NonClientButtonDown(CWnd* w, UINT hit, CPoint screen, UINT message);

// Shows the cursor of a frame part (the sizing arrows on a thick border).
void SetFrameCursor(UINT hit);

// Minimising and restoring (ShowWindow's SW_MINIMIZE and SW_RESTORE).
void MinimizeWindow(CWnd* w);
void RestoreMinimizedWindow(CWnd* w);

// Puts a new MDI child of the size it has at the next cascade place.
void PlaceCascaded(CWnd* child, int& step);

} // namespace fw
