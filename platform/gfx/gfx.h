// The graphics edge of the platform: the FreeType and fontconfig font engine
// the program installs at start-up (fw::SetFontEngine), and PNG output of a
// surface for screenshots.
#pragma once

#include "fw/gdi/FontEngine.h"
#include "fw/gdi/Surface.h"

#include <memory>
#include <string>

namespace platform {

// Face names of the stored fonts are mapped to installed ones: Arial, MS Sans
// Serif, System and the like to Liberation Sans, Courier New to Liberation
// Mono, Times New Roman to Liberation Serif, Japanese faces (and any font with
// SHIFTJIS_CHARSET) to IPA Gothic; fontconfig finds the file.  Glyphs are
// rendered monochrome by FreeType.  Returns null when FreeType or fontconfig
// cannot start; the built-in font then stays in use.
std::shared_ptr<fw::FontEngine> MakeFreeTypeFontEngine();

// The family a face name and character set are looked up as, before
// fontconfig (e.g. "Arial" -> "Liberation Sans").  faceName is CP932 bytes.
std::string SubstituteFamily(const std::string& faceName, int charSet, int pitchAndFamily);

// Writes the surface as a PNG file: 8-bit RGB for colour surfaces, 1-bit
// greyscale (1 white) for monochrome ones.  The file is written under a
// temporary name and renamed, so a failed write leaves any old file alone.
// Returns false, with a reason in *error when given, on failure.
bool WritePng(const fw::Surface& surface, const std::string& path, std::string* error = nullptr);

} // namespace platform
