// The private profile functions: settings in an INI file at a path the
// caller chooses.
//
// - Sections and keys match without regard to ASCII case; the first
//   occurrence of a section or key is the one read and written.
// - Values are bytes (CP932 text stays as it is).  Blanks around keys and
//   values are not part of them; one pair of matching quotes around a value
//   is removed when it is read.
// - The file is read with CR LF or LF line ends and written with CR LF; lines
//   the functions do not change (comments, other sections) are kept.
// - Writing replaces the file safely (temporary file, flush, rename): a
//   write that fails returns FALSE and leaves the old file as it was.
// - A file larger than kMaxProfileFileSize is not read (every key gives its
//   default) and never written over.
// - A section or key name containing a line break, '[' or ']' (section) or
//   '=' (key), or a value containing a line break, is refused on writing, so
//   nothing written can pose as another line.
#pragma once

#include <vector>

#include "fw/core/CString.h"
#include "fw/core/types.h"

constexpr size_t kMaxProfileFileSize = 4 * 1024 * 1024;

// Copies the value (or def when the key is missing) into buf, cut to at most
// size - 1 bytes without splitting a double-byte character, and returns the
// number of bytes copied.  A null key copies the section's key names, a null
// section the section names, each ended by a NUL, with one more NUL at the
// end (cut lists end with two NULs and return size - 2).
DWORD GetPrivateProfileString(const char* section, const char* key, const char* def, char* buf,
                              DWORD size, const char* fileName);
// The value, or def when the key is missing.
CString GetPrivateProfileString(const char* section, const char* key, const char* def,
                                const char* fileName);
// The value read as a decimal integer (sign allowed; other text reads as far
// as it is decimal); def when the key is missing or its value empty.  Negative
// values come back as their two's complement, to be taken as int.
UINT GetPrivateProfileInt(const char* section, const char* key, int def, const char* fileName);
// Sets a value.  A null value deletes the key, a null key deletes the
// section with all its keys.  Creates the file when it does not exist.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);

namespace fw {
std::vector<CString> GetPrivateProfileKeys(const char* section, const char* fileName);
std::vector<CString> GetPrivateProfileSections(const char* fileName);
} // namespace fw
