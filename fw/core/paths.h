// Paths and system bits: the program's own path, the current folder, path
// split and join, file lookup with case-insensitive names, mapping of
// Windows paths stored in files, temporary files, the monotonic millisecond
// clock and Sleep.
//
// Path functions take '/' and '\' as separators; a '\' that is the trail
// byte of a double-byte character is part of the name.  Library code never
// changes the current folder.
#pragma once

#include "fw/core/CString.h"
#include "fw/core/types.h"

namespace fw {
// Full path of the running program, and its folder with a trailing '/'.
CString GetProgramPath();
CString GetProgramFolder();
// The current folder without a trailing '/' (empty if it cannot be read).
CString GetCurrentDir();

// Splits like _splitpath: drive ("C:" or empty), dir (with its trailing
// separator), fname, ext (with its '.').  Any output may be null.
void SplitPath(const char* path, CString* drive, CString* dir, CString* fname, CString* ext);
// Joins the parts: a '/' goes after a dir without a trailing separator and a
// '.' before an ext without one; a drive is kept as given.
CString MakePath(const char* drive, const char* dir, const char* fname, const char* ext);

// The name as the folder spells it: an exact match, else the one entry whose
// name equals it without regard to ASCII case; empty when there is none.
CString FindInFolder(const char* folder, const char* name);

// A path stored by the Windows program, as a path here: backslashes become
// '/', a drive letter is dropped, a relative path is taken from base (or the
// current folder), and each component that exists is spelt as on disk
// (matched without regard to case).  Components that do not exist are kept
// as given.
CString MapWindowsPath(const char* path, const char* base = nullptr);

// Finds a file like SearchPath: a name with a folder part is mapped and
// checked; a bare name (with ext appended when it has no extension) is
// looked for in the program folder, the current folder and each folder of
// PATH, in that order, matching without regard to case.  Returns the full
// path of a regular file, or empty.
CString SearchPath(const char* name, const char* ext = nullptr);

// The folder for temporary files ($TMPDIR, else /tmp) with a trailing '/'.
CString GetTempPath();
// The per-user settings file that stands in for the registry, an INI file:
// $XDG_CONFIG_HOME/velmora/registry.ini, with ~/.config when the variable is
// unset or not absolute.
CString GetUserSettingsPath();
// Creates a new empty file in folder named prefix (its first three bytes),
// four hexadecimal digits and ".TMP", and returns its path; empty when no
// such file could be made.
CString GetTempFileName(const char* folder, const char* prefix);

// Milliseconds of the system's monotonic clock (wraps after 49.7 days).  The
// window layer's global GetTickCount is the message loop's clock, which the
// headless host drives; this one always runs.
DWORD GetTickCount();
} // namespace fw

// Suspends the calling thread for ms milliseconds.
void Sleep(DWORD ms);
