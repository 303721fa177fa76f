#include "sim/sim.h"

#include "sim/blocks/BlockEvaluators.h"

void InstallSimParts() {
    RegisterBlockEvaluators();
}
