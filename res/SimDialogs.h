// Dialog templates of the analysis dialog and the block parts (ADDER .. QTZ, SUBTR).
#pragma once

void RegisterSimDialogs();
