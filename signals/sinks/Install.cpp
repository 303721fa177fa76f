#include "signals/signals.h"

void InstallSignalSinks() {}
