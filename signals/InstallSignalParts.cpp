#include "signals/signals.h"

void InstallSignalParts() {}
