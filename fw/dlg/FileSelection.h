// The logic behind the file dialogs, apart from their windows: filter
// strings, name patterns, folder listings and turning what the user typed into
// the chosen paths.  Names match patterns without regard to case.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fw/core/types.h"

// Flags of the file dialogs.
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

namespace fw {

struct FileFilter {
    std::string name;                  // "TEXT Files (*.txt)"
    std::vector<std::string> patterns; // "*.txt"
};

// "Name (*.a)|*.a|Name (*.b;*.c)|*.b;*.c||": pairs of name and ';'-separated
// patterns.  Parsing stops at "||" or at the end; a name without patterns
// gets "*.*".
std::vector<FileFilter> ParseFileFilter(const std::string& filter);

// Matches a file name against a pattern with '*' and '?', without regard to
// ASCII case.  "*.*" matches every name, also names without a dot.
bool MatchFilePattern(const std::string& name, const std::string& pattern);
bool MatchFileFilter(const std::string& name, const FileFilter& filter);

// One folder's entries for the dialog: sub-folders first, then the files that
// match the filter, each group sorted without regard to case.
struct FolderListing {
    std::vector<std::string> folders;
    std::vector<std::string> files;
    std::string error; // the folder could not be read
};
FolderListing ListFolder(const std::string& folder, const FileFilter* filter);

// Joins a folder and a name; an absolute name stands for itself.
std::string JoinPath(const std::string& folder, const std::string& name);

// What the user typed into the file name field: one name, or, with
// multi-select, several names each in double quotes.  Returns the names.
std::vector<std::string> SplitTypedNames(const std::string& typed, bool multiSelect);

// The outcome of confirming a file dialog.
struct FileChoice {
    enum class Result {
        Ok,           // paths hold the choice
        Error,        // message says why; the dialog stays open
        AskOverwrite, // message is the question; Yes accepts paths
        Folder,       // the user named a folder: the dialog changes to paths[0]
    };
    Result result = Result::Error;
    std::vector<std::string> paths;
    std::string message; // UTF-8
};

// Resolves the typed text against the current folder: appends the default
// extension to names without one, and checks the flags (the file must exist
// for OFN_FILEMUSTEXIST, the overwrite question for OFN_OVERWRITEPROMPT).
FileChoice ResolveFileChoice(bool open, const std::string& folder, const std::string& typed,
                             const std::string& defExt, DWORD flags);

} // namespace fw
