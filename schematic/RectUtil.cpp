/*
 * Plain integer arithmetic on points and rectangles whose four edges count as inside, so two
 * rectangles sharing just one edge coordinate still touch. No function normalises its input;
 * MakeNormalRect is the way to get ordered edges first.
 */
#include "schematic/RectUtil.h"

#include <algorithm>

void MakeNormalRect(CPoint a, CPoint b, CRect& out) {
    out.SetRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

bool RectContainsRect(const CRect& outer, const CRect& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

int ComputeOutCode(CPoint p, const CRect& r) {
    int code = 0;
    if (p.x < r.left)
        code = 1;
    else if (p.x > r.right)
        code = 4;
    if (p.y < r.top)
        code += 2;
    else if (p.y > r.bottom)
        code += 8;
    return code;
}

bool PointInRect(CPoint p, const CRect& r) {
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

bool RectsTouch(const CRect& a, const CRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

int HitPriority(CPoint p, const CRect& r) {
    const long dl = static_cast<long>(p.x) - r.left, dr = static_cast<long>(r.right) - p.x;
    const long dt = static_cast<long>(p.y) - r.top, db = static_cast<long>(r.bottom) - p.y;
    // This also keeps both divisors below at 2 or more.
    if (dl < 1 || dr < 1 || dt < 1 || db < 1) return 0;
    // Each axis yields 0 at the edge to 8 in the middle, so the centre of a 20 by 10 rectangle
    // scores 8 * 8 + 1 = 65. The added 1 keeps a near-edge hit distinct from a miss.
    const long px = 16 * std::min(dl, dr) / (dl + dr);
    const long py = 16 * std::min(dt, db) / (dt + db);
    return static_cast<int>(px * py + 1);
}

CRect UnionRectIncl(const CRect& a, const CRect& b) {
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}
