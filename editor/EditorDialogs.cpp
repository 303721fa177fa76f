/*
 * Connects the editor's dialogs to the places that open them: hooks in the view environment, and
 * one attribute editor function that picks the dialog by the object's type.
 */
#include "editor/EditorDialogs.h"

#include "editor/EditDialogs.h"
#include "editor/PartAtrb.h"
#include "editor/PartDialogs.h"
#include "editor/PelkViewEnv.h"
#include "schematic/PelkComment.h"
#include "schematic/PelkLabel.h"
#include "schematic/PelkPart.h"
#include "schematic/PelkTag.h"

namespace {

// Edit > Attribute: the dialog of the object's kind.
int EditObjectAttributes(CPelkObj& obj) {
    switch (obj.GetType()) {
    case kPelkTypeLabel:
        return EditLabelAttributes(static_cast<CPelkLabel&>(obj));
    case kPelkTypeTag:
        return EditTagAttributes(static_cast<CPelkTag&>(obj));
    case kPelkTypeComment:
        return EditCommentAttributes(static_cast<CPelkComment&>(obj));
    case kPelkTypePart:
        return EditPartAttributes(static_cast<CPelkPart&>(obj));
    default:
        // An object of another kind has no dialog and gives 0, the same answer as a cancelled one.
        return 0;
    }
}

} // namespace

void InstallEditorDialogs(PelkViewEnv& env) {
    InstallEditingDialogs(env);
    InstallPartDialogs(env);
    SetPelkAttributeEditor(&EditObjectAttributes);
}
