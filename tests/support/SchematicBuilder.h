// Builds schematics for the simulator's tests with the program's own
// document code: parts of the standard part library placed on a grid, wires
// from a part's output O to an input (I1 or I2) of another, parameter strings
// written into the parts' records, and the file saved.  The result is an
// ordinary .VL2 that the netlist generator, the analysis and the script
// driver read like any saved schematic.
//
// Parts are placed in columns and rows of 200 x 150 sheet units, so that the
// wires between them (out, across, along a lane of their own, across, in)
// touch no other pin.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/dlg/MessageBox.h"
#include "library/Library.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"

namespace testkit {

class SchematicBuilder {
  public:
    // Loads the standard part library from its source library/VMCMP1.ZPT (once per
    // process) unless a library is loaded already.
    SchematicBuilder() {
        if (!FindPart("ADDER")) {
            auto lib = std::make_unique<CPartLib>();
            const std::string path = std::string(VELMORA_SOURCE_DIR) + "/library/VMCMP1.ZPT";
            EXPECT_TRUE(lib->Load(path.c_str(), nullptr, 1)) << path;
            ThePartLibraries().SetSlot(0, std::move(lib));
        }
        m_doc.m_pfnMessageBox = [this](const char* text, UINT type) {
            boxes.push_back(text);
            return (type & 0xF) == MB_YESNO ? IDNO : IDOK;
        };
        m_doc.m_pfnFindPart = [](const char* name) -> const PelkPartEntry* {
            return FindPart(name);
        };
        m_doc.m_pfnFindAlternateSymbol = [](const char* name) -> const PelkPartEntry* {
            return FindAlternateSymbol(name);
        };
        m_doc.OnNewDocument();
    }
    ~SchematicBuilder() { m_doc.DeleteContents(); }

    // Places a part of the type at column col, row row and returns its parts
    // number (the library's prefix and the document's count, as the Parts
    // tool gives it).
    CString Place(const char* keyword, int col, int row) {
        CPartIndex* entry = FindPart(keyword);
        EXPECT_NE(entry, nullptr) << keyword;
        if (!entry) return CString();
        auto* part = new CPelkPart;
        part->SetFromLibraryEntry(entry, m_doc.m_nPartCount, &m_doc.m_params);
        m_doc.m_nPartCount++;
        part->SetPosition(CPoint(200 + 200 * col, 150 + 150 * row));
        // The document may replace its objects as edits are committed: keep
        // what the wires need now.
        Placed placed;
        placed.keyword = keyword;
        for (int i = 0; i < entry->GetPinCount(); ++i) {
            const char* pin = entry->GetPinNumber(i, 0);
            if (pin && (*pin == '+' || *pin == '-')) ++pin;
            CPoint at;
            if (pin && part->GetPinPosition(i, at)) placed.pins[pin] = at;
        }
        const CString no = part->m_pszPartNumber;
        EXPECT_EQ(m_doc.AddNewObject(part), 1);
        m_doc.FinishEdit();
        m_parts[no.str()] = placed;
        return no;
    }

    // A wire from the output O of `from` to input I<input> of `to`.  A further
    // wire from the same output branches off where the one before it turns,
    // with a junction there, and takes the next lane to the right.
    void Wire(const CString& from, const CString& to, int input = 1) {
        CPoint out, in;
        ASSERT_TRUE(Pin(from, "O", out)) << from.str();
        ASSERT_TRUE(Pin(to, input == 2 ? "I2" : "I1", in)) << to.str();
        // Out to the right, along a lane of its own, then into the input
        // from the left; every corner is a wire end shared by two wires.
        Fanout& fan = m_fanout[from.str()];
        CPoint start = out;
        int lane = out.x + 20 + 10 * (m_lanes++ % 6);
        if (fan.wires > 0) {
            // Branch off where the latest wire turns, with a junction there.
            start = CPoint(fan.lastLane, out.y);
            lane = fan.lastLane + 10;
            auto* junction = new CPelkJunc;
            junction->SetPosition(start);
            EXPECT_EQ(m_doc.AddNewObject(junction), 1);
            m_doc.FinishEdit();
        }
        ++fan.wires;
        fan.lastLane = lane;
        const int entry = in.x - 20;
        const int row = std::max(out.y, in.y) + 40 + 10 * (m_lanes % 4);
        std::vector<CPoint> path{start, CPoint(lane, out.y)};
        if (entry > lane) {
            path.push_back(CPoint(lane, in.y));
        } else {
            // The input lies left of the output: go round below both.
            path.push_back(CPoint(lane, row));
            path.push_back(CPoint(entry, row));
            path.push_back(CPoint(entry, in.y));
        }
        path.push_back(in);
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            if (path[i] == path[i + 1]) continue;
            // Lines are kept with their start above or left of their end.
            CPoint a = path[i], z = path[i + 1];
            if (z.x < a.x || z.y < a.y) std::swap(a, z);
            auto* wire = new CPelkWire;
            wire->SetPosition(a);
            wire->SetEndPoint(z);
            EXPECT_EQ(m_doc.AddNewObject(wire), 1);
            m_doc.FinishEdit();
        }
    }

    // Record string `string` of the part (its type's table) becomes value.
    void Set(const CString& partsNo, int string, const char* value) {
        auto it = m_parts.find(partsNo.str());
        ASSERT_NE(it, m_parts.end()) << partsNo.str();
        const char* keyword = it->second.keyword.c_str();
        ParamStore& store = m_doc.m_params;
        // A part placed by the tool has no record yet: it claims one, as the
        // parameter dialogs' accessors do.
        int r = store.FindRecord(keyword, partsNo);
        if (r < 0) {
            r = store.FindFreeRecord(keyword);
            ASSERT_GE(r, 0) << partsNo.str();
            *store.String(keyword, r, 0) = partsNo;
        }
        *store.String(keyword, r, string) = value;
    }

    bool Save(const std::string& path) { return m_doc.OnSaveDocument(path.c_str()) != FALSE; }

    CPelkDoc& Doc() { return m_doc; }
    std::vector<std::string> boxes; // what the document asked while building

  private:
    struct Placed {
        std::string keyword;
        std::map<std::string, CPoint> pins; // by pin number
    };

    bool Pin(const CString& partsNo, const char* number, CPoint& at) {
        auto it = m_parts.find(partsNo.str());
        if (it == m_parts.end()) return false;
        auto pin = it->second.pins.find(number);
        if (pin == it->second.pins.end()) return false;
        at = pin->second;
        return true;
    }

    CPelkDoc m_doc;
    struct Fanout {
        int wires = 0;
        int lastLane = 0; // the lane the latest wire took
    };

    std::map<std::string, Placed> m_parts;
    std::map<std::string, Fanout> m_fanout; // by parts number of the output
    int m_lanes = 0;
};

} // namespace testkit
