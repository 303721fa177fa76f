// The netlist of a CNetSchematic worked out the plain way the netlist format
// was defined with: every step a pairwise scan of the lists (merge passes
// repeated until none merges, every junction against every wire, every
// name and point against every pin and wire).  Quadratic, so only for
// checking the generator's indexed steps against it, on schematics of a
// few hundred objects, and as the reference of its benchmark.  Names are
// not checked for characters that could forge the netlist.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "library/PartLib.h"
#include "netgen/NetSchematic.h"

namespace literal {

template <class T> bool Has(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// One pin of one part, with its part's number and the tag and power names found at its point. The
// tracing loop works on a flat list of these.
struct Pin {
    std::string number, pinNumber;
    CPoint point;
    std::vector<std::string> names;
};

// Joins wires on one horizontal or vertical line whose ranges overlap or touch. Passes repeat
// because a wire that has grown may now reach one it skipped: with 0-10, 20-30 and 10-20 in that
// order, the first pass gives 0-20 and 20-30, the second 0-30. An absorbed wire is destroyed with
// its names, so this has to run before names are attached.
inline void Merge(std::vector<std::unique_ptr<CNetWire>>& wires) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < wires.size(); ++a) {
            CNetWire& A = *wires[a];
            const bool horizontal = A.m_pt.y == A.m_pt2.y;
            // Slanted wires do not merge. A wire of zero length counts as horizontal.
            if (!horizontal && A.m_pt.x != A.m_pt2.x) continue;
            auto along = [horizontal](CPoint p) { return horizontal ? p.x : p.y; };
            auto across = [horizontal](CPoint p) { return horizontal ? p.y : p.x; };
            int lo = std::min(along(A.m_pt), along(A.m_pt2));
            int hi = std::max(along(A.m_pt), along(A.m_pt2));
            const int fixed = across(A.m_pt);
            bool absorbed = false;
            for (size_t b = a + 1; b < wires.size();) {
                const CNetWire& B = *wires[b];
                int blo = std::min(along(B.m_pt), along(B.m_pt2));
                int bhi = std::max(along(B.m_pt), along(B.m_pt2));
                // Both ends of B must lie on A's line, which keeps crossing and slanted wires out.
                // Touching is enough: 110-140 and 140-170 become 110-170.
                if (across(B.m_pt) == fixed && across(B.m_pt2) == fixed &&
                    !(bhi < lo || blo > hi)) {
                    lo = std::min(lo, blo);
                    hi = std::max(hi, bhi);
                    // B dangles after this, so its range is taken over first. The next wire moves
                    // into slot b, which is why b does not advance.
                    wires.erase(wires.begin() + static_cast<long>(b));
                    absorbed = true;
                } else {
                    ++b;
                }
            }
            if (absorbed) {
                // The ends are rewritten, lower one first, only after a merge; other wires keep
                // the direction they were drawn in, which affects the order in which the trace
                // visits points.
                A.m_pt = horizontal ? CPoint(lo, fixed) : CPoint(fixed, lo);
                A.m_pt2 = horizontal ? CPoint(hi, fixed) : CPoint(fixed, hi);
                merged = true;
            }
        }
    }
}

// Cuts a horizontal or vertical wire at a junction strictly inside it, since the trace joins wires
// at their ends only. A junction at (140,90) on a wire from x 110 to 170 gives two wires that meet
// there. The new piece goes to the end of the list and is visited too, but the junction is now its
// end, so it is not cut again.
inline void Split(CNetSchematic& sch) {
    auto& wires = sch.m_wires;
    for (const auto& j : sch.m_junctions) {
        const CPoint J = j->m_pt;
        for (size_t i = 0; i < wires.size(); ++i) {
            CNetWire& W = *wires[i];
            if (W.m_pt.y == J.y && W.m_pt2.y == J.y) {
                if (W.m_pt.x > W.m_pt2.x) std::swap(W.m_pt, W.m_pt2);
                if (W.m_pt.x < J.x && J.x < W.m_pt2.x) wires.push_back(wires[i]->SplitAt(J));
            } else if (W.m_pt.x == J.x && W.m_pt2.x == J.x) {
                if (W.m_pt.y > W.m_pt2.y) std::swap(W.m_pt, W.m_pt2);
                if (W.m_pt.y < J.y && J.y < W.m_pt2.y) wires.push_back(wires[i]->SplitAt(J));
            }
        }
    }
}

// Changes the schematic in place: wires are merged and cut, parts dropped and names added, so a
// caller that still needs the lists as read has to read the file again. The order matters: names
// go on after the cutting, so that they land on the final pieces.
inline std::string Netlist(CNetSchematic& sch, bool csv) {
    auto& wires = sch.m_wires;
    Merge(wires);
    Split(sch);
    auto& parts = sch.m_parts;
    std::erase_if(parts, [](const auto& p) { return p->m_name.empty() || p->m_number.empty(); });
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t k = i + 1; k < parts.size();) {
            // The first part with a number wins. A later one with the same number and another name
            // is dropped, while one with the same name stays as a further block of it.
            if (parts[k]->m_number == parts[i]->m_number && parts[k]->m_name != parts[i]->m_name)
                parts.erase(parts.begin() + static_cast<long>(k));
            else
                ++k;
        }
    std::string out;
    if (!csv) {
        out += "$PACKAGES\r\n";
        std::vector<std::string> written;
        for (const auto& p : parts) {
            if (Has(written, p->m_number)) continue;
            written.push_back(p->m_number);
            out += "! " + p->m_name + "; " + p->m_number + "\r\n";
        }
    }
    // Part order, then pin order within the part. This order decides which net is written first
    // and which member leads it.
    std::vector<Pin> pins;
    for (const auto& p : parts)
        for (int i = 0; i < p->GetConnectionCount(); ++i) {
            Pin pin;
            pin.number = p->m_number;
            // The first character of the returned string is skipped. Without a pin number the
            // member is written as "Q1.", with nothing after the dot.
            if (const char* n = p->m_entry->GetPinNumber(i, p->m_block)) pin.pinNumber = n + 1;
            p->GetConnectionPoint(i, pin.point);
            pins.push_back(pin);
        }
    // Gives a name to wires that end at the point and to pins on it; a point in the middle of a
    // wire names nothing.
    auto nameAt = [&](CPoint pt, const std::string& name) {
        for (auto& w : wires)
            if (w->m_pt == pt || w->m_pt2 == pt) w->m_names.push_back(name);
        for (Pin& pin : pins)
            if (pin.point == pt) pin.names.push_back(name);
    };
    for (const auto& p : sch.m_powerParts) {
        const std::string name = p->m_name.empty() && p->m_entry ? p->m_entry->Name() : p->m_name;
        CPoint pt;
        for (int i = 0; p->GetConnectionPoint(i, pt); ++i)
            nameAt(pt, name);
    }
    for (const auto& t : sch.m_tags) {
        if (t->m_text.empty()) continue;
        CPoint pt;
        for (int i = 0; t->GetConnectionPoint(i, pt); ++i)
            nameAt(pt, t->m_text);
    }
    for (const auto& l : sch.m_labels) {
        if (l->m_text.empty()) continue;
        const CPoint a = l->m_pt;
        // A label names wires that run in its own direction through its point, ends included, and
        // no pins. On a cut it names both pieces.
        for (auto& w : wires) {
            const CPoint p = w->m_pt, q = w->m_pt2;
            bool on = l->m_vertical ? p.x == a.x && q.x == a.x && std::min(p.y, q.y) <= a.y &&
                                          a.y <= std::max(p.y, q.y)
                                    : p.y == a.y && q.y == a.y && std::min(p.x, q.x) <= a.x &&
                                          a.x <= std::max(p.x, q.x);
            if (on) w->m_names.push_back(l->m_text);
        }
    }
    if (!csv) out += "$NETS\r\n";
    // Kept across nets, so a pin or wire belongs to one net at most.
    std::vector<bool> pinUsed(pins.size()), wireUsed(wires.size());
    int unnamed = 1;
    for (;;) {
        size_t first = 0;
        while (first < pins.size() && pinUsed[first])
            ++first;
        if (first == pins.size()) break;
        std::vector<std::pair<std::string, std::string>> members;
        std::vector<std::string> doneNames, pendingNames;
        std::vector<CPoint> donePoints, pendingPoints;
        auto addNames = [&](const std::vector<std::string>& names) {
            for (const std::string& n : names)
                if (!Has(doneNames, n) && !Has(pendingNames, n)) pendingNames.push_back(n);
        };
        auto known = [&](CPoint p) { return Has(donePoints, p) || Has(pendingPoints, p); };
        auto take = [&](size_t i) {
            pinUsed[i] = true;
            members.emplace_back(pins[i].number, pins[i].pinNumber);
        };
        take(first);
        pendingPoints.push_back(pins[first].point);
        for (const std::string& n : pins[first].names)
            pendingNames.push_back(n);
        // Names are worked off before points, and the points may bring new names, so this repeats
        // until both lists are empty. Pins reached by name therefore come before those reached
        // along wires.
        for (bool worked = true; worked;) {
            worked = false;
            while (!pendingNames.empty()) {
                worked = true;
                const std::string n = pendingNames.front();
                pendingNames.erase(pendingNames.begin());
                doneNames.push_back(n);
                for (size_t i = 0; i < pins.size(); ++i) {
                    if (pinUsed[i] || !Has(pins[i].names, n)) continue;
                    take(i);
                    // The point is marked done without being followed. Nothing is lost, because
                    // nameAt gave the same name to the wires ending there, and the loop below
                    // picks them up.
                    if (!known(pins[i].point)) donePoints.push_back(pins[i].point);
                    addNames(pins[i].names);
                }
                for (size_t i = 0; i < wires.size(); ++i) {
                    if (wireUsed[i] || !Has(wires[i]->m_names, n)) continue;
                    wireUsed[i] = true;
                    for (CPoint end : {wires[i]->m_pt, wires[i]->m_pt2})
                        if (!known(end)) pendingPoints.push_back(end);
                    addNames(wires[i]->m_names);
                }
            }
            while (!pendingPoints.empty()) {
                worked = true;
                const CPoint x = pendingPoints.front();
                pendingPoints.erase(pendingPoints.begin());
                donePoints.push_back(x);
                for (size_t i = 0; i < pins.size(); ++i) {
                    if (pinUsed[i] || pins[i].point != x) continue;
                    take(i);
                    addNames(pins[i].names);
                }
                for (size_t i = 0; i < wires.size(); ++i) {
                    if (wireUsed[i]) continue;
                    const CNetWire& w = *wires[i];
                    CPoint other;
                    if (w.m_pt == x)
                        other = w.m_pt2;
                    else if (w.m_pt2 == x)
                        other = w.m_pt;
                    else
                        continue;
                    wireUsed[i] = true;
                    if (!known(other)) pendingPoints.push_back(other);
                    addNames(w.m_names);
                }
            }
        }
        // A net with a single pin is not written and uses up no number, but its pins and wires
        // stay marked as used.
        if (members.size() < 2) continue;
        // The first name worked off wins; further names join nets but do not appear in the output.
        std::string name = doneNames.empty() ? "" : doneNames.front();
        if (name.empty()) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "N%05d", unnamed++);
            name = buf;
        }
        if (csv) {
            for (const auto& m : members)
                out += "\"" + name + "\",\"" + m.first + "\",\"" + m.second + "\"\r\n";
            continue;
        }
        out += name + ";   ";
        for (size_t i = 0; i < members.size(); ++i) {
            out += members[i].first + "." + members[i].second;
            // The line breaks after every tenth member, but only if another follows: ten members
            // fit on one line, twelve give ten and two.
            out += (i + 1) % 10 == 0 && i + 1 < members.size() ? " ,\r\n     " : " ";
        }
        out += "\r\n";
    }
    if (!csv) out += "$END\r\n";
    return out;
}

} // namespace literal
