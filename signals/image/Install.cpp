#include "signals/signals.h"

void InstallSignalImage() {}
