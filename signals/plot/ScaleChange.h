// View > Scale Change (command 32849) of the time-domain monitors: the
// Scale Change dialog on the scale strings of the monitor's own record.
//
//   1. The record of "ViewTitle".  A part without a record (no parts number,
//      or all ten taken) gets the box of PartRecord.h and no dialog.
//   2. The dialog opens with X Range, Y Range, X Offset and Y Offset read
//      from the record; while the record's manual-scale flag is 0 the
//      monitor's automatic X Range and Y Range stand in for the first two.
//   3. OK writes the four values with "%f", sets the flag to 1 (the monitor
//      draws with them from now on) and marks the document modified (as a
//      parameter change, unless the monitor says otherwise).  Only these
//      five fields are written, under the store lock.
//   4. After OK or Cancel the whole view is drawn again.
#pragma once

#include <functional>

#include "fw/core/crt.h"
#include "schematic/PelkDoc.h"
#include "signals/plot/PartRecord.h"
#include "sim/monitor/MonitorView.h"

// Where a time-domain part keeps its scale: four record string numbers.
struct TimeScaleStrings {
    int xRange, yRange, xOffset, yOffset;
};
constexpr TimeScaleStrings kSampleFileScale{4, 5, 6, 7}; // TXTIN, TXTOUT, WAVIN, WAVOUT
constexpr TimeScaleStrings kSigGenScale{2, 3, 4, 5};

struct TimeScale {
    double xRange = 0.0, yRange = 0.0, xOffset = 0.0, yOffset = 0.0;
};

// Runs the Scale Change dialog on the values; true (and the values changed)
// on OK.
bool EditTimeScale(TimeScale& scale);

// The command.  automatic(record, scale) sets scale.xRange and scale.yRange
// to what the monitor shows while the manual-scale flag is 0.
template <class R>
void RunTimeScaleChange(CMonitorView& view, const char* keyword, TimeScaleStrings at,
                        const std::function<void(const R&, TimeScale&)>& automatic,
                        bool paramsOnly = true) {
    CPelkDoc* doc = view.GetDocument();
    if (!doc) return;
    const R rec = view.GetParams<R>(keyword, "ViewTitle");
    if (HasRecordOrSaySo(*doc, keyword, view.ViewTitle())) {
        TimeScale s;
        s.xRange = VAtof(rec.str[at.xRange]);
        s.yRange = VAtof(rec.str[at.yRange]);
        s.xOffset = VAtof(rec.str[at.xOffset]);
        s.yOffset = VAtof(rec.str[at.yOffset]);
        if (!rec.bScaleSet) automatic(rec, s);
        if (EditTimeScale(s)) {
            {
                auto lock = doc->m_params.Lock();
                R now = view.GetParams<R>(keyword, "ViewTitle");
                now.str[at.xRange] = VFormatFixed(s.xRange);
                now.str[at.yRange] = VFormatFixed(s.yRange);
                now.str[at.xOffset] = VFormatFixed(s.xOffset);
                now.str[at.yOffset] = VFormatFixed(s.yOffset);
                now.bScaleSet = 1;
                view.SetParams<R>(keyword, now, "ViewTitle");
            }
            MarkParametersChanged(*doc, paramsOnly);
        }
    }
    view.Invalidate(TRUE);
}
