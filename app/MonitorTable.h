// The 54 document templates of the program: one per view class, the member
// order of the application object and the order they are registered in, and
// for the monitors the part type keyword Window > Open a Monitor dispatches on
// and how it opens the monitor.
//
// Monitor view classes belong to the subsystems of their part types; each
// registers its class with RegisterMonitorViewClass before start-up.  A
// monitor whose class is not registered gets a template on the stand-in view
// CMonitorStandInView, and Open a Monitor says the monitor is not available.
#pragma once

#include "fw/wnd/wnd.h"

constexpr int kTemplateCount = 54;
constexpr int kSchematicMember = 53;

enum class MonitorOpen {
    Schematic,   // the schematic view (member 53)
    PerType,     // one monitor per type, repainted after opening
    Scope,       // one monitor per type, titled "SCOPE"
    PerPart,     // one monitor per part, titled with its parts number
    PerPartSink, // per part, after the saved-schematic check
};

struct TemplateEntry {
    int member; // 1..54, the application's member order
    const char* viewClass;
    const char* partType; // the keyword Open a Monitor dispatches on; null for the schematic
    int order;            // registration order 1..54
    MonitorOpen open;
};

// The table in member order.
const TemplateEntry* TemplateTable(); // kTemplateCount entries
// The entry of a part type keyword (exact comparison), or null.
const TemplateEntry* FindTemplateEntry(const char* partType);

// The monitor view class of a part type (null: not registered).
void RegisterMonitorViewClass(const char* partType, const CRuntimeClass* viewClass);
const CRuntimeClass* MonitorViewClass(const char* partType);

// The view of monitor templates whose view class does not exist yet.
class CMonitorStandInView : public CScrollView {
    DECLARE_DYNCREATE(CMonitorStandInView)
  public:
    void OnDraw(CDC* pDC) override;
};
