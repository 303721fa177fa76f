/*
 * Installs the signal parts by running five group installers in turn.
 */
#include "signals/signals.h"

void InstallSignalParts() {
    InstallSignalSources();
    InstallSignalSinks();
    InstallSignalFft();
    InstallSignalImage();
    InstallSignalRealtime();
}
