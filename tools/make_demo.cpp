// make_demo: builds the demo schematic examples/demo.VL2 with the program's
// own document code.  A signal generator feeds a Butterworth low-pass filter
// whose output goes to a WAV file sink; wires join the O pin of each part to
// the I1 pin of the next (pins are known by their numbers), and a comment
// says what the diagram does.
//
//   make_demo <part library> <output .VL2>
//
// The parts come from the given library (the standard one is
// library/VMCMP1.ZPT); their parts numbers come from the library prefixes.
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "fw/dlg/MessageBox.h"
#include "library/Library.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"

namespace {

// The connection point of the pin whose number (block 0, shown or hidden
// mark dropped) is number, or false when the part has no such pin.
bool PinPoint(const CPelkPart& part, const CPartIndex& entry, const char* number, CPoint& out) {
    for (int i = 0; i < entry.GetPinCount(); ++i) {
        const char* pin = entry.GetPinNumber(i, 0);
        if (pin && (*pin == '+' || *pin == '-')) ++pin;
        if (pin && std::string(pin) == number) return part.GetPinPosition(i, out) != 0;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_demo <part library> <output .VL2>\n");
        return 2;
    }
    auto lib = std::make_unique<CPartLib>();
    if (!lib->Load(argv[1], nullptr, 1)) {
        std::fprintf(stderr, "make_demo: cannot read the part library %s\n", argv[1]);
        return 1;
    }
    ThePartLibraries().SetSlot(0, std::move(lib));

    CPelkDoc doc;
    // Any box the document raises means the demo is not what it should be.
    bool asked = false;
    doc.m_pfnMessageBox = [&asked](const char* text, UINT type) {
        std::fprintf(stderr, "make_demo: %s\n", text);
        asked = true;
        return (type & 0xF) == MB_YESNO ? IDNO : IDCANCEL;
    };
    doc.m_pfnFindPart = [](const char* name) -> const PelkPartEntry* { return FindPart(name); };
    doc.m_pfnFindAlternateSymbol = [](const char* name) -> const PelkPartEntry* {
        return FindAlternateSymbol(name);
    };
    if (!doc.OnNewDocument()) return 1;

    // The chain from left to right; the position is a part's lower right
    // corner, on the 10-unit grid so that the pins line up.
    struct Place {
        const char* keyword;
        CPoint position;
    };
    const Place chain[] = {
        {"SIGGEN", CPoint(200, 300)},
        {"BTWLPF", CPoint(400, 300)},
        {"WAVOUT", CPoint(600, 300)},
    };
    const int count = static_cast<int>(std::size(chain));
    CPoint lastOut;
    for (int k = 0; k < count; ++k) {
        const Place& place = chain[k];
        CPartIndex* entry = FindPart(place.keyword);
        if (!entry) {
            std::fprintf(stderr, "make_demo: the library has no part %s\n", place.keyword);
            return 1;
        }
        auto* part = new CPelkPart;
        part->SetFromLibraryEntry(entry, doc.m_nPartCount, &doc.m_params);
        doc.m_nPartCount++;
        part->SetPosition(place.position);
        CPoint in, out;
        const bool hasIn = PinPoint(*part, *entry, "I1", in);
        const bool hasOut = PinPoint(*part, *entry, "O", out);
        if ((k > 0 && !hasIn) || (k + 1 < count && !hasOut)) {
            std::fprintf(stderr, "make_demo: %s lacks the pin I1 or O\n", place.keyword);
            delete part;
            return 1;
        }
        if (doc.AddNewObject(part) != 1) {
            delete part;
            return 1;
        }
        doc.FinishEdit();
        if (k > 0) {
            auto* wire = new CPelkWire;
            wire->SetPosition(lastOut);
            wire->SetEndPoint(in);
            if (doc.AddNewObject(wire) != 1) {
                delete wire;
                return 1;
            }
            doc.FinishEdit();
        }
        lastOut = out;
    }

    auto* comment = new CPelkComment;
    comment->SetText("Demo: generator -> Butterworth LPF -> WAV file");
    comment->SetPosition(CPoint(140, 200));
    if (doc.AddNewObject(comment) != 1) {
        delete comment;
        return 1;
    }
    doc.FinishEdit();

    if (!doc.OnSaveDocument(argv[2]) || asked) {
        std::fprintf(stderr, "make_demo: saving %s failed\n", argv[2]);
        return 1;
    }
    doc.DeleteContents();
    FreePartLibraries();
    return 0;
}
