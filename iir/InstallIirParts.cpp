#include "iir/iir.h"

void InstallIirParts() {}
