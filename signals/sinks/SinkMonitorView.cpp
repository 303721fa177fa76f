/*
 * Runs the chain behind a sink part on each drawing and keeps the computed signal for a later
 * Save. OnDraw first tries the refusals, then runs the engine, keeps the result, mirrors its
 * format into the record and plots it; a path that ends early clears the kept signal. MaySave
 * relies on that state and does not run the chain again. The automatic plot scale is left in the
 * document, where the Scale Change dialog picks it up.
 */
#include "signals/sinks/SinkMonitorView.h"

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "fw/core/crt.h"
#include "fw/core/paths.h"
#include "fw/dlg/MessageBox.h"
#include "fw/gdi/CDC.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/dsp/Fft.h"
#include "signals/plot/PartRecord.h"
#include "signals/plot/ScaleChange.h"
#include "signals/plot/TimePlot.h"
#include "signals/sources/SourceFiles.h"
#include "sim/engine/Engine.h"

namespace {

// The name of the file at path, without its folder.
CString FileNameOf(const CString& path) {
    CString name, ext;
    fw::SplitPath(path, nullptr, nullptr, &name, &ext);
    return name + ext;
}

} // namespace

// MonitorLine holds bare pointers, so a text built at run time must live until this returns.
void DrawRedLines(CDC* pDC, std::initializer_list<MonitorLine> lines) {
    const COLORREF old = pDC->SetTextColor(RGB(255, 0, 0));
    for (const MonitorLine& line : lines)
        pDC->TextOut(line.x, line.y, line.text);
    pDC->SetTextColor(old);
}

// Walks the schematic backwards from partsNo with a stack of parts numbers, taking each part's
// file and then pushing the parts that drive its inputs. The store stays locked throughout because
// the walk uses pointers to strings inside it.
std::vector<CString> ChainInputFiles(CPelkDoc& doc, const CString& partsNo) {
    ParamStore& store = doc.m_params;
    auto lock = store.Lock();
    const auto parts = IndexEvaluatedParts(store);
    std::vector<CString> files;
    std::set<std::string> seen;
    std::vector<CString> pending{partsNo};
    while (!pending.empty()) {
        const CString no = pending.back();
        pending.pop_back();
        // An open input ends its branch. The seen set stops loops and repeated visits: when S1
        // drives both inputs of a block, it is pushed twice, but the second insert fails and its
        // file is listed once.
        if (no.IsEmpty() || !seen.insert(no.str()).second) continue;
        const auto it = parts.find(no.str());
        if (it == parts.end()) continue;
        const PartType& type = *it->second.type;
        const int r = it->second.record;
        // A negative fileA means the part type reads no file.
        if (type.fileA >= 0)
            if (const CString* path = store.String(type.keyword, r, type.fileA))
                if (!path->IsEmpty()) files.push_back(sigsrc::InputPath(doc, *path));
        // String 1 drives I1 of every part; string 2 drives I2 of the
        // two-input blocks only.
        for (int s = 1; s <= (type.kind == RecordKind::Block ? 2 : 1); ++s)
            if (const CString* in = store.String(type.keyword, r, s)) pending.push_back(*in);
    }
    return files;
}

// Compares the files themselves and not the spelling of the paths, so a relative path or a link
// still matches. An output file that does not exist yet never matches, and the error_code
// overloads turn a file system error into false instead of an exception.
bool IsSameFile(const CString& a, const CString& b) {
    namespace fs = std::filesystem;
    if (a.IsEmpty() || b.IsEmpty()) return false;
    std::error_code ec;
    const fs::path pa(a.str()), pb(b.str());
    return fs::exists(pa, ec) && fs::exists(pb, ec) && fs::equivalent(pa, pb, ec);
}

// --- CSinkMonitorView ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSinkMonitorView, CPrintableMonitorView)

BEGIN_MESSAGE_MAP(CSinkMonitorView, CPrintableMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
END_MESSAGE_MAP()

SampleFileParams CSinkMonitorView::GetParams(const CString& key) const {
    return CMonitorView::GetParams<SampleFileParams>(m_kind.keyword, key);
}

void CSinkMonitorView::SetParams(const SampleFileParams& record, const CString& key) const {
    CMonitorView::SetParams<SampleFileParams>(m_kind.keyword, record, key);
}

void CSinkMonitorView::OnDraw(CDC* pDC) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    SampleFileParams rec = GetParams("ViewTitle");
    // The refusals come before the run, so the engine is not started for a part that cannot be
    // drawn.
    if (DrawRefusal(pDC, *doc, rec)) {
        ForgetSignal();
        return;
    }
    OfflineRunResult run = RunSignal(pDC, rec.str[1]);
    if (!run.IsValid()) {
        ForgetSignal();
        DrawRedLines(pDC, {{100, 60, "The source of signal could not be found. "},
                           {100, 80, "Please check the schematic and save it again. "}});
        return;
    }
    KeepSignal(run);
    // Has to follow KeepSignal, whose descriptor it reads, and precede DrawSignalInfo, which can
    // then print the refreshed strings of rec.
    CacheDescriptor(rec);
    pDC->TextOut(10, 15, m_kind.partsName + rec.str[0]);
    DrawSignalInfo(pDC, rec);
    PlotSignal(pDC, *doc, rec);
}

// The first reason that applies is drawn and the rest are skipped, so the texts, which share the
// same positions, do not overprint each other.
bool CSinkMonitorView::DrawRefusal(CDC* pDC, const CPelkDoc& doc, const SampleFileParams& rec) {
    const PartType* type = FindPartType(m_kind.keyword);
    if (DrawNoPartsNumber(pDC, rec.str[0], type ? type->helpIndex : -1)) return true;
    if (rec.str[1].IsEmpty()) {
        const CString open = "Port I1 of " + rec.str[0] + " is opened";
        DrawRedLines(pDC, {{100, 60, open},
                           {100, 80, "or there might be duplicated Parts Number. "},
                           {100, 100, "Check the schematic and save it again."}});
        return true;
    }
    if (doc.m_bFeedbackLoop) {
        DrawRedLines(pDC, {{100, 60, "Feedback-Loops are not allowed!!"},
                           {100, 80, "Check the schematic and save it again."}});
        return true;
    }
    // The pointer to member picks the document flag that belongs to this sink type.
    if (doc.*m_kind.lineInFeeds) {
        DrawRedLines(pDC, {{100, 60, m_kind.lineInRefusal}, {100, 80, m_kind.lineInAdvice}});
        return true;
    }
    return false;
}

// Moves the four arrays out of run, so the caller must not use them afterwards.
void CSinkMonitorView::KeepSignal(OfflineRunResult& run) {
    m_signal = run.desc;
    m_sourceL = std::move(run.srcL);
    m_sourceR = std::move(run.srcR);
    m_outputL = std::move(run.outL);
    m_outputR = std::move(run.outR);
    // The engine never delivers more than its arrays hold; a descriptor that
    // claims more is not believed.
    if (m_signal.nSamples < 0 || m_signal.nSamples > static_cast<int>(m_outputL.size()))
        m_signal.nSamples = std::max(0, std::min<int>(m_signal.nSamples, m_outputL.size()));
    m_bHasSignal = true;
}

// Swapping with an empty temporary releases the memory, whereas clear() would keep the capacity.
void CSinkMonitorView::ForgetSignal() {
    m_bHasSignal = false;
    m_signal = SignalDescriptor{};
    for (auto* v : {&m_sourceL, &m_sourceR, &m_outputL, &m_outputR})
        std::vector<double>().swap(*v);
}

// Updates the caller's rec along with the store, so the captions show the current values even when
// no record is found.
void CSinkMonitorView::CacheDescriptor(SampleFileParams& rec) {
    // Strings 8 to 14 stand for the descriptor's fields in its order.
    const std::int32_t fields[] = {m_signal.nSampleRate, m_signal.nBits,       m_signal.nChannels,
                                   m_signal.nSamples,    m_signal.nTotalBytes, m_signal.nDataBytes,
                                   m_signal.nSelChannel};
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    ParamStore& store = doc->m_params;
    auto lock = store.Lock();
    const int r = store.FindRecord(m_kind.keyword, rec.str[0]);
    for (int i : m_kind.cached) {
        // String 8 maps to fields[0], the rate, and string 14 to fields[6], the selected channel,
        // so the numbers in cached must lie from 8 to 14.
        const std::int32_t value = fields[i - 8];
        // The rate is compared as the number the string reads as.
        const bool same = i == 8 ? VAtof(rec.str[i]) == value : VAtoi(rec.str[i]) == value;
        // A string that already reads as the value keeps its present form.
        if (same) continue;
        rec.str[i] = VFormatInt(value);
        if (r >= 0)
            if (CString* s = store.String(m_kind.keyword, r, i)) *s = rec.str[i];
    }
}

// Plots the channel named by nSelChannel: 1 is left, any other value is right. String 6 gives the
// start and string 7 the vertical offset in both scale modes; strings 4 and 5 set the ranges only
// when bScaleSet is on. Otherwise all samples are shown.
void CSinkMonitorView::PlotSignal(CDC* pDC, CPelkDoc& doc, const SampleFileParams& rec) {
    const double fs = m_signal.nSampleRate;
    const int total = m_signal.nSamples;
    const bool left = m_signal.nSelChannel == 1;
    if (const char* label = ChannelLabel()) pDC->TextOut(10, 110, label);
    const int start = sigplot::SamplePosition(VAtof(rec.str[6]), fs);
    int n = total;
    double yRange = VAtof(rec.str[5]);
    if (rec.bScaleSet) {
        n = sigplot::SamplePosition(VAtof(rec.str[4]), fs);
    } else {
        // The output is drawn to the scale of the raw source signal.
        yRange = sigdsp::MaxAbs(total, (left ? m_sourceL : m_sourceR).data());
        doc.m_dAutoYRange = yRange;
    }
    sigplot::PlotWaveform(pDC, 90, 170, fs, (left ? m_outputL : m_outputR).data(), n, yRange, start,
                          VAtof(rec.str[7]), total);
    // A start at or past the last sample leaves nothing to see, so the user is told where to
    // change it.
    if (start >= total)
        DrawRedLines(pDC, {{110, 80, "X Offset may be too big!! See 'View'->'Scale Change'. "}});
}

CString CSinkMonitorView::OutputPath(const SampleFileParams& rec) const {
    CPelkDoc* doc = GetDocument();
    return doc && !rec.str[2].IsEmpty() ? sigsrc::InputPath(*doc, rec.str[2]) : CString();
}

// The checks run from the record to the path, the signal and the input files, and the first
// failure shows its own message. The signal check reflects the last drawing.
bool CSinkMonitorView::MaySave(const SampleFileParams& rec, const CString& path) const {
    CPelkDoc* doc = GetDocument();
    if (!doc || !HasRecordOrSaySo(*doc, m_kind.keyword, ViewTitle())) return false;
    const CString& partsNo = rec.str[0];
    if (path.IsEmpty()) {
        AfxMessageBox("Output file name of " + partsNo + " is not defined!!  ",
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!m_bHasSignal) {
        AfxMessageBox("No signal has reached " + partsNo + ", so nothing was saved.  \r\n" +
                          "Check what its monitor shows.  ",
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Writing over an input would destroy the data the next drawing has to read.
    for (const CString& input : ChainInputFiles(*doc, rec.str[1])) {
        if (!IsSameFile(input, path)) continue;
        AfxMessageBox(FileNameOf(path) + " is read by the chain that feeds " + partsNo +
                          ", so it cannot be overwritten!!  \r\n" + "Choose another output file.  ",
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CSinkMonitorView::ShowCannotWrite(const CString& path) {
    AfxMessageBox(FileNameOf(path) +
                      " cannot be overwritten!!  \r\nThe file may be used or read-only. \r\n"
                      "And check PATH of the file.  ",
                  MB_OK | MB_ICONEXCLAMATION);
}

void CSinkMonitorView::OnScaleChange() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    // In the automatic scale the dialog offers the whole signal and the
    // level the last automatic drawing found.
    RunTimeScaleChange<SampleFileParams>(*this, m_kind.keyword, kSampleFileScale,
                                         [doc](const SampleFileParams& rec, TimeScale& s) {
                                             const double fs = VAtof(rec.str[8]);
                                             // Samples divided by rate give seconds: 22050 samples
                                             // at 44100 make 0.5. A rate of zero gives 0.0 instead
                                             // of a division by zero.
                                             s.xRange = fs > 0 ? VAtoi(rec.str[11]) / fs : 0.0;
                                             s.yRange = doc->m_dAutoYRange;
                                         });
}
