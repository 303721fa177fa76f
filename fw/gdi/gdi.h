// What the drawing layer offers: surfaces, the device context (screen,
// memory, printer and recording), pens, brushes, fonts, bitmaps, DIB reading
// and the font engine interface the platform implements.
#pragma once

#include "fw/gdi/CDC.h"
#include "fw/gdi/FontEngine.h"
#include "fw/gdi/GdiObjects.h"
#include "fw/gdi/GdiTypes.h"
#include "fw/gdi/RecordingDC.h"
#include "fw/gdi/Surface.h"
