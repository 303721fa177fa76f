/*
 * Looks up a part type's help index, sends the schematic view its refresh command and writes the
 * two caption lines above a source monitor's plot.
 */
#include "signals/sources/SourceMonitor.h"

#include "editor/PelkView.h"
#include "editor/PelkViewEnv.h"
#include "res/resource.h"
#include "schematic/PartTypes.h"

namespace sigsrc {

int HelpIndexOf(const char* keyword) {
    const PartType* type = FindPartType(keyword);
    // An unknown keyword gives -1.
    return type ? type->helpIndex : -1;
}

void RefreshSchematic() {
    // SendMessage returns only after the view has handled the command.
    if (CPelkView* view = ThePelkViewEnv().m_pSchematicView)
        view->SendMessage(WM_COMMAND, ID_VIEW_REFRESH);
}

void DrawCaption(CDC* dc, const CString& first, const CString& second) {
    dc->TextOut(10, 15, first);
    dc->TextOut(10, 35, second);
}

} // namespace sigsrc
