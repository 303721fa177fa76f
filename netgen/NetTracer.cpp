#include "netgen/NetTracer.h"

#include <algorithm>
#include <cstdio>

#include "library/PartLib.h"

namespace {

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
bool Contains(const std::vector<CPoint>& v, CPoint p) {
    return std::find(v.begin(), v.end(), p) != v.end();
}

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

} // namespace

void NetTracer::MergeCollinearWires() {
    auto& wires = m_sch.m_wires;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < wires.size(); ++a) {
            CNetWire& A = *wires[a];
            const bool horizontal = A.m_pt.y == A.m_pt2.y;
            if (!horizontal && A.m_pt.x != A.m_pt2.x) continue;
            // The range along the wire's own axis, and its fixed coordinate.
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
                if (across(B.m_pt) == fixed && across(B.m_pt2) == fixed &&
                    !(bhi < lo || blo > hi)) {
                    lo = std::min(lo, blo);
                    hi = std::max(hi, bhi);
                    wires.erase(wires.begin() + static_cast<long>(b));
                    absorbed = true;
                } else {
                    ++b;
                }
            }
            if (absorbed) {
                A.m_pt = horizontal ? CPoint(lo, fixed) : CPoint(fixed, lo);
                A.m_pt2 = horizontal ? CPoint(hi, fixed) : CPoint(fixed, hi);
                merged = true;
            }
        }
    }
}

void NetTracer::SplitWiresAtJunctions() {
    auto& wires = m_sch.m_wires;
    for (const auto& j : m_sch.m_junctions) {
        const CPoint J = j->m_pt;
        for (size_t i = 0; i < wires.size(); ++i) { // wires appended here are visited too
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

void NetTracer::FilterParts() {
    auto& parts = m_sch.m_parts;
    std::erase_if(parts, [](const auto& p) { return p->m_name.empty() || p->m_number.empty(); });
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string number = parts[i]->m_number, name = parts[i]->m_name;
        for (size_t k = i + 1; k < parts.size();) {
            if (parts[k]->m_number == number && parts[k]->m_name != name)
                parts.erase(parts.begin() + static_cast<long>(k));
            else
                ++k;
        }
    }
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
        for (int i = 0; i < p->GetConnectionCount(); ++i) {
            const char* n = p->m_entry->GetPinNumber(i, p->m_block);
            if (n && !Writable(n + 1)) {
                error =
                    Refusal(std::string("the pin number \"") + (n + 1) + "\" of " + p->m_number);
                return false;
            }
        }
    }
    for (const auto& p : m_sch.m_powerParts) {
        std::string name = PowerName(*p);
        if (!name.empty() && !Writable(name)) {
            error = Refusal("the power symbol name \"" + name + "\"");
            return false;
        }
    }
    for (const auto& l : m_sch.m_labels)
        if (!Writable(l->m_text)) {
            error = Refusal("the label \"" + l->m_text + "\"");
            return false;
        }
    for (const auto& t : m_sch.m_tags)
        if (!Writable(t->m_text)) {
            error = Refusal("the tag \"" + t->m_text + "\"");
            return false;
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

void NetTracer::NameWiresAndPinsAt(CPoint p, const std::string& name) {
    for (auto& w : m_sch.m_wires)
        if (w->m_pt == p || w->m_pt2 == p) w->m_names.push_back(name);
    for (auto& pin : m_pins)
        if (pin.point == p) pin.names.push_back(name);
}

void NetTracer::ApplyPowerNames() {
    for (const auto& p : m_sch.m_powerParts) {
        const std::string name = PowerName(*p);
        CPoint pt;
        for (int i = 0; p->GetConnectionPoint(i, pt); ++i)
            NameWiresAndPinsAt(pt, name);
    }
}

void NetTracer::ApplyTagNames() {
    for (const auto& t : m_sch.m_tags) {
        if (t->m_text.empty()) continue;
        CPoint pt;
        for (int i = 0; t->GetConnectionPoint(i, pt); ++i)
            NameWiresAndPinsAt(pt, t->m_text);
    }
}

void NetTracer::ApplyLabelNames() {
    for (const auto& l : m_sch.m_labels) {
        if (l->m_text.empty()) continue;
        const CPoint a = l->m_pt;
        for (auto& w : m_sch.m_wires) {
            const CPoint p = w->m_pt, q = w->m_pt2;
            bool on = l->m_vertical ? p.x == a.x && q.x == a.x && std::min(p.y, q.y) <= a.y &&
                                          a.y <= std::max(p.y, q.y)
                                    : p.y == a.y && q.y == a.y && std::min(p.x, q.x) <= a.x &&
                                          a.x <= std::max(p.x, q.x);
            if (on) w->m_names.push_back(l->m_text);
        }
    }
}

bool NetTracer::TraceNextNet(std::vector<Member>& members, std::string& name) {
    members.clear();
    name.clear();
    size_t first = 0;
    while (first < m_pins.size() && m_pinUsed[first])
        ++first;
    if (first == m_pins.size()) return false;

    std::vector<std::string> doneNames, pendingNames;
    std::vector<CPoint> donePoints, pendingPoints;
    auto addNames = [&](const std::vector<std::string>& names) {
        for (const std::string& n : names)
            if (!Contains(doneNames, n) && !Contains(pendingNames, n)) pendingNames.push_back(n);
    };
    auto knownPoint = [&](CPoint p) {
        return Contains(donePoints, p) || Contains(pendingPoints, p);
    };
    auto take = [&](size_t i) {
        m_pinUsed[i] = true;
        members.push_back({m_pins[i].number, m_pins[i].pinNumber});
    };

    take(first);
    pendingPoints.push_back(m_pins[first].point);
    for (const std::string& n : m_pins[first].names)
        pendingNames.push_back(n);

    auto& wires = m_sch.m_wires;
    for (bool worked = true; worked;) {
        worked = false;
        while (!pendingNames.empty()) {
            worked = true;
            const std::string n = pendingNames.front();
            pendingNames.erase(pendingNames.begin());
            doneNames.push_back(n);
            for (size_t i = 0; i < m_pins.size(); ++i) {
                if (m_pinUsed[i] || !Contains(m_pins[i].names, n)) continue;
                take(i);
                if (!knownPoint(m_pins[i].point)) donePoints.push_back(m_pins[i].point);
                addNames(m_pins[i].names);
            }
            for (size_t i = 0; i < wires.size(); ++i) {
                if (m_wireUsed[i] || !Contains(wires[i]->m_names, n)) continue;
                m_wireUsed[i] = true;
                for (CPoint end : {wires[i]->m_pt, wires[i]->m_pt2})
                    if (!knownPoint(end)) pendingPoints.push_back(end);
                addNames(wires[i]->m_names);
            }
        }
        while (!pendingPoints.empty()) {
            worked = true;
            const CPoint x = pendingPoints.front();
            pendingPoints.erase(pendingPoints.begin());
            donePoints.push_back(x);
            for (size_t i = 0; i < m_pins.size(); ++i) {
                if (m_pinUsed[i] || m_pins[i].point != x) continue;
                take(i);
                addNames(m_pins[i].names);
            }
            for (size_t i = 0; i < wires.size(); ++i) {
                if (m_wireUsed[i]) continue;
                const CNetWire& w = *wires[i];
                CPoint other;
                if (w.m_pt == x)
                    other = w.m_pt2;
                else if (w.m_pt2 == x)
                    other = w.m_pt;
                else
                    continue;
                m_wireUsed[i] = true;
                if (!knownPoint(other)) pendingPoints.push_back(other);
                addNames(w.m_names);
            }
        }
    }
    if (!doneNames.empty()) name = doneNames.front();
    return true;
}

void NetTracer::WritePackages(std::string& out) const {
    std::vector<std::string> written;
    for (const auto& p : m_sch.m_parts) {
        if (Contains(written, p->m_number)) continue;
        written.push_back(p->m_number);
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
    std::vector<Member> members;
    std::string name;
    int unnamed = 1;
    while (TraceNextNet(members, name)) {
        if (members.size() < 2) continue;
        if (name.empty()) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "N%05d", unnamed++);
            name = buf;
        }
        WriteNet(name, members, csv, out);
    }
    if (!csv) out += "$END\r\n";
    return true;
}
