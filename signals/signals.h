// What the signals/ folder offers the application: InstallSignalParts
// registers the folder's parameter dialogs, monitor view classes and
// evaluators with the part dispatch and the engine.  The application calls it
// once at start-up, before it makes the document templates.  Each subfolder
// installs its own parts:
//   sources/  SIGGEN, GENER, TXTIN, WAVIN and the source evaluators
//   sinks/    TXTOUT, WAVOUT, SCOPE
//   fft/      FFTMON
//   image/    BMPIN, BMPOUT, CNTRST, HIST
//   realtime/ LINEIN and LINEOUT with their audio threads
//   (plot/ holds the time-domain plot every time-domain monitor draws with)
#pragma once

void InstallSignalParts();

void InstallSignalSources();
void InstallSignalSinks();
void InstallSignalFft();
void InstallSignalImage();
void InstallSignalRealtime();

class CPelkDoc;
// Ends the document's real-time audio, LINEOUT first, then LINEIN (through
// their monitors when they are open); the threads are joined when it
// returns.  The program calls it before a schematic document goes.
void StopRealtimeThreads(CPelkDoc* doc);
