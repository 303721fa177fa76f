// Net tracing: prepares the wires of a CNetSchematic (merging collinear
// wires, splitting them at junctions), drops parts that take no part, names
// wires and pins from power symbols, tags and labels, traces the nets from
// the pins and writes the netlist text (sectioned or CSV form, CR LF lines).
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "netgen/NetSchematic.h"

// One pin of a kept ordinary part.
struct CNetPin {
    std::string number;    // parts number
    std::string pinNumber; // library pin number without its mark, or empty
    CPoint point;
    std::vector<std::string> names;
};

class NetTracer {
  public:
    explicit NetTracer(CNetSchematic& sch) : m_sch(sch) {}

    // Builds the whole netlist text into out.  Returns false, with a message
    // naming the object in error, when a name that is written could pose as
    // another token of the netlist (blank, comma, semicolon, period, quote,
    // line break or other control character): a parts number or part name
    // of a package line, the name of a net that is written or the pin
    // number of one of its members.  Names that are not written (a label on
    // no net, a net's second name) are no risk.  Nothing is built then.
    bool Build(bool csv, std::string& out, std::string& error);

    // The preparation steps, in the order Build runs them.
    void MergeCollinearWires();
    void SplitWiresAtJunctions();
    void FilterParts();
    // The parts numbers and part names of the package lines.
    bool CheckNames(std::string& error) const;
    void BuildNetPins();
    void ApplyPowerNames();
    void ApplyTagNames();
    void ApplyLabelNames();

    const std::vector<CNetPin>& Pins() const { return m_pins; }

  private:
    struct Member {
        std::string number, pin;
    };
    struct PointHash {
        size_t operator()(CPoint p) const {
            return std::hash<long long>()((static_cast<long long>(p.x) << 32) ^
                                          static_cast<unsigned long>(p.y));
        }
    };
    using Indexes = std::vector<size_t>;
    // Traces the net of the first pin left; false when no pin is left.
    bool TraceNextNet(std::vector<Member>& members, std::string& name);
    // The wires by their ends and the pins by their points, in list order.
    void IndexPoints();
    // Names the wires that end at p and the pins there; source says where
    // the name comes from, for a refusal.
    void NameWiresAndPinsAt(CPoint p, const std::string& name, const std::string& source);
    void WritePackages(std::string& out) const;
    void WriteNet(const std::string& name, const std::vector<Member>& members, bool csv,
                  std::string& out) const;

    CNetSchematic& m_sch;
    std::vector<CNetPin> m_pins;
    std::vector<bool> m_pinUsed, m_wireUsed;
    size_t m_nextPin = 0; // no pin before it is left
    std::unordered_map<CPoint, Indexes, PointHash> m_wiresAt, m_pinsAt;
    std::unordered_map<std::string, Indexes> m_wiresNamed, m_pinsNamed;
    std::unordered_map<std::string, std::string> m_nameSources;
};
