// Rectangle and point helpers of the object, selection and view code.  Here
// rectangles are left, top, right, bottom with all four edges included.
#pragma once

#include "fw/core/types.h"

// The rectangle spanned by two points: left/top the smaller, right/bottom the
// larger coordinate of each axis.
void MakeNormalRect(CPoint a, CPoint b, CRect& out);
// True when all four edges of inner lie inside outer, edges included.
bool RectContainsRect(const CRect& outer, const CRect& inner);

// Cohen-Sutherland outcode: 1 when x < left, else 4 when x > right; plus 2
// when y < top, else 8 when y > bottom.
int ComputeOutCode(CPoint p, const CRect& r);
// left <= x <= right and top <= y <= bottom.
bool PointInRect(CPoint p, const CRect& r);
// The rectangles overlap or touch, edges included.
bool RectsTouch(const CRect& a, const CRect& b);
// Hit priority of a point in a rectangle: 0 unless the point lies at least
// 1 inside every edge; else px * py + 1 (1..65), higher toward the centre.
int HitPriority(CPoint p, const CRect& r);
// Smallest rectangle holding both, edges included (no emptiness rules).
CRect UnionRectIncl(const CRect& a, const CRect& b);
