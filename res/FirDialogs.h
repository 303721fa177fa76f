// Dialog templates of the FIR filter parts and the coefficient quantisation dialogs.
#pragma once

void RegisterFirDialogs();
