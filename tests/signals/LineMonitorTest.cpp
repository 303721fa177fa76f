// The LINEIN and LINEOUT monitors without their threads: what an idle
// monitor shows, the Scale Change and Channel Select commands on the
// part's record, and the parameter dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/dlg/DlgScript.h"
#include "res/SignalSourcesDialogs.h"
#include "signals/fft/FftScale.h"
#include "tests/signals/LineTestSupport.h"

namespace {

using line_test::Drawing;

// The tests share one pattern: put a part's record into the document, open its view, install a
// modal hook that plays the user, run the command, then read the record back. The records are held
// by reference, so what a dialog stores is seen in rec at once.
class LineMonitor : public line_test::LineFixture {
  protected:
    static CString Text(CDialog& d, int id) {
        CString s;
        d.GetDlgItem(id)->GetWindowText(s);
        return s;
    }
    void Select(const char* keyword, const char* partsNo) {
        const std::string type = keyword, no = partsNo;
        // The lambda keeps its own copies of both strings, because the document calls it later,
        // after Select has returned. For a keyword other than the selected one it answers with an
        // empty string, meaning no part of that type is selected.
        doc->m_params.SetSelectedPartQuery(
            [type, no](const char* k) { return type == k ? CString(no.c_str()) : CString(); });
    }
};

TEST_F(LineMonitor, IdleLineInAsksForBegin) {
    Line("LINEIN", "L1");
    auto* view = Open<CLineInView>("L1");
    const auto d = DrawView(view);
    EXPECT_EQ(d->Texts(), (std::vector<Drawing::Text>{
                              {60, 5, "Parts Name: LINEIN(Line Input), Parts Number:L1"},
                              {60, 25, "Choose [Tools] -> [LINEIN Begin] to see the wave"}}));
    EXPECT_EQ(d->RedTexts().size(), 1u);
}

// The first case has all the obstacles at once and each later one removes the foremost, which
// fixes the order of the checks: source, sampling rate, feedback loop, capture. A new check has to
// be given its place in this order.
TEST_F(LineMonitor, IdleLineOutShowsTheFirstThingThatKeepsItFromPlaying) {
    Line("LINEOUT", "LO1").str[1] = "A1";
    auto* view = Open<CLineOutView>("LO1");
    const struct {
        int fed, rate, loopMarker;
        std::vector<std::string> red;
    } cases[] = {
        {0,
         1,
         2,
         {"The source of LINEOUT needs to be LINEIN.", "Check the schematic and save it again."}},
        {1,
         1,
         2,
         {"LINEOUT does not supprt INTPL/DECIM.",
          "The sampling frequency is always 48kHz for LINEOUT."}},
        {1, 0, 2, {"Feedback-Loops are not allowed!!", "Check the schematic and save it again."}},
        {1, 0, 0, {"Open a monitor of LINEIN and begin capturing", "before you play LINEOUT."}},
    };
    for (const auto& c : cases) {
        // The adder on LINEOUT's input, as the analysis marked it.
        Part("ADDER", "A1", {{1, "L1"}, {2, "A1"}, {4, c.loopMarker == 2 ? "2" : "0"}});
        doc->m_bLineInFeedsLineOut = c.fed;
        doc->m_bRateChangeBeforeLineOut = c.rate;
        // The same view is drawn for each case, so the message must follow the document's present
        // state and not what held when the view was opened.
        const auto d = DrawView(view);
        std::vector<std::string> red;
        for (const auto& t : d->RedTexts())
            red.push_back(std::get<2>(t));
        EXPECT_EQ(red, c.red) << c.fed << c.rate << c.loopMarker;
        EXPECT_TRUE(d->HasText("Parts Name: LINEOUT(Line Output), Parts Number:LO1"));
    }
}

TEST_F(LineMonitor, FirstTimeScaleChangeOffersOneBlockAndStoresItFixed) {
    LineAudioParams& rec = Line("LINEIN", "L1");
    auto* view = Open<CLineInView>("L1");
    std::vector<CString> shown;
    // The hook must be in place before the command, which opens its dialog modally and returns
    // once the dialog is closed. It reads the offered values first and then presses a button to
    // end the dialog.
    CDialog::SetModalHook([&](CDialog& d) {
        for (int id :
             {IDC_WAVSCALE_XRANGE, IDC_WAVSCALE_YRANGE, IDC_WAVSCALE_XOFFSET, IDC_WAVSCALE_YOFFSET})
            shown.push_back(Text(d, id));
        fw::DlgPress(&d, "OK");
    });
    view->OnScaleChange();
    // 2048 / 48000 s in place of the stored 0.042, and the 16-bit range.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NEAR(VAtof(shown[0]), 2048.0 / 48000.0, 1e-15);
    EXPECT_DOUBLE_EQ(VAtof(shown[1]), 40000.0);
    // The record stores text with six decimals, so 2048 / 48000 = 0.0426666... comes back as
    // 0.042667. The dialog's own field above is held to a far tighter tolerance. Strings 11 to 14
    // are X range, Y range, X offset and Y offset.
    EXPECT_EQ(rec.str[11], "0.042667");
    EXPECT_EQ(rec.str[12], "40000.000000");
    EXPECT_EQ(rec.str[13], "0.000000");
    EXPECT_EQ(rec.str[14], "0.000000");
    // This flag ends the first-time offer. While it is 0 the dialog proposes its own values in
    // place of the stored ones; once OK has set it, the record is what counts.
    EXPECT_EQ(rec.bScaleSet, 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_bParamsOnlyModified, 1);

    // From then on the stored values are offered.
    rec.str[11] = "0.01";
    // The second hook appends to the same vector, so without clearing it at(0) would still be the
    // value of the first dialog. Cancel must leave the stored 0.01 alone.
    shown.clear();
    CDialog::SetModalHook([&](CDialog& d) {
        shown.push_back(Text(d, IDC_WAVSCALE_XRANGE));
        fw::DlgPress(&d, "Cancel");
    });
    view->OnScaleChange();
    EXPECT_DOUBLE_EQ(VAtof(shown.at(0)), 0.01);
    EXPECT_EQ(rec.str[11], "0.01");
}

// The dialog has to offer the range the plot shows before the scale is confirmed, 150 to 50 dB on
// a linear axis, so that pressing OK does not shift the picture. Strings 8 and 9 are top and
// bottom, 6 and 7 the start and end frequency.
TEST_F(LineMonitor, FirstFrequencyScaleChangeOffersFiftyNotMinusFifty) {
    LineAudioParams& rec = Line("LINEOUT", "LO1");
    rec.str[5] = "freq";
    auto* view = Open<CLineOutView>("LO1");
    std::vector<double> shown;
    int axisLog = -1;
    CDialog::SetModalHook([&](CDialog& d) {
        for (int id :
             {CFftScale::kTopDb, CFftScale::kBottomDb, CFftScale::kStartFreq, CFftScale::kEndFreq})
            shown.push_back(VAtof(Text(d, id)));
        // The axis is read before the hook switches it to logarithmic. Starting from -1, axisLog
        // also tells a hook that never ran from a linear axis.
        axisLog = d.IsDlgButtonChecked(CFftScale::kLog);
        fw::DlgCheck(&d, std::to_string(CFftScale::kLog).c_str(), true);
        fw::DlgPress(&d, "OK");
    });
    view->OnScaleChange();
    EXPECT_EQ(shown, (std::vector<double>{150.0, 50.0, 0.0, 10000.0}));
    EXPECT_EQ(axisLog, 0);
    EXPECT_EQ(rec.str[8], "150.000000");
    EXPECT_EQ(rec.str[9], "50.000000");
    EXPECT_EQ(rec.str[6], "0.000000");
    EXPECT_EQ(rec.str[7], "10000.000000");
    // "0" stands for the logarithmic axis just ticked, the same coding the drawing uses.
    EXPECT_EQ(rec.str[10], "0");
    EXPECT_EQ(rec.bScaleSet, 1);
}

// String 17 is the number of channels and string 19 the one shown. With a single channel the
// choice is disabled, and OK must keep the stored "2" although that channel is not among those on
// offer.
TEST_F(LineMonitor, ChannelSelectStoresTheChoiceAndOffersNoneForOneChannel) {
    LineAudioParams& rec = Line("LINEIN", "L1");
    auto* view = Open<CLineInView>("L1");
    const struct {
        const char *channels, *shown;
        int pick; // 0: press OK with what is offered
        bool leftChecked, enabled;
        const char* stored;
    } cases[] = {
        {"2", "1", IDC_WAVCHSEL_RIGHT, true, true, "2"},
        {"2", "2", IDC_WAVCHSEL_LEFT, false, true, "1"},
        {"1", "2", 0, false, false, "2"}, // nothing to choose: unchanged
    };
    for (const auto& c : cases) {
        rec.str[17] = c.channels;
        rec.str[19] = c.shown;
        bool left = false, enabled = false;
        CDialog::SetModalHook([&](CDialog& d) {
            // Both states are read before the pick, which would change the check mark being
            // tested.
            left = d.IsDlgButtonChecked(IDC_WAVCHSEL_LEFT);
            enabled = d.GetDlgItem(IDC_WAVCHSEL_LEFT)->IsWindowEnabled();
            if (c.pick) fw::DlgCheck(&d, std::to_string(c.pick).c_str(), true);
            fw::DlgPress(&d, "OK");
        });
        view->OnChannelSelect();
        EXPECT_EQ(left, c.leftChecked) << c.shown;
        EXPECT_EQ(enabled, c.enabled) << c.shown;
        EXPECT_EQ(rec.str[19], c.stored) << c.shown;
        EXPECT_EQ(doc->m_bParamsOnlyModified, 1);
    }
}

TEST_F(LineMonitor, ParameterDialogShowsAndStoresModeAndWindow) {
    LineAudioParams& rec = Line("LINEIN", "L1");
    rec.str[5] = "freq";
    rec.str[3] = "black";
    // The dialog is constructed without a part; it finds its record through the selection, so this
    // has to come before DoModal.
    Select("LINEIN", "L1");
    CString device, rate;
    std::vector<int> checked;
    // Both flags start at the opposite of what is expected, so the test fails if the hook never
    // runs.
    bool windowsEnabled = false, enabledAfterTime = true;
    CDialog::SetModalHook([&](CDialog& d) {
        device = Text(d, CLineInPara::kDevice);
        rate = Text(d, CLineInPara::kSamplingFreq);
        for (int id = 1092; id <= 1097; ++id)
            if (d.IsDlgButtonChecked(id)) checked.push_back(id);
        if (d.IsDlgButtonChecked(CLineInPara::kFreqDomain)) checked.push_back(1123);
        windowsEnabled = d.GetDlgItem(1096)->IsWindowEnabled();
        // The window is picked while its radio is enabled, and only then is the mode changed to
        // time, which disables the group. OK still stores the pick: 1095 was "black" and 1096
        // gives "black-h", disabled or not.
        fw::DlgCheck(&d, "1096", true);
        fw::DlgCheck(&d, "1122", true);
        enabledAfterTime = d.GetDlgItem(1096)->IsWindowEnabled();
        fw::DlgPress(&d, "OK");
    });
    CLineInPara dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(device, "Primary Sound Device");
    EXPECT_EQ(rate, "48000");
    EXPECT_EQ(checked, (std::vector<int>{1095, 1123}));
    EXPECT_TRUE(windowsEnabled);
    EXPECT_FALSE(enabledAfterTime);
    EXPECT_EQ(rec.str[5], "time");
    EXPECT_EQ(rec.str[3], "black-h");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_bParamsOnlyModified, 1);
}

// A window name the dialog does not know must survive it. No radio is checked, and OK then has no
// choice to write, so the name stays and the document is not marked as modified.
TEST_F(LineMonitor, UnknownWindowNameChecksNoRadioAndOkKeepsIt) {
    LineAudioParams& rec = Line("LINEOUT", "LO1");
    rec.str[3] = "kaiser";
    Select("LINEOUT", "LO1");
    int checkedWindows = -1;
    bool windowsEnabled = true;
    CString caption;
    CDialog::SetModalHook([&](CDialog& d) {
        d.GetWindowText(caption);
        // The count starts at 0 inside the hook and at -1 outside, so zero checked radios cannot
        // be confused with a dialog that never opened.
        checkedWindows = 0;
        for (int id = 1092; id <= 1097; ++id)
            checkedWindows += d.IsDlgButtonChecked(id);
        windowsEnabled = d.GetDlgItem(1092)->IsWindowEnabled();
        fw::DlgPress(&d, "OK");
    });
    CLineOutPara dlg;
    dlg.DoModal();
    EXPECT_EQ(caption, "LINEOUT Parameters");
    EXPECT_EQ(checkedWindows, 0);
    EXPECT_FALSE(windowsEnabled); // time mode
    EXPECT_EQ(rec.str[3], "kaiser");
    EXPECT_EQ(rec.str[5], "time");
    EXPECT_FALSE(doc->IsModified()); // nothing changed
}

TEST_F(LineMonitor, GetSamplesGivesTheDocumentsBlockAndTheFixedFormat) {
    Line("LINEIN", "L1");
    auto* view = Open<CLineInView>("L1");
    doc->m_lineInBlock.left[5] = 123.0;
    doc->m_lineInBlock.right[2047] = -7.0;
    // The targets are filled with 1.0 so that copied zeros are visible: left[6] must turn from 1
    // to 0. The caller provides room for 2048 values per channel, and index 2047 checks that the
    // copy reaches the last one.
    std::vector<double> left(2048, 1.0), right(2048, 1.0);
    view->GetSamples(left.data(), right.data());
    EXPECT_EQ(left[5], 123.0);
    EXPECT_EQ(left[6], 0.0);
    EXPECT_EQ(right[2047], -7.0);
    int fs = 0, bits = 0, channels = 0, frames = 0;
    EXPECT_EQ(CLineInView::GetFormat(&fs, &bits, &channels, &frames), 0);
    EXPECT_EQ(std::vector<int>({fs, bits, channels, frames}),
              std::vector<int>({48000, 16, 2, 2048}));
}

} // namespace
