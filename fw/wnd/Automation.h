// What the script driver does to the program on the headless host.  Every
// action returns an empty string on success or a message saying why it could
// not be done.
//
//   FindWindowByTitle   a top-level window or MDI child by its exact title
//   ActiveView          the active view of the active frame (MDI child first)
//   MenuCommand         "File>Save As..." through the main frame's current
//                       menu: captions compared without '&' and accelerator
//                       text, the item's command-UI update decides whether it
//                       is enabled, then the command is sent to the frame
//   Command             a command id sent to the main frame (routed as usual)
//   Click / DoubleClick / RightClick / Drag / MoveMouse
//                       mouse input at client coordinates of a window (for a
//                       view, logical coordinates: its scroll position is added)
//   Key / Type          key strokes (VK_ code and modifiers) and typed text
//   RunUntilIdle        handles every pending message, paint and idle update
//   AdvanceClock        moves the clock on by ms; every timer due on the way
//                       fires in order, with the messages it causes handled
//   Screen              the screen surface, for screenshots
#pragma once

#include <string>

#include "fw/wnd/HeadlessHost.h"
#include "fw/wnd/Wnd.h"

class CView;

namespace fw::automation {

// The headless host scripts drive (installs it as the host when none is).
HeadlessHost& Host();

CWnd* FindWindowByTitle(const std::string& title);
CView* ActiveView();

std::string MenuCommand(const std::string& path);
std::string Command(UINT id);

// Points are in window client coordinates; with window null, the active
// view's logical coordinates.
std::string Click(CWnd* window, CPoint p, unsigned mods = 0);
std::string DoubleClick(CWnd* window, CPoint p, unsigned mods = 0);
std::string RightClick(CWnd* window, CPoint p, unsigned mods = 0);
std::string Drag(CWnd* window, CPoint from, CPoint to, unsigned mods = 0);
std::string MoveMouse(CWnd* window, CPoint p, unsigned mods = 0);
std::string Key(UINT vk, unsigned mods = 0);
std::string Type(const std::string& utf8);

bool RunUntilIdle();
void AdvanceClock(DWORD ms);

const Surface& Screen();

} // namespace fw::automation
