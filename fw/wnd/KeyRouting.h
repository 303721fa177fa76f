// Who sees an input message before the window it is for: the keyboard's
// routing while modal loops and popups are up.
//
// A message goes through PreTranslateMessage of its window and of each
// parent up to a stop, and then (unless one of them took it) to its window:
//   - while a modal loop runs (a dialog, a message box, a tracked menu) and
//     the message is for a window of the innermost modal window's tree, the
//     stop is that modal window: a dialog's keys reach its own dialog
//     manager and controls, never the main frame's accelerators or menu
//     bar behind it, and a tracked menu owns the keyboard while it is open;
//   - otherwise the stop is the window's top-level window, so the main
//     frame's accelerators and menu mnemonics serve the main frame's own
//     windows only, and a dialog outside it keeps its keys to itself.
// Alt+F4 that no window took closes the top-level window it was pressed in
// (the modal one while a modal loop runs): a dialog cancels, the main frame
// closes as by File > Exit, with the usual questions.
#pragma once

#include "fw/wnd/Wnd.h"

namespace fw {

// True when a window took the message (it is then not dispatched).
bool PreTranslateInput(MSG& msg);

// The window of the innermost modal loop, or null.
CWnd* InnermostModalWindow();

} // namespace fw
