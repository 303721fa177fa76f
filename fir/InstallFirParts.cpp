#include "fir/fir.h"

void InstallFirParts() {}
