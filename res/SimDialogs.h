// Dialog templates of the analysis dialog and the block parts (ADDER .. QTZ,
// SUBTR), and the block parts' pictures.
#pragma once

#include <memory>

#include "fw/core/types.h"
#include "fw/gdi/Surface.h"

class CBitmap;

void RegisterSimDialogs();

// Bitmap 332 of the QTZ monitor: a monochrome 400 x 300 picture, black on
// white, of an N-bit quantiser (a sine between +drng and -drng with the
// largest and smallest codes, and a magnified input ramp over the output
// staircase).
constexpr UINT IDB_QTZ = 332;
constexpr int kQtzPictureWidth = 400;
constexpr int kQtzPictureHeight = 300;

// The picture of a bitmap id of the block parts, or null.
std::shared_ptr<fw::Surface> SimBitmap(UINT id);
// The same as a CBitmap (a copy of the pixels); FALSE for an unknown id.
BOOL LoadSimBitmap(CBitmap& bitmap, UINT id);
