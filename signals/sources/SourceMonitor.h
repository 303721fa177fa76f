// What the source monitors (SIGGEN, TXTIN, WAVIN) share in their drawing
// and commands.
#pragma once

#include "sim/monitor/MonitorView.h"

namespace sigsrc {

// What one drawing tells the user, handed to the monitor base when the
// drawing ends: each message is shown once while its condition lasts (a
// repaint never raises it again), nothing while printing, and a missing
// input file is asked for after the paint, once until the schematic is
// analysed again.
class PaintNotices {
  public:
    PaintNotices(CMonitorView& view, CDC* dc) : m_view(view), m_dc(dc) {}
    ~PaintNotices() { m_view.ReportRun(m_dc, m_run); }
    PaintNotices(const PaintNotices&) = delete;
    PaintNotices& operator=(const PaintNotices&) = delete;

    void Say(const CString& text) { m_run.messages.push_back({text}); }
    void AskFor(const FileRequest& request) { m_run.fileRequests.push_back(request); }

  private:
    CMonitorView& m_view;
    CDC* m_dc;
    OfflineRunResult m_run;
};

// The type's entry of the document's "No Parts Number" help flags.
int HelpIndexOf(const char* keyword);

// Sends View > Refresh View to the schematic view (the analysis, then every
// view drawn again), when one is open.
void RefreshSchematic();

// The caption lines of a source monitor, in the DC's font and colour.
void DrawCaption(CDC* dc, const CString& first, const CString& second);

} // namespace sigsrc
