#include "signals/signals.h"

void InstallSignalSources() {}
