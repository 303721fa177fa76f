#include "iir/iir.h"

#include "iir/coeff/CoeffParts.h"

void InstallIirParts() {
    InstallCoefficientIirParts();
}
