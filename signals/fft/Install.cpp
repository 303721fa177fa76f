#include "signals/signals.h"

void InstallSignalFft() {}
