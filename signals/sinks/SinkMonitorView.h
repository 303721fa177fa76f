// What the TXTOUT and WAVOUT monitors share.  Both are simulation drivers:
// every drawing runs the chain that feeds the part's input I1 through the
// engine (RunOffline sizes the arrays and plans the run length), keeps the
// result, mirrors its format in the part's record, writes two caption lines
// and plots the selected channel against time.  Their Save commands write
// the kept result.
//
// A drawing that does not end in a valid signal (no parts number, an open
// input, a loop or LINEIN in the diagram, a source that gives nothing)
// forgets the kept result, so a Save after it writes nothing and says why.
// A Save never writes over a file that the chain feeding the part reads.
#pragma once

#include <initializer_list>
#include <vector>

#include "schematic/ParamRecords.h"
#include "sim/engine/SignalDescriptor.h"
#include "sim/monitor/MonitorView.h"

class CPelkDoc;

// One line of text a monitor draws at (x, y).
struct MonitorLine {
    int x;
    int y;
    const char* text;
};
// Draws the lines in red and puts the text colour back.
void DrawRedLines(CDC* pDC, std::initializer_list<MonitorLine> lines);

// The input files that the parts on the chain into partsNo read (the files
// of WAVIN and TXTIN sources and of the coefficient-file filters), resolved
// as the readers resolve them (sigsrc::InputPath).
std::vector<CString> ChainInputFiles(CPelkDoc& doc, const CString& partsNo);
// True when both paths name one existing file (through links too).
bool IsSameFile(const CString& a, const CString& b);

class CSinkMonitorView : public CPrintableMonitorView {
    DECLARE_DYNAMIC(CSinkMonitorView)
  public:
    // What differs between the sink types.
    struct Kind {
        const char* keyword;
        int CPelkDoc::*lineInFeeds; // the analysis flag: LINEIN feeds this type
        const char* lineInRefusal;  // "LINEIN is not supported as a source of ..."
        const char* lineInAdvice;   // "Use WAVIN, TXTIN or SIGGEN along with ..."
        const char* partsName;      // first caption line, before the parts number
        std::vector<int> cached;    // record strings that mirror the descriptor
    };

    // The accessors of the part type's table (the store's lookup contract).
    SampleFileParams GetParams(const CString& key) const;
    void SetParams(const SampleFileParams& record, const CString& key) const;

    void OnDraw(CDC* pDC) override;

    // The signal of the last drawing, when it reached the part.
    bool HasSignal() const { return m_bHasSignal; }
    const SignalDescriptor& Signal() const { return m_signal; }
    const std::vector<double>& OutputL() const { return m_outputL; }
    const std::vector<double>& OutputR() const { return m_outputR; }
    // The output array of the signal's selected channel.
    const std::vector<double>& SelectedOutput() const {
        return m_signal.nSelChannel == 1 ? m_outputL : m_outputR;
    }

    void OnScaleChange();

  protected:
    explicit CSinkMonitorView(const Kind& kind) : m_kind(kind) {}

    // The second caption line and what the monitor draws before the plot.
    virtual void DrawSignalInfo(CDC* pDC, const SampleFileParams& rec) = 0;
    // The label drawn left of the plot, or null.
    virtual const char* ChannelLabel() const { return nullptr; }

    // The output file the record names (string 2), resolved as the input
    // files are: a Windows path mapped, a relative one taken from the
    // schematic's folder; empty when none is set.
    CString OutputPath(const SampleFileParams& rec) const;
    // Before a Save to path: the part has a number and a computed signal,
    // the path is set and the chain does not read it.  Otherwise says why
    // and returns false.
    bool MaySave(const SampleFileParams& rec, const CString& path) const;
    // The " cannot be overwritten!!" box naming the file of path.
    static void ShowCannotWrite(const CString& path);

    DECLARE_MESSAGE_MAP()

  private:
    // The refusals of the drawing, in order; true when one was drawn.
    bool DrawRefusal(CDC* pDC, const CPelkDoc& doc, const SampleFileParams& rec);
    void KeepSignal(OfflineRunResult& run);
    void ForgetSignal();
    // Writes the descriptor fields that differ into the record strings.
    void CacheDescriptor(SampleFileParams& rec);
    void PlotSignal(CDC* pDC, CPelkDoc& doc, const SampleFileParams& rec);

    const Kind& m_kind;
    bool m_bHasSignal = false;
    SignalDescriptor m_signal;
    std::vector<double> m_sourceL, m_sourceR, m_outputL, m_outputR;
};
