// What belongs to each part type keyword beyond its records: the monitor
// window that Window > Open a Monitor opens for it (the application's
// template of the monitor view class and how the window opens) and the
// parameter dialog that the part attribute dialog's "Change Parameters"
// opens.  One table holds both, so each keyword is spelled once; the view
// and dialog class names come from the part type's stem (PartTypes.h).
//
// Parameter dialogs belong to the subsystems of their part types; each
// registers its dialog with RegisterParameterDialog before start-up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "schematic/PartTypes.h"

// How Open a Monitor opens a part type's monitor.
enum class MonitorOpen {
    Schematic,   // the schematic view's own template (no part type)
    PerType,     // one monitor per type, repainted after opening
    Scope,       // one monitor per type, titled "SCOPE"
    PerPart,     // one monitor per part, titled with its parts number
    PerPartSink, // per part, after the saved-schematic check
    None,        // the type has no monitor template
};

struct PartDispatchEntry {
    const PartType* type = nullptr;
    // Position 1..52 in which Change Parameters compares the keywords; 0
    // when the type has no parameter dialog (CNTRST, HIST).
    int dialogOrder = 0;
    // The monitor template: the application's member (1..54) and
    // registration order (1..54); 0 when the type has none (CNTRST).
    int templateMember = 0;
    int templateOrder = 0;
    MonitorOpen open = MonitorOpen::None;
    std::string viewClass;   // "C<stem>View", also for a type without a template
    std::string dialogClass; // "C<stem>Para", empty without a parameter dialog

    const char* Keyword() const { return type->keyword; }
    bool HasParameterDialog() const { return dialogOrder > 0; }
    bool HasMonitor() const { return templateMember > 0; }
};

// Every part type's row, in the order of the part type table.
const std::vector<PartDispatchEntry>& PartDispatchTable();
// The row of a keyword (exact comparison), or null (also for an empty one).
const PartDispatchEntry* FindPartDispatch(const char* keyword);
// The rows with a parameter dialog, in the order Change Parameters compares
// them (52 rows).
std::vector<const PartDispatchEntry*> ParameterDialogOrder();

// Installs (or, with an empty function, removes) the parameter dialog of a
// keyword: a function that constructs the dialog with no parent window,
// runs it modally and destroys it.  Returns false for a keyword whose type
// has no parameter dialog.
bool RegisterParameterDialog(const char* keyword, std::function<void()> run);

// Installs (or, with null, removes) the monitor view class of a keyword:
// the class the application's monitor template of that type creates.
struct CRuntimeClass;
void RegisterMonitorViewClass(const char* partType, const CRuntimeClass* viewClass);
// The registered monitor view class of a keyword, or null.
const CRuntimeClass* MonitorViewClass(const char* partType);

enum class ParameterDialogResult {
    Ran,           // the registered dialog ran
    NotRegistered, // the type has a parameter dialog, but none is installed
    NoDialog,      // the keyword has none (CNTRST, HIST, empty, unknown)
};
// Runs the parameter dialog of a keyword.
ParameterDialogResult RunParameterDialog(const char* keyword);
