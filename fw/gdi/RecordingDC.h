// A device context that draws like any other and also keeps a log of every
// primitive it was asked for, so plot and drawing code can be tested by what
// it draws (coordinates in logical and device units, pen, brush, colours and
// mix mode at the time of the call).
#pragma once

#include "fw/gdi/CDC.h"

#include <vector>

class CRecordingDC : public CDC {
  public:
    CRecordingDC() { m_recording = true; }
    const std::vector<fw::GdiRecord>& Records() const { return m_records; }
    // The records of one kind, in call order.
    std::vector<fw::GdiRecord> RecordsOf(fw::GdiCall call) const {
        std::vector<fw::GdiRecord> out;
        for (const auto& r : m_records)
            if (r.call == call) out.push_back(r);
        return out;
    }
    void ClearRecords() { m_records.clear(); }

  protected:
    void OnRecord(const fw::GdiRecord& record) override { m_records.push_back(record); }

  private:
    std::vector<fw::GdiRecord> m_records;
};
