// Message boxes that wait their turn: a box raised while a window paints or
// from a thread other than the UI thread is queued and shown by the UI thread
// after the message being handled.  The box window itself belongs to the
// dialog layer, which installs it as the box hook; until then a stub answers
// with the box's default button.
#pragma once

#include <functional>
#include <string>

#include "fw/core/types.h"

namespace fw {

// Shows one box and returns the button pressed (IDOK, IDYES, ...).
using BoxHook = std::function<int(const std::string& text, const std::string& caption, UINT type)>;
void SetMessageBoxHook(BoxHook hook);

// The answer of the box's default button (the stub's answer).
int DefaultBoxAnswer(UINT type);

// Whether a box raised now must wait its turn (painting, or not the UI thread).
bool BoxMustWait();

// Shows the box now, or queues it when it must wait and returns the default
// answer at once.
int ShowBox(const std::string& text, const std::string& caption, UINT type);

// Boxes queued and not yet shown.
size_t PendingBoxCount();
// Shows the queued boxes in order (the loop calls it after every message).
void ShowPendingBoxes();

} // namespace fw
