// The picture every filter monitor shows, IIR and FIR alike: gain (dB, red)
// and phase (rad, green) over frequency in a 400 x 240 pixel box whose
// top-left corner is (x, y), with a dotted grid, a frame in the caller's pen,
// axis labels in the caller's font and a small legend, on a linear or a
// logarithmic frequency axis.
//
//   gainDb, phase  the response, kResponsePoints entries each (longer
//                  arrays: the first kResponsePoints are drawn)
//   fs             sampling rate in Hz
//   fstart, fend   the linear axis runs from fstart at x to fend at x + 400;
//                  the logarithmic one from f0 = fstart (fs/2000 when fstart
//                  is 0) over three decades
//   gainRangeDb    the gain shown over the box height (its magnitude)
//   gainTopDb      the gain at the top edge
//
// Gains above the top are drawn above the box; gains below the bottom (and
// minus infinity) along the bottom edge; values that are not numbers are
// drawn as the bottom edge (gain) or 0 rad (phase), never converted to
// integers unchecked.  On the linear axis the phase is kept within the box.
// Each pen is made for its step and the caller's pen is selected again.
#pragma once

class CDC;

constexpr int kResponsePoints = 180;

void DrawResponseLinear(CDC* dc, int x, int y, double fs, double fstart, double fend,
                        double gainRangeDb, double gainTopDb, const double* gainDb,
                        const double* phase);
void DrawResponseLog(CDC* dc, int x, int y, double fs, double fstart, double gainRangeDb,
                     double gainTopDb, const double* gainDb, const double* phase);
