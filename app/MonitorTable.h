// The 54 document templates of the program: one per view class, the member
// order of the application object and the order they are registered in, and
// for the monitors the part type keyword Window > Open a Monitor dispatches on
// and how it opens the monitor.  The monitor rows come from the part dispatch
// table of schematic/ (PartDispatch.h), which the part attribute dialog's
// parameter dialogs share; only the schematic view's own row is added here.
//
// Monitor view classes belong to the subsystems of their part types; each
// registers its class with RegisterMonitorViewClass (PartDispatch.h) before
// start-up.  A monitor whose class is not registered gets a template on the
// stand-in view CMonitorStandInView, and Open a Monitor says the monitor is
// not available.
#pragma once

#include "fw/wnd/wnd.h"
#include "schematic/PartDispatch.h"

constexpr int kTemplateCount = 54;
constexpr int kSchematicMember = 53;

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

// The view of monitor templates whose view class does not exist yet.
class CMonitorStandInView : public CScrollView {
    DECLARE_DYNCREATE(CMonitorStandInView)
  public:
    void OnDraw(CDC* pDC) override;
};
