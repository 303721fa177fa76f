// The parameter dialogs of SIGGEN, GENER, TXTIN and WAVIN, driven through
// the modal hook on a document whose selected part the test names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fw/core/crt.h"
#include "fw/dlg/FileDialog.h"
#include "signals/formats/WavFile.h"
#include "signals/plot/PartRecord.h"
#include "signals/sources/GenerView.h"
#include "signals/sources/SigGenView.h"
#include "signals/sources/SourceFiles.h"
#include "signals/sources/TxtInView.h"
#include "signals/sources/WavInView.h"
#include "tests/signals/MonitorFixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the parameter dialogs from inside their own modal loops. A test puts a part's record into
// the document, names the selected part, installs a hook and then calls DoModal; the hook reads
// and fills the controls and presses a button, which ends the dialog. What the hook sees leaves it
// through locals captured by reference, and what the dialog stores is read from the document
// afterwards. The selection and the hook must both be in place before DoModal, since nothing else
// would answer or close the dialog.
class SourceDialogs : public sigtest::MonitorFixture {
  protected:
    void SetUp() override {
        MonitorFixture::SetUp();
        dir = testkit::FreshTestDir("sigsrc_dlg");
    }
    // Answers still queued for file dialogs are dropped, so that a test that ended early can't
    // hand its file to a later one. The folder goes last, after the base fixture has shut down.
    void TearDown() override {
        fw::ClearFileDialogAnswers();
        MonitorFixture::TearDown();
        fs::remove_all(dir);
    }

    // The selected part: partsNo of the keyword's type.
    void Select(const char* keyword, const char* partsNo) {
        // The query is kept by the document and runs after this call has returned, so it holds its
        // own copies of the strings, not the pointers. It answers only for the given type: after
        // Select("SIGGEN", "S1") a query for "WAVIN" gets an empty number.
        const std::string type = keyword, no = partsNo;
        doc->m_params.SetSelectedPartQuery(
            [type, no](const char* k) { return type == k ? CString(no.c_str()) : CString(); });
    }
    // GetParams is called for its effect, not its result: the part must have a record before
    // FindRecord runs, because the index is used unchecked and is negative for a missing part. The
    // reference points into the document's own records, so a test can hold it across DoModal and
    // see what the dialog stored.
    template <class R> R& Record(const char* keyword, const char* partsNo) {
        doc->m_params.GetParams<R>(keyword, partsNo);
        return doc->m_params.Records<R>(keyword)[doc->m_params.FindRecord(keyword, partsNo)];
    }
    static CString Text(CDialog& d, int id) {
        CString s;
        d.GetDlgItem(id)->GetWindowText(s);
        return s;
    }

    fs::path dir;
};

TEST_F(SourceDialogs, SigGenShowsAndStoresItsParameters) {
    SigGenFftParams& rec = Record<SigGenFftParams>("SIGGEN", "S1");
    Select("SIGGEN", "S1");
    std::vector<CString> shown;
    std::vector<UINT> checks;
    // Both flags start at the opposite of what is expected, so a hook that never runs fails the
    // test.
    bool freqEnabled = false, freqEnabledAfterNoise = true;
    CDialog::SetModalHook([&](CDialog& d) {
        for (int id : {1065, 1050, 1066, 1067})
            shown.push_back(Text(d, id));
        // In the order SIN, SQ, TRI, SAW, WH, so the expected {1, 0, 0, 0, 0} means that a new
        // record starts as a sine.
        for (int id : {1075, 1076, 1077, 1079, 1078})
            checks.push_back(d.IsDlgButtonChecked(id));
        freqEnabled = d.GetDlgItem(1050)->IsWindowEnabled();
        fw::DlgSetText(&d, "1065", "8000");
        fw::DlgSetText(&d, "1050", "250.5");
        fw::DlgSetText(&d, "1066", "0.75");
        fw::DlgSetText(&d, "1067", "0.125");
        // WH disables the frequency field. TRI is chosen afterwards, so the test also shows that
        // the 250.5 typed earlier survives the change and is stored.
        fw::DlgCheck(&d, "1078", true);
        freqEnabledAfterNoise = d.GetDlgItem(1050)->IsWindowEnabled();
        fw::DlgCheck(&d, "1077", true);
        fw::DlgPress(&d, "OK");
    });
    CSigGenPara dlg(nullptr, doc);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<CString>{"22050", "1000", "10000", "1.0"}));
    EXPECT_EQ(checks, (std::vector<UINT>{1, 0, 0, 0, 0}));
    EXPECT_TRUE(freqEnabled);
    EXPECT_FALSE(freqEnabledAfterNoise);
    // Fields 1065, 1050, 1066 and 1067 end up in strings 6, 7, 9 and 10; string 8 between them
    // holds the code of the checked radio.
    EXPECT_EQ(rec.str[6], "8000");
    EXPECT_EQ(rec.str[7], "250.5");
    EXPECT_EQ(rec.str[8], "TRI");
    EXPECT_EQ(rec.str[9], "0.75");
    EXPECT_EQ(rec.str[10], "0.125");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_bParamsOnlyModified, 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SourceDialogs, SigGenCodesTheRadiosShow) {
    struct Case {
        const char* code;
        int checked;
    };
    // Codes are matched by exact case, and whatever matches none of the other four shows as WH:
    // "sin" and the empty string both check 1078.
    const Case cases[] = {{"SIN", 1075}, {"SQ", 1076},  {"TRI", 1077}, {"SAW", 1079},
                          {"WH", 1078},  {"sin", 1078}, {"", 1078}};
    for (const Case& c : cases) {
        Record<SigGenFftParams>("SIGGEN", "S1").str[8] = c.code;
        Select("SIGGEN", "S1");
        std::vector<int> checked;
        CDialog::SetModalHook([&](CDialog& d) {
            // Collects every checked radio instead of testing the expected one, so two checked at
            // once, or none, also fail.
            for (int id : {1075, 1076, 1077, 1078, 1079})
                if (d.IsDlgButtonChecked(id)) checked.push_back(id);
            fw::DlgPress(&d, "Cancel");
        });
        CSigGenPara dlg(nullptr, doc);
        dlg.DoModal();
        EXPECT_EQ(checked, std::vector<int>{c.checked}) << c.code;
    }
}

TEST_F(SourceDialogs, SigGenWarnsAboveTenMillionSamples) {
    struct Case {
        const char *rate, *length;
        bool warns;
    };
    // The warning depends on rate times length and comes only above the limit: 1000 * 10000 is
    // exactly ten million and passes, while 1000 * 10000.001 is one sample more and warns.
    const Case cases[] = {
        {"1000", "10000", false},    // exactly 10000000
        {"1000", "10000.001", true}, // 10000001
        {"22050", "1.0", false},
    };
    for (const Case& c : cases) {
        Record<SigGenFftParams>("SIGGEN", "S1");
        Select("SIGGEN", "S1");
        CDialog::SetModalHook([&](CDialog& d) {
            fw::DlgSetText(&d, "1065", c.rate);
            fw::DlgSetText(&d, "1067", c.length);
            fw::DlgPress(&d, "OK");
        });
        CSigGenPara dlg(nullptr, doc);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // Taken once into a local, because reading the boxes also empties the log; the next case
        // then starts with none.
        const std::vector<std::string> boxes = Boxes();
        EXPECT_EQ(boxes, c.warns ? std::vector<std::string>{kSigGenHugeWarning}
                                 : std::vector<std::string>{})
            << c.length;
        // Stored all the same.
        EXPECT_EQ(Record<SigGenFftParams>("SIGGEN", "S1").str[10], c.length);
    }
}

TEST_F(SourceDialogs, TextsAreCutToTwentyNineBytesWithoutSplittingACharacter) {
    SigGenFftParams& rec = Record<SigGenFftParams>("SIGGEN", "S1");
    Select("SIGGEN", "S1");
    const std::string kanji = "\x90\x94"; // one double-byte character
    CDialog::SetModalHook([&](CDialog& d) {
        d.GetDlgItem(1065)->SetWindowText((std::string(40, '1')).c_str());
        // 28 digits and a two-byte character make 30 bytes. A plain cut at 29 would keep the lead
        // byte 0x90 alone, so the whole character is dropped and 28 bytes remain.
        d.GetDlgItem(1066)->SetWindowText((std::string(28, '2') + kanji).c_str());
        fw::DlgPress(&d, "OK");
    });
    CSigGenPara dlg(nullptr, doc);
    dlg.DoModal();
    EXPECT_EQ(rec.str[6], std::string(29, '1').c_str());
    EXPECT_EQ(rec.str[9], std::string(28, '2').c_str());
}

TEST_F(SourceDialogs, APartWithoutARecordIsToldAndNoDialogShows) {
    // Ten parts use up the records of each type, so S10, W10 and G10 find neither their own record
    // nor a free one. An empty number gets the other prompt.
    for (int i = 0; i < 10; ++i) {
        const CString no = CString("S") + VFormatInt(i);
        Record<SigGenFftParams>("SIGGEN", no);
        Record<SampleFileParams>("TXTIN", no);
        Record<SampleFileParams>("WAVIN", no);
        *doc->m_params.String("GENER", i, 0) = no;
    }
    bool shown = false;
    // OK is pressed so that a dialog that does appear closes and fails the check on shown, instead
    // of waiting for input.
    CDialog::SetModalHook([&](CDialog& d) {
        shown = true;
        fw::DlgPress(&d, "OK");
    });
    struct Case {
        const char* keyword;
        const char* partsNo;
        std::string box;
    };
    const Case cases[] = {
        {"SIGGEN", "", kNoPartsNumberPrompt}, {"SIGGEN", "S10", NoFreeRecordPrompt("S10").str()},
        {"TXTIN", "", kNoPartsNumberPrompt},  {"WAVIN", "W10", NoFreeRecordPrompt("W10").str()},
        {"GENER", "", kNoPartsNumberPrompt},  {"GENER", "G10", NoFreeRecordPrompt("G10").str()},
    };
    for (const Case& c : cases) {
        Select(c.keyword, c.partsNo);
        // Starts at a value other than IDCANCEL, so a keyword that no branch below handles can't
        // pass.
        int result = 0;
        const std::string k = c.keyword;
        if (k == "SIGGEN") result = CSigGenPara(nullptr, doc).DoModal();
        if (k == "TXTIN") result = CTxtInPara(nullptr, doc).DoModal();
        if (k == "WAVIN") result = CWavInPara(nullptr, doc).DoModal();
        if (k == "GENER") result = CGenerPara(nullptr, doc).DoModal();
        EXPECT_EQ(result, IDCANCEL) << k << c.partsNo;
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << k << c.partsNo;
    }
    EXPECT_FALSE(shown);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(SourceDialogs, TxtInChangeInputFileStoresTheFileAndItsCount) {
    const fs::path file = dir / "samples.txt";
    std::ofstream(file, std::ios::binary) << "1\r\n2\r\n3\r\n4\r\n5\r\n";
    SampleFileParams& rec = Record<SampleFileParams>("TXTIN", "T1");
    // A value other than "0", so that the reset made by choosing a file can be seen.
    rec.str[6] = "0.5";
    Select("TXTIN", "T1");
    CString label;
    CDialog::SetModalHook([&](CDialog& d) {
        // The answer is queued before the press, because the button opens the file dialog while
        // DlgPress is still running.
        fw::QueueFileDialogAnswer(file.string());
        fw::DlgPress(&d, "1058");
        label = Text(d, 1060);
        fw::DlgSetText(&d, "1065", "48000");
        fw::DlgPress(&d, "Cancel"); // the file stays chosen; the rate is not stored
    });
    CTxtInPara(nullptr, doc).DoModal();
    EXPECT_EQ(label, "samples.txt");
    EXPECT_EQ(rec.str[2], file.string().c_str());
    EXPECT_EQ(rec.str[3], "samples.txt");
    EXPECT_EQ(rec.str[6], "0");
    EXPECT_EQ(rec.str[11], "5");
    EXPECT_EQ(rec.str[8], "22050");
    // The run length follows the count of the chosen file, here its five lines, even though the
    // dialog was cancelled.
    EXPECT_EQ(doc->m_nRunLength, 5);
    EXPECT_TRUE(doc->IsModified());

    // OK stores the rate as typed; an illegal file is told at once.
    std::ofstream(dir / "bad.txt", std::ios::binary) << "1 2 x";
    CDialog::SetModalHook([&](CDialog& d) {
        // The stored rate is shown again, not the 48000 typed before Cancel.
        EXPECT_EQ(Text(d, 1065), "22050");
        fw::QueueFileDialogAnswer((dir / "bad.txt").string());
        fw::DlgPress(&d, "1058");
        fw::DlgSetText(&d, "1065", "44100");
        fw::DlgPress(&d, "OK");
    });
    // Empties the log, so the check below sees only the boxes of the second dialog.
    Boxes();
    CTxtInPara(nullptr, doc).DoModal();
    EXPECT_EQ(Boxes(), std::vector<std::string>{sigsrc::kIllegalTextMessage});
    EXPECT_EQ(rec.str[8], "44100");
    EXPECT_EQ(rec.str[3], "bad.txt");
}

TEST_F(SourceDialogs, WavInChangeInputFileStoresTheHeader) {
    const fs::path file = dir / "mono.wav";
    const double v[] = {1, 2, 3, 4, 5};
    ASSERT_EQ(sigformats::WriteWave(file.string().c_str(), 8000, 8, 1, v, nullptr, 5),
              sigformats::WavStatus::Ok);
    SampleFileParams& rec = Record<SampleFileParams>("WAVIN", "W1");
    // String 6, string 4 and the flag are all set beforehand, to tell what choosing a file resets
    // (string 6 and the flag) from what it leaves alone (string 4).
    rec.str[6] = "1.5";
    rec.str[4] = "0.25";
    rec.bScaleSet = 1;
    Select("WAVIN", "W1");
    CDialog::SetModalHook([&](CDialog& d) {
        EXPECT_EQ(Text(d, 1060), "");
        fw::QueueFileDialogAnswer(file.string());
        fw::DlgPress(&d, "1058");
        EXPECT_EQ(Text(d, 1060), "mono.wav");
        fw::DlgPress(&d, "OK");
    });
    CWavInPara(nullptr, doc).DoModal();
    EXPECT_EQ(rec.str[2], file.string().c_str());
    EXPECT_EQ(rec.str[3], "mono.wav");
    // 8000 Hz, 8 bits, 1 channel, 5 samples; RIFF 4 + 24 + 8 + 5 + 1 (pad).
    const std::vector<CString> format(rec.str + 8, rec.str + 14);
    // With one channel of 8 bits a sample takes one byte, so the five samples are also five bytes
    // of data and both counts read "5".
    EXPECT_EQ(format, (std::vector<CString>{"8000", "8", "1", "5", "42", "5"}));
    EXPECT_EQ(rec.str[6], "0");
    EXPECT_EQ(rec.str[4], "0.25"); // the other scale strings stay
    EXPECT_EQ(rec.bScaleSet, 0);
    EXPECT_TRUE(Boxes().empty());

    // A file that is not a WAV file is stored and told; the header strings
    // stay those of the last good file.
    std::ofstream(dir / "notes.wav", std::ios::binary) << "hello";
    CDialog::SetModalHook([&](CDialog& d) {
        fw::QueueFileDialogAnswer((dir / "notes.wav").string());
        fw::DlgPress(&d, "1058");
        fw::DlgPress(&d, "OK");
    });
    CWavInPara(nullptr, doc).DoModal();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"notes.wav is not a RIFF WAVE file.  "});
    EXPECT_EQ(rec.str[3], "notes.wav");
    EXPECT_EQ(rec.str[11], "5");
}

TEST_F(SourceDialogs, GenerNamesAFreeSlotForEachPart) {
    // Reads string s of GENER record i straight from the store, to check which slot a part was
    // given and not just that its values can be found.
    const auto slot = [this](int i, int s) { return *doc->m_params.String("GENER", i, s); };
    for (const char* no : {"G1", "G2"}) {
        Select("GENER", no);
        std::vector<CString> shown;
        UINT sine = 0;
        CDialog::SetModalHook([&](CDialog& d) {
            for (int id : {1050, 1065, 1066})
                shown.push_back(Text(d, id));
            sine = d.IsDlgButtonChecked(1075);
            fw::DlgSetText(&d, "1050", std::string(no) == "G1" ? "440" : "880");
            fw::DlgCheck(&d, "1076", true);
            fw::DlgPress(&d, "OK");
        });
        EXPECT_EQ(CGenerPara(nullptr, doc).DoModal(), IDOK);
        // Checked for G2 as well: its dialog opens with the defaults and the sine, not with the
        // 440 and SQ just stored for G1, because it gets a slot of its own.
        EXPECT_EQ(shown, (std::vector<CString>{"1000", "22050", "50"})) << no;
        EXPECT_EQ(sine, 1u) << no;
    }
    EXPECT_EQ(slot(0, 0), "G1");
    EXPECT_EQ(slot(0, 1), "440");
    EXPECT_EQ(slot(0, 3), "SQ");
    EXPECT_EQ(slot(1, 0), "G2");
    EXPECT_EQ(slot(1, 1), "880");
    // G1 again finds its own slot.
    Select("GENER", "G1");
    CString shown;
    CDialog::SetModalHook([&](CDialog& d) {
        // 440 comes from slot 0; the default 1000 here would mean that G1 had been given a new
        // slot.
        shown = Text(d, 1050);
        fw::DlgPress(&d, "Cancel");
    });
    CGenerPara(nullptr, doc).DoModal();
    EXPECT_EQ(shown, "440");
    // GENER values are not saved with the schematic: nothing to mark.
    EXPECT_FALSE(doc->IsModified());
}

} // namespace
