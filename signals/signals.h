// What the signals/ folder offers the application: InstallSignalParts
// registers the folder's parameter dialogs, monitor view classes and
// evaluators with the part dispatch and the engine.  The application calls it
// once at start-up, before it makes the document templates.  Each subfolder
// installs its own parts:
//   sources/  SIGGEN, GENER, TXTIN, WAVIN and the source evaluators
//   sinks/    TXTOUT, WAVOUT, SCOPE
//   fft/      FFTMON
//   image/    BMPIN, BMPOUT, CNTRST, HIST
//   (plot/ holds the time-domain plot every time-domain monitor draws with)
#pragma once

void InstallSignalParts();

void InstallSignalSources();
void InstallSignalSinks();
void InstallSignalFft();
void InstallSignalImage();
