// What the sim/ folder offers the application: InstallSimParts registers
// the folder's parameter dialogs, monitor view classes and evaluators with
// the part dispatch and the engine.  The application calls it once at
// start-up, before it makes the document templates.
#pragma once

class CPelkDoc;

void InstallSimParts();

// The analysis dialog: builds the netlist of the saved schematic, reads it
// back into the parameter store and checks the block diagram (modal; it does
// its work while it initialises and closes itself).
void RunAnalysis(CPelkDoc* doc);
