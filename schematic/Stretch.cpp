/*
 * Moves the objects of an area from the level lists into the selection, flagged by the ends that
 * will move, and cuts axis-parallel wires so that only the pieces up to the nearest junctions
 * stretch. Junctions go first, into a pool that the wire cuts consult; then come wires, then the
 * other objects, and last whatever is attached to pins outside the area. Each taken object records
 * the level of its list, which lets a failed run hand it back.
 */
#include "schematic/Stretch.h"

#include <algorithm>

#include "schematic/PelkJunc.h"
#include "schematic/PelkLine.h"
#include "schematic/RectUtil.h"

namespace {

bool TakesPart(const CPelkObj* o, int editLayer) {
    return !(o->m_nFlags & kPelkDeleted) && o->m_nLayer == editLayer;
}

void Remove(std::vector<CPelkObj*>& list, CPelkObj* o) {
    auto it = std::find(list.begin(), list.end(), o);
    if (it != list.end()) list.erase(it);
}

class Stretcher {
  public:
    explicit Stretcher(StretchTarget& t) : m_t(t) {}

    // Takes o (already out of any list) with the given flags.
    void Take(CPelkObj* o, int listIndex, DWORD flags) {
        // The level is the way back: GiveAllBack and GiveJunctionsBack subtract baseLevel to find
        // the list again. With baseLevel 3 and list 2 it is 5, and 5 - 3 gives 2.
        o->m_nUndoLevel = m_t.baseLevel + listIndex;
        o->m_nFlags = flags;
        m_t.selection->push_back(o);
        // The first object replaces the rectangle, so one left from an earlier selection has no
        // effect; selCount must be 0 before the first Take.
        const CRect b = o->GetBoundRect();
        *m_t.rcSelection = (*m_t.selCount == 0) ? b : UnionRectIncl(*m_t.rcSelection, b);
        ++*m_t.selCount;
    }

    bool IsTaken(const CPelkObj* o) const {
        return std::find(m_t.selection->begin(), m_t.selection->end(), o) != m_t.selection->end();
    }

    // After running out of memory: every taken object goes back to its list
    // unselected, so nothing is left in neither a list nor a selection.
    void GiveAllBack() {
        for (CPelkObj* o : *m_t.selection) {
            // A taken junction sits in both the pool and the selection; returning it here as well
            // would put it in its list twice.
            if (std::find(m_t.junctionPool->begin(), m_t.junctionPool->end(), o) !=
                m_t.junctionPool->end())
                continue; // junctions go back with the pool
            const int i = o->m_nUndoLevel - m_t.baseLevel;
            o->m_nFlags = 0;
            if (i >= 0 && i < static_cast<int>(m_t.levels.size()))
                m_t.levels[static_cast<std::size_t>(i)]->push_back(o);
        }
        m_t.selection->clear(); // now every pool junction counts as untaken
        GiveJunctionsBack();
        *m_t.selCount = 0;
    }

    void GiveJunctionsBack() {
        // Junctions still selected stay with the selection; the rest are appended to their list,
        // so their position in it can change.
        for (CPelkObj* j : *m_t.junctionPool) {
            if (IsTaken(j)) continue;
            const int i = j->m_nUndoLevel - m_t.baseLevel;
            j->m_nFlags = 0;
            j->m_nUndoLevel = 0;
            if (i >= 0 && i < static_cast<int>(m_t.levels.size()))
                m_t.levels[static_cast<std::size_t>(i)]->push_back(j);
        }
        m_t.junctionPool->clear();
    }

    CPelkWire* Piece(CPoint a, CPoint b) {
        CPelkWire* p = PelkNew<CPelkWire>();
        if (!p) return nullptr;
        p->m_x = a.x, p->m_y = a.y, p->m_x2 = b.x, p->m_y2 = b.y;
        p->m_nLayer = m_t.editLayer;
        return p;
    }

    // The wire step against area a; false when out of memory.
    bool WireStep(const CRect& a) {
        for (std::size_t li = 0; li < m_t.levels.size(); ++li) {
            std::vector<CPelkObj*>& list = *m_t.levels[li];
            // WireOne removes from and appends to the live list, which would invalidate iterators
            // over it.
            const std::vector<CPelkObj*> present = list; // pieces added now are not revisited
            for (CPelkObj* o : present) {
                if (o->GetType() != kPelkTypeWire || !TakesPart(o, m_t.editLayer)) continue;
                CPelkWire* w = static_cast<CPelkWire*>(o);
                const DWORD h = w->HitTestRect(a);
                if (h == 0) continue;
                if (!WireOne(*w, static_cast<int>(li), h, a)) return false;
            }
        }
        return true;
    }

  private:
    bool WireOne(CPelkWire& w, int li, DWORD h, const CRect& a) {
        std::vector<CPelkObj*>& list = *m_t.levels[static_cast<std::size_t>(li)];
        const bool in1 = (h & kPelkFirstEnd) != 0, in2 = (h & kPelkSecondEnd) != 0;
        if (in1 && in2) {
            Remove(list, &w);
            Take(&w, li, kPelkBothEnds);
            return true;
        }
        const bool horizontal = w.m_y == w.m_y2, vertical = w.m_x == w.m_x2;
        // A slanted wire is not cut: with one end inside it is taken whole and marked at that end,
        // with none it stays in its list.
        if (!horizontal && !vertical) {
            if (in1 || in2) {
                Remove(list, &w);
                Take(&w, li,
                     in1 ? (kPelkSelected | kPelkFirstEnd) : (kPelkSelected | kPelkSecondEnd));
            }
            return true;
        }
        // Work along the wire's axis: u is x for a horizontal wire, y for a
        // vertical one; lo and hi are the area's edges on that axis.
        const long u1 = horizontal ? w.m_x : w.m_y, u2 = horizontal ? w.m_x2 : w.m_y2;
        const long lo = horizontal ? a.left : a.top, hi = horizontal ? a.right : a.bottom;
        // ia to ib is the part that moves as a whole. It starts as the end inside the area, or as
        // a reversed span that stays empty until a junction inside the area sets both bounds.
        long ia, ib;
        if (in1)
            ia = ib = u1;
        else if (in2)
            ia = ib = u2;
        else
            ia = u2, ib = u1; // empty span
        // c and d close in from the wire's ends to the nearest junctions before and after the
        // area. The range test below counts on u1 <= u2.
        long c = u1, d = u2;
        for (const CPelkObj* j : *m_t.junctionPool) {
            const long ju = horizontal ? j->m_x : j->m_y;
            const long jv = horizontal ? j->m_y : j->m_x;
            if (jv != (horizontal ? w.m_y : w.m_x) || ju < u1 || ju > u2) continue;
            if (ju < lo)
                c = std::max(c, ju);
            else if (ju > hi)
                d = std::min(d, ju);
            else
                ia = std::min(ia, ju), ib = std::max(ib, ju);
        }
        if (ib < ia) return true; // nothing of the wire inside the area
        if (!(c < ia) && !(ia < ib) && !(ib < d)) return true; // no piece would move
        auto at = [&](long u) {
            return horizontal ? CPoint(static_cast<int>(u), w.m_y)
                              : CPoint(w.m_x, static_cast<int>(u));
        };
        struct Cut {
            long from, to;
            DWORD flags; // 0: stays
        };
        // Take a wire from 0 to 100, an area from 40 to 60 and junctions at 20, 50 and 80: c = 20,
        // ia = ib = 50, d = 80. So 0-20 and 80-100 stay, 20-50 moves its second end, 50-80 its
        // first, and the empty middle is skipped.
        const Cut cuts[5] = {{u1, c, 0},
                             {c, ia, kPelkSelected | kPelkSecondEnd},
                             {ia, ib, kPelkBothEnds},
                             {ib, d, kPelkSelected | kPelkFirstEnd},
                             {d, u2, 0}};
        std::vector<std::pair<CPelkWire*, DWORD>> pieces;
        for (const Cut& cut : cuts) {
            if (!(cut.from < cut.to)) continue;
            CPelkWire* p = Piece(at(cut.from), at(cut.to));
            // The old wire is still in its list, so dropping the pieces made so far leaves it
            // intact.
            if (!p) {
                for (auto& made : pieces)
                    delete made.first;
                return false;
            }
            pieces.emplace_back(p, cut.flags);
        }
        Remove(list, &w);
        delete &w; // not kept for undo: undoing the drag restores the pieces
        for (auto& [p, flags] : pieces) {
            if (flags == 0)
                list.push_back(p);
            else
                Take(p, li, flags);
        }
        return true;
    }

    StretchTarget& m_t;
};

} // namespace

int StretchTakeInRect(StretchTarget& t, const CRect& area) {
    Stretcher s(t);
    *t.selCount = 0;

    // Junctions of the edit layer go to the pool; those in the area are taken.
    for (std::size_t li = 0; li < t.levels.size(); ++li) {
        std::vector<CPelkObj*>& list = *t.levels[li];
        for (auto it = list.begin(); it != list.end();) {
            CPelkObj* o = *it;
            if (o->GetType() != kPelkTypeJunc || !TakesPart(o, t.editLayer)) {
                ++it;
                continue;
            }
            // Junctions outside the area leave their list too, since a wire can be cut at one
            // beyond the area's edge. Those hit enter the selection as well as the pool.
            it = list.erase(it);
            t.junctionPool->push_back(o);
            o->m_nUndoLevel = t.baseLevel + static_cast<int>(li);
            if (o->HitTestRect(area))
                s.Take(o, static_cast<int>(li), kPelkSelected);
            else
                o->m_nFlags = 0;
        }
    }

    if (!s.WireStep(area)) {
        s.GiveAllBack();
        return -1;
    }

    // Everything else that touches the area.
    for (std::size_t li = 0; li < t.levels.size(); ++li) {
        std::vector<CPelkObj*>& list = *t.levels[li];
        for (auto it = list.begin(); it != list.end();) {
            CPelkObj* o = *it;
            const int type = o->GetType();
            // Only the end bits count, so a hit that reports neither leaves the object in its
            // list. Wires are left out because WireStep has already decided about them.
            DWORD h = 0;
            if (type != kPelkTypeJunc && type != kPelkTypeWire && TakesPart(o, t.editLayer))
                h = o->HitTestRect(area) & (kPelkFirstEnd | kPelkSecondEnd);
            if (!h) {
                ++it;
                continue;
            }
            it = list.erase(it);
            s.Take(o, static_cast<int>(li), kPelkSelected | h);
            if (o->GetPinCount() > 0 && !RectContainsRect(area, o->GetBoundRect()))
                t.pinObjects->push_back(o);
        }
    }

    // Pins outside the area pull the wires and junctions attached to them.
    for (CPelkObj* o : *t.pinObjects) {
        CPoint pin;
        for (int i = 0; o->GetPinPosition(i, pin); ++i) {
            if (PointInRect(pin, area)) continue;
            // Wires already selected are out of the lists, so WireStep cannot reach them. One
            // whose unmarked end sits on this pin gets that end marked too, and then both ends
            // follow.
            for (CPelkObj* sel : *t.selection) {
                if (sel->GetType() != kPelkTypeWire) continue;
                CPelkWire* w = static_cast<CPelkWire*>(sel);
                if ((w->m_nFlags & kPelkFirstEnd) && !(w->m_nFlags & kPelkSecondEnd) &&
                    w->GetEndPoint() == pin)
                    w->m_nFlags |= kPelkSecondEnd;
                else if (!(w->m_nFlags & kPelkFirstEnd) && w->GetPosition() == pin)
                    w->m_nFlags |= kPelkFirstEnd;
            }
            // A rectangle of zero size at the pin picks up the wires still in the lists that touch
            // it, cut at their nearest junctions as before.
            if (!s.WireStep(CRect(pin.x, pin.y, pin.x, pin.y))) {
                t.pinObjects->clear();
                s.GiveAllBack();
                return -1;
            }
            for (CPelkObj* j : *t.junctionPool) {
                if (!s.IsTaken(j) && j->GetPosition() == pin)
                    s.Take(j, j->m_nUndoLevel - t.baseLevel, kPelkSelected);
            }
        }
    }
    t.pinObjects->clear();
    // This has to follow the pin pass, whose wire cuts and junction search both read the pool.
    s.GiveJunctionsBack();
    return *t.selCount;
}
