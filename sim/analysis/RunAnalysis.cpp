/*
 * RunAnalysis takes the document pointer and does nothing with it.
 */
#include "sim/sim.h"

void RunAnalysis(CPelkDoc* /*doc*/) {}
