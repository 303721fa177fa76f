// Dialog templates of the IIR filter parts.
#pragma once

void RegisterIirDialogs();
