// Net tracing: prepares the wires of a CNetSchematic (merging collinear
// wires, splitting them at junctions), drops parts that take no part, names
// wires and pins from power symbols, tags and labels, traces the nets from
// the pins and writes the netlist text (sectioned or CSV form, CR LF lines).
#pragma once

#include <string>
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
    // naming the object in error, when a name that would be written could
    // pose as another token of the netlist (blank, comma, semicolon, period,
    // quote, line break or other control character); nothing is built then.
    bool Build(bool csv, std::string& out, std::string& error);

    // The preparation steps, in the order Build runs them.
    void MergeCollinearWires();
    void SplitWiresAtJunctions();
    void FilterParts();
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
    // Traces the net of the first pin left; false when no pin is left.
    bool TraceNextNet(std::vector<Member>& members, std::string& name);
    void NameWiresAndPinsAt(CPoint p, const std::string& name);
    void WritePackages(std::string& out) const;
    void WriteNet(const std::string& name, const std::vector<Member>& members, bool csv,
                  std::string& out) const;

    CNetSchematic& m_sch;
    std::vector<CNetPin> m_pins;
    std::vector<bool> m_pinUsed, m_wireUsed;
};
