// Cursors: the standard shapes and the program's own cursors by resource id.
// The resources register their images at start-up; LoadCursor finds them.
#pragma once

#include "fw/wnd/Host.h"
#include "fw/wnd/Wnd.h"

namespace fw {

void RegisterCursor(UINT id, CursorImage image);
const CursorImage* FindCursorImage(UINT id);
// The shape of a cursor handle (standard ids map to their shapes, the
// program's ids to Custom).
CursorShape ShapeOf(HCURSOR cursor);

} // namespace fw

// ::LoadCursor(nullptr, IDC_ARROW) and the program's cursors by id; null for
// an id that names no cursor.
HCURSOR LoadCursor(const void* hInstance, UINT_PTR id);
