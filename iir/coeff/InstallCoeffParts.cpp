#include "iir/coeff/CoeffEvaluators.h"
#include "iir/coeff/CoeffParts.h"

void InstallCoefficientIirParts() {
    RegisterCoefficientIirEvaluators();
}
