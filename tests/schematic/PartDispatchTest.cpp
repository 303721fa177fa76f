// The part dispatch table: the parameter dialog of each keyword in the order
// Change Parameters compares them, the registration of parameter dialogs,
// and the parts-number characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schematic/PartDispatch.h"
#include "schematic/PartsNumber.h"

namespace {

// Keyword and parameter dialog class, in compare order.
const std::pair<const char*, const char*> kDialogs[] = {
    {"WAVIN", "CWavInPara"},       {"WAVOUT", "CWavOutPara"},   {"LINEIN", "CLineInPara"},
    {"LINEOUT", "CLineOutPara"},   {"TXTIN", "CTxtInPara"},     {"TXTOUT", "CTxtOutPara"},
    {"DELAY", "CDelayPara"},       {"QTZ", "CQtzPara"},         {"MULTI2", "CMulti2Para"},
    {"MULTIP", "CMultipPara"},     {"ADDER", "CAdderPara"},     {"SUBTR", "CSubtrPara"},
    {"DECIM", "CDecimPara"},       {"INTPL", "CIntplPara"},     {"FUNCABS", "CFuncAbsPara"},
    {"FUNCPOLY", "CFuncPolyPara"}, {"FIRFIL", "CFirFilPara"},   {"GENER", "CGenerPara"},
    {"SIGGEN", "CSigGenPara"},     {"IIRFIL", "CIirFilPara"},   {"BIQUAD", "CBiquadPara"},
    {"BIQUAD8", "CBiquad8Para"},   {"GRAEQ", "CGraEqPara"},     {"PARAEQ", "CParaEqPara"},
    {"LOWSH", "CLowShPara"},       {"HIGHSH", "CHighShPara"},   {"PEAKING", "CPeakingPara"},
    {"NOTCH", "CNotchPara"},       {"RMZLPF", "CRmzLpfPara"},   {"RMZHPF", "CRmzHpfPara"},
    {"RMZBPF", "CRmzBpfPara"},     {"RMZBRF", "CRmzBrfPara"},   {"WINLPF", "CWinLpfPara"},
    {"WINHPF", "CWinHpfPara"},     {"WINBPF", "CWinBpfPara"},   {"WINBRF", "CWinBrfPara"},
    {"CHBLPF", "CChvLpfPara"},     {"CHBHPF", "CChvHpfPara"},   {"CHBBPF", "CChvBpfPara"},
    {"CHBBRF", "CChvBrfPara"},     {"ICHBLPF", "CIchvLpfPara"}, {"ICHBHPF", "CIchvHpfPara"},
    {"ICHBBPF", "CIchvBpfPara"},   {"ICHBBRF", "CIchvBrfPara"}, {"BTWLPF", "CBtwLpfPara"},
    {"BTWHPF", "CBtwHpfPara"},     {"BTWBPF", "CBtwBpfPara"},   {"BTWBRF", "CBtwBrfPara"},
    {"BMPIN", "CBmpInPara"},       {"BMPOUT", "CBmpOutPara"},   {"SCOPE", "CScopePara"},
    {"FFTMON", "CFftPara"},
};

// Position matters here as well as content: row i of the table's order must be row i of kDialogs,
// so inserting or moving a dialog shifts every later row and needs the same change in both places.
TEST(PartDispatch, FiftyTwoParameterDialogsInCompareOrder) {
    std::vector<const PartDispatchEntry*> order = ParameterDialogOrder();
    // This must be an ASSERT because the loop indexes kDialogs by the size of the returned order;
    // a longer order would read past the end of the array.
    ASSERT_EQ(order.size(), std::size(kDialogs));
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(kDialogs[i].first);
        EXPECT_STREQ(order[i]->Keyword(), kDialogs[i].first);
        EXPECT_EQ(order[i]->dialogClass, kDialogs[i].second);
        // dialogOrder counts from one while the vector counts from zero: WAVIN at index 0 carries
        // 1 and FFTMON at index 51 carries 52.
        EXPECT_EQ(order[i]->dialogOrder, static_cast<int>(i) + 1);
        // Pointers are compared, so the lookup has to return the very row that the order lists,
        // not an equal copy of it.
        EXPECT_EQ(FindPartDispatch(kDialogs[i].first), order[i]);
    }
    // Every part type has a row; CNTRST and HIST have no parameter dialog.
    EXPECT_EQ(PartDispatchTable().size(), static_cast<size_t>(kPartTypeCount));
    // The null check is an ASSERT because the next line dereferences the result of the same
    // lookup.
    for (const char* k : {"CNTRST", "HIST"}) {
        ASSERT_NE(FindPartDispatch(k), nullptr) << k;
        EXPECT_FALSE(FindPartDispatch(k)->HasParameterDialog()) << k;
    }
    // Having a monitor is independent of having a parameter dialog: HIST has only the monitor,
    // CNTRST has neither.
    EXPECT_FALSE(FindPartDispatch("CNTRST")->HasMonitor());
    EXPECT_TRUE(FindPartDispatch("HIST")->HasMonitor());
    // An unknown keyword gives null instead of a default row, so callers have to check before
    // using the result.
    EXPECT_EQ(FindPartDispatch(""), nullptr);
    EXPECT_EQ(FindPartDispatch("adder"), nullptr) << "exact comparison";
}

// Registrations live outside the fixture and would carry over into later tests, so each test that
// registers dialogs should use this fixture.
class ParameterDialogs : public ::testing::Test {
  protected:
    void TearDown() override {
        // Registering an empty callback removes a dialog. Going through the whole order clears
        // every keyword that can hold one, whichever of them the test used.
        for (const PartDispatchEntry* e : ParameterDialogOrder())
            RegisterParameterDialog(e->Keyword(), nullptr);
    }
};

// The callbacks hold a reference to the local vector, so they must not be run once the test body
// has returned; TearDown only replaces them.
TEST_F(ParameterDialogs, RegisteredRunsUnregisteredIsToldAndTypesWithoutOneOpenNothing) {
    std::vector<std::string> ran;
    EXPECT_TRUE(RegisterParameterDialog("ADDER", [&] { ran.push_back("adder"); }));
    EXPECT_TRUE(RegisterParameterDialog("FFTMON", [&] { ran.push_back("fft"); }));
    // Registration is refused both for a known part that has no dialog and for a keyword that is
    // not in the table, and the refused callback is dropped.
    EXPECT_FALSE(RegisterParameterDialog("HIST", [&] { ran.push_back("hist"); }));
    EXPECT_FALSE(RegisterParameterDialog("NOPE", [&] { ran.push_back("nope"); }));

    EXPECT_EQ(RunParameterDialog("ADDER"), ParameterDialogResult::Ran);
    EXPECT_EQ(RunParameterDialog("FFTMON"), ParameterDialogResult::Ran);
    // SUBTR has a dialog row but no callback here, which is reported differently from a part that
    // has no dialog at all.
    EXPECT_EQ(RunParameterDialog("SUBTR"), ParameterDialogResult::NotRegistered);
    for (const char* none : {"CNTRST", "HIST", "", "adder"})
        EXPECT_EQ(RunParameterDialog(none), ParameterDialogResult::NoDialog) << none;
    // A null keyword is answered like an unknown one.
    EXPECT_EQ(RunParameterDialog(nullptr), ParameterDialogResult::NoDialog);
    // The exact list shows that each registered callback ran once, in call order, and that neither
    // refused one ran.
    EXPECT_EQ(ran, (std::vector<std::string>{"adder", "fft"}));

    // Removing one puts it back to "not registered".
    RegisterParameterDialog("ADDER", nullptr);
    EXPECT_EQ(RunParameterDialog("ADDER"), ParameterDialogResult::NotRegistered);
}

// The empty string counts as valid, so a part without a number passes. The refused characters
// include blanks, separators, quotes, line ends and bytes beyond ASCII.
TEST(PartsNumber, OnlyCharactersThatSurviveTheNetlist) {
    for (const char* ok : {"", "U1", "u12", "IC-3", "A_B", "V+", "1234567"})
        EXPECT_TRUE(IsValidPartsNumber(ok)) << ok;
    for (const char* bad :
         {"U 1", "U.1", "U;1", "U,1", "U\"1", "U\t1", "U\r\n", "\x82\xa0", "U/1", "U*"})
        EXPECT_FALSE(IsValidPartsNumber(bad)) << bad;
}

} // namespace
