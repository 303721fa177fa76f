// The demo schematic examples/demo.VL2: it opens with the standard part
// library, holds the generator -> Butterworth low-pass -> WAV file chain
// wired pin to pin with its comment, and saves back to the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "fw/dlg/MessageBox.h"
#include "library/Library.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"

namespace {

// Loads the demo document through the real part library and checks its contents, its wiring and
// its saved bytes. The library is loaded once for the suite into slot 0, and each test then opens
// a new document whose lookup hooks search the loaded libraries. Message boxes are captured in a
// list instead of being shown, so a test can require that none appeared. Objects gathers the live
// objects of one type, and Part and Pin build on it and on the library to find the points where
// wires must end.
const std::string kDemoPath = std::string(VELMORA_SOURCE_DIR) + "/examples/demo.VL2";

// Reads in binary mode so that line ends stay untouched. A file that can't be opened gives an
// empty vector, not an error.
std::vector<BYTE> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

struct Demo : ::testing::Test {
    CPelkDoc doc;
    std::vector<std::string> boxes;

    static void SetUpTestSuite() {
        auto lib = std::make_unique<CPartLib>();
        const std::string path = std::string(VELMORA_SOURCE_DIR) + "/library/VMCMP1.ZPT";
        // A fatal assertion leaves this function at once, so a library that failed to load is
        // never put into the slot.
        ASSERT_EQ(lib->Load(path.c_str(), nullptr, 1), 1) << path;
        ThePartLibraries().SetSlot(0, std::move(lib));
    }
    static void TearDownTestSuite() { FreePartLibraries(); }

    void SetUp() override {
        // The hooks must be set before OnOpenDocument below, because parts are resolved while the
        // document loads.
        doc.m_pfnFindPart = [](const char* name) -> const PelkPartEntry* { return FindPart(name); };
        doc.m_pfnFindAlternateSymbol = [](const char* name) -> const PelkPartEntry* {
            return FindAlternateSymbol(name);
        };
        // Every box is recorded and answered with IDCANCEL.
        doc.m_pfnMessageBox = [this](const char* text, UINT) {
            boxes.push_back(text);
            return IDCANCEL;
        };
        ASSERT_TRUE(doc.OnOpenDocument(kDemoPath.c_str())) << kDemoPath;
    }

    // Walks the level lists from 0 up to and including the undo count, so a count of 2 reads three
    // lists. Objects flagged as deleted are left out.
    std::vector<CPelkObj*> Objects(int type) {
        std::vector<CPelkObj*> out;
        for (int i = 0; i <= doc.GetUndoCount(); ++i)
            for (CPelkObj* o : *doc.GetLevelList(i))
                if (o->GetType() == type && !(o->m_nFlags & kPelkDeleted)) out.push_back(o);
        return out;
    }
    // Returns the first live part with this keyword, or null when there is none, so callers assert
    // the result before using it.
    CPelkPart* Part(const char* keyword) {
        for (CPelkObj* o : Objects(kPelkTypePart)) {
            auto* p = static_cast<CPelkPart*>(o);
            if (p->m_pszPartName == keyword) return p;
        }
        return nullptr;
    }
    // The connection point of a pin found by its library pin number (block
    // 0, its shown or hidden mark dropped).
    static CPoint Pin(const CPelkPart& part, const char* name) {
        const CPartIndex* entry = FindPart(part.m_pszPartName);
        EXPECT_NE(entry, nullptr);
        // EXPECT_NE doesn't stop the function, so the entry is tested again here; a null one skips
        // the loop and ends in the failure below.
        for (int i = 0; entry && i < entry->GetPinCount(); ++i) {
            const char* pin = entry->GetPinNumber(i, 0);
            // A leading plus or minus is stepped over, so "+I1" and "-I1" both match "I1".
            if (pin && (*pin == '+' || *pin == '-')) ++pin;
            CPoint pt;
            if (pin && std::string(pin) == name && part.GetPinPosition(i, pt)) return pt;
        }
        ADD_FAILURE() << part.m_pszPartName.c_str() << " has no pin " << name;
        return CPoint(-1, -1);
    }
};

TEST_F(Demo, OpensCompletelyWithTheThreePartsAndTheirRecords) {
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(doc.m_bLoadIncomplete, 0);
    EXPECT_EQ(doc.m_bMissingParts, 0);
    EXPECT_TRUE(doc.ObjectsOutsideSheet().empty());
    EXPECT_EQ(Objects(kPelkTypePart).size(), 3u);

    // Keyword, the reference prefix its parts number starts with.
    const struct {
        const char* keyword;
        const char* prefix;
    } cases[] = {{"SIGGEN", "SG"}, {"BTWLPF", "BL"}, {"WAVOUT", "WO"}};
    std::vector<std::string> numbers;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        CPelkPart* p = Part(c.keyword);
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p->m_pLibEntry, nullptr) << "resolved against the library";
        const std::string number = p->m_pszPartNumber.c_str();
        // rfind with position 0 can match only at the start: "SG1" gives 0 for the prefix "SG",
        // while "XSG1" gives npos.
        EXPECT_EQ(number.rfind(c.prefix, 0), 0u) << number;
        // Both characters of the prefix are already counted, so more than 2 means something
        // follows it.
        EXPECT_GT(number.size(), 2u) << number;
        EXPECT_GE(doc.m_params.FindRecord(c.keyword, number.c_str()), 0)
            << "each part has its own parameter record";
        // Compares with the numbers of the earlier cases only, which covers each pair once.
        for (const std::string& other : numbers)
            EXPECT_NE(number, other);
        numbers.push_back(number);
    }
}

TEST_F(Demo, WiresJoinEachOutputToTheNextInputAndTheCommentSaysSo) {
    CPelkPart* gen = Part("SIGGEN");
    CPelkPart* lpf = Part("BTWLPF");
    CPelkPart* wav = Part("WAVOUT");
    ASSERT_TRUE(gen && lpf && wav);
    const std::vector<CPelkObj*> wires = Objects(kPelkTypeWire);
    ASSERT_EQ(wires.size(), 2u);
    // A wire may have been drawn from either end, so both orders of its end points count. The
    // points must match exactly.
    auto joined = [&](CPoint a, CPoint b) {
        for (CPelkObj* o : wires) {
            const auto* w = static_cast<const CPelkWire*>(o);
            const CPoint p1 = w->GetPosition(), p2 = w->GetEndPoint();
            if ((p1 == a && p2 == b) || (p1 == b && p2 == a)) return true;
        }
        return false;
    };
    EXPECT_TRUE(joined(Pin(*gen, "O"), Pin(*lpf, "I1")));
    EXPECT_TRUE(joined(Pin(*lpf, "O"), Pin(*wav, "I1")));

    const std::vector<CPelkObj*> comments = Objects(kPelkTypeComment);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_STREQ(static_cast<CPelkComment*>(comments[0])->m_pszText.c_str(),
                 "Demo: generator -> Butterworth LPF -> WAV file");
}

TEST_F(Demo, SavingAgainGivesTheSameBytes) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array, and
    // the path is built only after the call.
    char tmpl[] = "/tmp/velmora-demo-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl, path = dir + "/again.VL2";
    EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_TRUE(boxes.empty());
    const std::vector<BYTE> original = ReadFile(kDemoPath), again = ReadFile(path);
    std::system(("rm -rf '" + dir + "'").c_str());
    // Two unreadable files would both read as empty and compare equal; this check rules that out.
    ASSERT_FALSE(original.empty());
    EXPECT_EQ(again, original);
}

} // namespace
