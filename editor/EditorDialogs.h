// The editor's dialogs as the running program uses them: the text dialogs of
// the Tag, Label and Comment tools, the paste-type and part selection dialogs
// (through the view's hooks), and the attribute dialog of each kind of object
// (through CPelkObj::EditAttributes).
#pragma once

struct PelkViewEnv;

void InstallEditorDialogs(PelkViewEnv& env);
