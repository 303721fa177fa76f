#include "netgen/NetTracer.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "library/PartLib.h"

// Every step works through indexes (wires grouped by the line they lie on
// and sorted along it, wires and pins by point and by name), so a schematic
// of many thousand wires is prepared and traced in near-linear time.  The
// results are those of the plain pairwise scans the netlist format was
// defined with: the same wires survive, in the same list order, and every
// net lists its members in the same order.

namespace {

// Characters that would let a written name pose as another token of the
// netlist: blanks and line breaks separate tokens, ";" ends a type or net
// name, "." joins a parts number to a pin, "," continues a net line and '"'
// delimits a CSV field.
bool Writable(const std::string& s) {
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7F || c == ',' || c == ';' || c == '.' || c == '"') return false;
    return true;
}

std::string Refusal(const std::string& what) {
    return "Cannot write the netlist: " + what +
           " holds a blank, comma, semicolon, period, quote or line break.  ";
}

// The name a power symbol gives its net.
std::string PowerName(const CNetPart& p) {
    return p.m_name.empty() && p.m_entry ? p.m_entry->Name() : p.m_name;
}

bool IsHorizontal(const CNetWire& w) {
    return w.m_pt.y == w.m_pt2.y; // a wire of no length counts as horizontal
}
bool IsVertical(const CNetWire& w) {
    return w.m_pt.x == w.m_pt2.x;
}

// A wire's extent along the line it lies on.
struct Span {
    int lo, hi;
    size_t wire;
};

// The wires of one straight line, by their extent along it.
Span SpanOf(const CNetWire& w, size_t index, bool horizontal) {
    const int a = horizontal ? w.m_pt.x : w.m_pt.y, b = horizontal ? w.m_pt2.x : w.m_pt2.y;
    return {std::min(a, b), std::max(a, b), index};
}

// The overlapping or touching spans of one line joined: each run of them
// becomes its first wire in list order, stretched over the run.  Spans
// that no other one reaches stay as they are.  alive is cleared for the
// wires that were joined into another.
void JoinRuns(std::vector<Span>& spans, bool horizontal, int fixed,
              std::vector<std::unique_ptr<CNetWire>>& wires, std::vector<bool>& alive) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
    for (size_t i = 0; i < spans.size();) {
        size_t end = i + 1;
        int hi = spans[i].hi;
        size_t first = spans[i].wire;
        while (end < spans.size() && spans[end].lo <= hi) {
            hi = std::max(hi, spans[end].hi);
            first = std::min(first, spans[end].wire);
            ++end;
        }
        if (end - i > 1) {
            for (size_t k = i; k < end; ++k)
                if (spans[k].wire != first) alive[spans[k].wire] = false;
            CNetWire& w = *wires[first];
            const int lo = spans[i].lo;
            w.m_pt = horizontal ? CPoint(lo, fixed) : CPoint(fixed, lo);
            w.m_pt2 = horizontal ? CPoint(hi, fixed) : CPoint(fixed, hi);
        }
        i = end;
    }
}

} // namespace

void NetTracer::MergeCollinearWires() {
    auto& wires = m_sch.m_wires;
    std::vector<bool> alive(wires.size(), true);
    // Vertical wires join along their x.  A wire of no length lying on
    // one goes into it when that wire comes first in the list.
    std::map<int, std::vector<Span>> columns;
    for (size_t i = 0; i < wires.size(); ++i)
        if (!IsHorizontal(*wires[i]) && IsVertical(*wires[i]))
            columns[wires[i]->m_pt.x].push_back(SpanOf(*wires[i], i, false));
    std::map<int, std::vector<Span>> joined; // the vertical lines as they end up
    for (auto& [x, spans] : columns) {
        JoinRuns(spans, false, x, wires, alive);
        for (const Span& s : spans)
            if (alive[s.wire]) joined[x].push_back(SpanOf(*wires[s.wire], s.wire, false));
    }
    for (auto& [x, spans] : joined)
        std::sort(spans.begin(), spans.end(),
                  [](const Span& a, const Span& b) { return a.lo < b.lo; });
    for (size_t i = 0; i < wires.size(); ++i) {
        const CNetWire& w = *wires[i];
        if (w.m_pt != w.m_pt2) continue;
        auto col = joined.find(w.m_pt.x);
        if (col == joined.end()) continue;
        const auto& spans = col->second;
        auto it = std::upper_bound(spans.begin(), spans.end(), w.m_pt.y,
                                   [](int y, const Span& s) { return y < s.lo; });
        if (it != spans.begin() && std::prev(it)->hi >= w.m_pt.y && std::prev(it)->wire < i)
            alive[i] = false;
    }
    // Horizontal wires (and the remaining ones of no length) join along their y.
    std::map<int, std::vector<Span>> rows;
    for (size_t i = 0; i < wires.size(); ++i)
        if (alive[i] && IsHorizontal(*wires[i]))
            rows[wires[i]->m_pt.y].push_back(SpanOf(*wires[i], i, true));
    for (auto& [y, spans] : rows)
        JoinRuns(spans, true, y, wires, alive);

    size_t kept = 0;
    for (size_t i = 0; i < wires.size(); ++i)
        if (alive[i]) wires[kept++] = std::move(wires[i]);
    wires.resize(kept);
}

void NetTracer::SplitWiresAtJunctions() {
    auto& wires = m_sch.m_wires;
    // Pieces of each line by where they begin.  After the merge the pieces
    // of a line meet at most at their ends, so the one a junction lies
    // strictly inside is the last one beginning before it.
    std::unordered_map<int, std::map<int, size_t>> rows, columns;
    auto add = [&](size_t i) {
        CNetWire& w = *wires[i];
        if (IsHorizontal(w)) {
            if (w.m_pt.x > w.m_pt2.x) std::swap(w.m_pt, w.m_pt2);
            if (w.m_pt.x < w.m_pt2.x) rows[w.m_pt.y][w.m_pt.x] = i;
        } else if (IsVertical(w)) {
            if (w.m_pt.y > w.m_pt2.y) std::swap(w.m_pt, w.m_pt2);
            columns[w.m_pt.x][w.m_pt.y] = i;
        }
    };
    for (size_t i = 0; i < wires.size(); ++i)
        add(i);
    auto inside = [&](std::unordered_map<int, std::map<int, size_t>>& lines, int line, int at,
                      bool horizontal) -> long {
        auto l = lines.find(line);
        if (l == lines.end()) return -1;
        auto it = l->second.lower_bound(at);
        if (it == l->second.begin()) return -1;
        const CNetWire& w = *wires[std::prev(it)->second];
        return (horizontal ? w.m_pt2.x : w.m_pt2.y) > at ? static_cast<long>(std::prev(it)->second)
                                                         : -1;
    };
    for (const auto& j : m_sch.m_junctions) {
        const CPoint J = j->m_pt;
        long found[2] = {inside(rows, J.y, J.x, true), inside(columns, J.x, J.y, false)};
        // The list order decides which new piece comes first.
        if (found[0] > found[1]) std::swap(found[0], found[1]);
        for (long f : found) {
            if (f < 0) continue;
            wires.push_back(wires[static_cast<size_t>(f)]->SplitAt(J));
            add(wires.size() - 1);
        }
    }
}

void NetTracer::FilterParts() {
    auto& parts = m_sch.m_parts;
    std::erase_if(parts, [](const auto& p) { return p->m_name.empty() || p->m_number.empty(); });
    // A parts number belongs to the name of its first part.
    std::unordered_map<std::string, std::string> owner;
    std::erase_if(parts, [&](const auto& p) {
        auto [it, first] = owner.emplace(p->m_number, p->m_name);
        return !first && it->second != p->m_name;
    });
}

bool NetTracer::CheckNames(std::string& error) const {
    for (const auto& p : m_sch.m_parts) {
        if (!Writable(p->m_number)) {
            error = Refusal("the parts number \"" + p->m_number + "\" of " + p->m_name);
            return false;
        }
        if (!Writable(p->m_name)) {
            error = Refusal("the part name \"" + p->m_name + "\" of " + p->m_number);
            return false;
        }
    }
    return true;
}

void NetTracer::BuildNetPins() {
    m_pins.clear();
    for (const auto& p : m_sch.m_parts) {
        for (int i = 0; i < p->GetConnectionCount(); ++i) {
            CNetPin pin;
            pin.number = p->m_number;
            if (const char* n = p->m_entry->GetPinNumber(i, p->m_block)) pin.pinNumber = n + 1;
            p->GetConnectionPoint(i, pin.point);
            m_pins.push_back(std::move(pin));
        }
    }
}

void NetTracer::IndexPoints() {
    m_wiresAt.clear();
    m_pinsAt.clear();
    for (size_t i = 0; i < m_sch.m_wires.size(); ++i) {
        const CNetWire& w = *m_sch.m_wires[i];
        m_wiresAt[w.m_pt].push_back(i);
        if (w.m_pt2 != w.m_pt) m_wiresAt[w.m_pt2].push_back(i);
    }
    for (size_t i = 0; i < m_pins.size(); ++i)
        m_pinsAt[m_pins[i].point].push_back(i);
}

void NetTracer::NameWiresAndPinsAt(CPoint p, const std::string& name, const std::string& source) {
    m_nameSources.emplace(name, source);
    if (auto w = m_wiresAt.find(p); w != m_wiresAt.end())
        for (size_t i : w->second)
            m_sch.m_wires[i]->m_names.push_back(name);
    if (auto q = m_pinsAt.find(p); q != m_pinsAt.end())
        for (size_t i : q->second)
            m_pins[i].names.push_back(name);
}

void NetTracer::ApplyPowerNames() {
    IndexPoints();
    for (const auto& p : m_sch.m_powerParts) {
        const std::string name = PowerName(*p);
        CPoint pt;
        for (int i = 0; p->GetConnectionPoint(i, pt); ++i)
            NameWiresAndPinsAt(pt, name, "the power symbol name \"" + name + "\"");
    }
}

void NetTracer::ApplyTagNames() {
    IndexPoints();
    for (const auto& t : m_sch.m_tags) {
        if (t->m_text.empty()) continue;
        CPoint pt;
        for (int i = 0; t->GetConnectionPoint(i, pt); ++i)
            NameWiresAndPinsAt(pt, t->m_text, "the tag \"" + t->m_text + "\"");
    }
}

void NetTracer::ApplyLabelNames() {
    // The wires of each horizontal and each vertical line (wires of no
    // length on both), by where they begin, with the farthest end reached
    // so far: a label's wires are found by going back from its position
    // until no earlier wire can reach it.
    struct Line {
        std::vector<Span> spans;
        std::vector<int> reach;
    };
    std::unordered_map<int, Line> rows, columns;
    const auto& wires = m_sch.m_wires;
    for (size_t i = 0; i < wires.size(); ++i) {
        if (IsHorizontal(*wires[i]))
            rows[wires[i]->m_pt.y].spans.push_back(SpanOf(*wires[i], i, true));
        if (IsVertical(*wires[i]))
            columns[wires[i]->m_pt.x].spans.push_back(SpanOf(*wires[i], i, false));
    }
    for (auto* lines : {&rows, &columns})
        for (auto& [at, line] : *lines) {
            std::sort(line.spans.begin(), line.spans.end(), [](const Span& a, const Span& b) {
                return a.lo < b.lo || (a.lo == b.lo && a.wire < b.wire);
            });
            int reach = line.spans.front().hi;
            for (const Span& s : line.spans)
                line.reach.push_back(reach = std::max(reach, s.hi));
        }
    std::vector<size_t> named;
    for (const auto& l : m_sch.m_labels) {
        if (l->m_text.empty()) continue;
        m_nameSources.emplace(l->m_text, "the label \"" + l->m_text + "\"");
        auto& lines = l->m_vertical ? columns : rows;
        auto it = lines.find(l->m_vertical ? l->m_pt.x : l->m_pt.y);
        if (it == lines.end()) continue;
        const Line& line = it->second;
        const int at = l->m_vertical ? l->m_pt.y : l->m_pt.x;
        size_t k =
            static_cast<size_t>(std::upper_bound(line.spans.begin(), line.spans.end(), at,
                                                 [](int v, const Span& s) { return v < s.lo; }) -
                                line.spans.begin());
        named.clear();
        while (k > 0 && line.reach[k - 1] >= at) {
            --k;
            if (line.spans[k].hi >= at) named.push_back(line.spans[k].wire);
        }
        for (size_t w : named)
            wires[w]->m_names.push_back(l->m_text);
    }
}

bool NetTracer::TraceNextNet(std::vector<Member>& members, std::string& name) {
    members.clear();
    name.clear();
    while (m_nextPin < m_pins.size() && m_pinUsed[m_nextPin])
        ++m_nextPin;
    if (m_nextPin == m_pins.size()) return false;

    std::vector<std::string> doneNames;
    std::deque<std::string> pendingNames;
    std::unordered_set<std::string> knownNames; // done or pending
    std::deque<CPoint> pendingPoints;
    std::unordered_set<CPoint, PointHash> knownPoints; // done or pending
    auto addNames = [&](const std::vector<std::string>& names) {
        for (const std::string& n : names)
            if (knownNames.insert(n).second) pendingNames.push_back(n);
    };
    auto take = [&](size_t i) {
        m_pinUsed[i] = true;
        members.push_back({m_pins[i].number, m_pins[i].pinNumber});
    };

    const size_t first = m_nextPin;
    take(first);
    pendingPoints.push_back(m_pins[first].point);
    knownPoints.insert(m_pins[first].point);
    for (const std::string& n : m_pins[first].names) {
        pendingNames.push_back(n);
        knownNames.insert(n);
    }

    auto& wires = m_sch.m_wires;
    for (bool worked = true; worked;) {
        worked = false;
        while (!pendingNames.empty()) {
            worked = true;
            const std::string n = std::move(pendingNames.front());
            pendingNames.pop_front();
            doneNames.push_back(n);
            if (auto p = m_pinsNamed.find(n); p != m_pinsNamed.end())
                for (size_t i : p->second) {
                    if (m_pinUsed[i]) continue;
                    take(i);
                    knownPoints.insert(m_pins[i].point); // done, not explored
                    addNames(m_pins[i].names);
                }
            if (auto w = m_wiresNamed.find(n); w != m_wiresNamed.end())
                for (size_t i : w->second) {
                    if (m_wireUsed[i]) continue;
                    m_wireUsed[i] = true;
                    for (CPoint end : {wires[i]->m_pt, wires[i]->m_pt2})
                        if (knownPoints.insert(end).second) pendingPoints.push_back(end);
                    addNames(wires[i]->m_names);
                }
        }
        while (!pendingPoints.empty()) {
            worked = true;
            const CPoint x = pendingPoints.front();
            pendingPoints.pop_front();
            if (auto p = m_pinsAt.find(x); p != m_pinsAt.end())
                for (size_t i : p->second) {
                    if (m_pinUsed[i]) continue;
                    take(i);
                    addNames(m_pins[i].names);
                }
            if (auto w = m_wiresAt.find(x); w != m_wiresAt.end())
                for (size_t i : w->second) {
                    if (m_wireUsed[i]) continue;
                    m_wireUsed[i] = true;
                    const CNetWire& wire = *wires[i];
                    const CPoint other = wire.m_pt == x ? wire.m_pt2 : wire.m_pt;
                    if (knownPoints.insert(other).second) pendingPoints.push_back(other);
                    addNames(wire.m_names);
                }
        }
    }
    if (!doneNames.empty()) name = doneNames.front();
    return true;
}

void NetTracer::WritePackages(std::string& out) const {
    std::unordered_set<std::string> written;
    for (const auto& p : m_sch.m_parts) {
        if (!written.insert(p->m_number).second) continue;
        out += "! " + p->m_name + "; " + p->m_number + "\r\n";
    }
}

void NetTracer::WriteNet(const std::string& name, const std::vector<Member>& members, bool csv,
                         std::string& out) const {
    if (csv) {
        for (const Member& m : members)
            out += "\"" + name + "\",\"" + m.number + "\",\"" + m.pin + "\"\r\n";
        return;
    }
    out += name + ";   ";
    for (size_t i = 0; i < members.size(); ++i) {
        out += members[i].number + "." + members[i].pin;
        bool tenth = (i + 1) % 10 == 0 && i + 1 < members.size();
        out += tenth ? " ,\r\n     " : " ";
    }
    out += "\r\n";
}

bool NetTracer::Build(bool csv, std::string& out, std::string& error) {
    out.clear();
    MergeCollinearWires();
    SplitWiresAtJunctions();
    FilterParts();
    if (!CheckNames(error)) return false;
    if (!csv) {
        out += "$PACKAGES\r\n";
        WritePackages(out);
    }
    BuildNetPins();
    ApplyPowerNames();
    ApplyTagNames();
    ApplyLabelNames();
    if (!csv) out += "$NETS\r\n";
    m_pinUsed.assign(m_pins.size(), false);
    m_wireUsed.assign(m_sch.m_wires.size(), false);
    m_nextPin = 0;
    m_pinsNamed.clear();
    m_wiresNamed.clear();
    for (size_t i = 0; i < m_pins.size(); ++i)
        for (const std::string& n : m_pins[i].names) {
            auto& list = m_pinsNamed[n];
            if (list.empty() || list.back() != i) list.push_back(i);
        }
    for (size_t i = 0; i < m_sch.m_wires.size(); ++i)
        for (const std::string& n : m_sch.m_wires[i]->m_names) {
            auto& list = m_wiresNamed[n];
            if (list.empty() || list.back() != i) list.push_back(i);
        }
    std::vector<Member> members;
    std::string name;
    int unnamed = 1;
    while (TraceNextNet(members, name)) {
        if (members.size() < 2) continue;
        // Only what is written must not pose as another token: the name
        // of a net that is written, and the pin numbers of its members.
        if (name.empty()) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "N%05d", unnamed++);
            name = buf;
        } else if (!Writable(name)) {
            auto source = m_nameSources.find(name);
            error = Refusal(source != m_nameSources.end() ? source->second
                                                          : "the net name \"" + name + "\"");
            out.clear();
            return false;
        }
        for (const Member& m : members)
            if (!Writable(m.pin)) {
                error = Refusal("the pin number \"" + m.pin + "\" of " + m.number);
                out.clear();
                return false;
            }
        WriteNet(name, members, csv, out);
    }
    if (!csv) out += "$END\r\n";
    return true;
}
