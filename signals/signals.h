// What the signals/ folder offers the application: InstallSignalParts registers
// the folder's parameter dialogs, monitor view classes and evaluators with
// the part dispatch and the engine.  The application calls it once at
// start-up, before it makes the document templates.
#pragma once

void InstallSignalParts();
