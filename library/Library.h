// What the part library folder offers the program:
//
//   PartLib.h        the library model (CPartLib, CPartIndex, CPartInfo, CPin,
//                    CPtn, PartBitmap) and the loading of one library file,
//                    binary or text (".ZPT")
//   PartLibraries.h  the 16 loaded libraries, FindPart, FindAlternateSymbol,
//                    LoadPartLibraries / FreePartLibraries, MissingPartWords
//   PartSymbol.h     turning, mirroring and drawing of symbol bitmaps
//                    (DrawPartBitmap)
//   LibraryFile.h    safe reading of library files, resolving stored paths
//
// The standard part library VMCMP1.LIB is compiled at build time from
// VMCMP1.ZPT in this folder (tools/zpt2lib).
#pragma once

#include "library/LibraryFile.h"
#include "library/PartLib.h"
#include "library/PartLibraries.h"
#include "library/PartSymbol.h"
