#include "sim/sim.h"

void InstallSimParts() {}
