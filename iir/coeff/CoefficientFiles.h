// Reading the coefficient file of a BIQUAD8 or IIRFIL record from disk, for
// the part's monitor and its evaluator alike, and what the user is told when
// it cannot be read.
//
// The file is never trusted: at most the parsers' byte limit + 1 bytes are
// read (a larger file is refused without being read whole) and the parser of
// the format judges them.  The outcomes are distinct:
//   NotDefined  the record names no file (string 2 empty);
//   NotFound    no file at the path: the user is asked where it is
//               (FileRequest, after the run or the paint);
//   CannotOpen  a file is there but cannot be opened or read;
//   Illegal     the bytes break the format (the verdict says where);
//   Read        the coefficients are the file's.
// Only Read may set a part's loaded flag.
#pragma once

#include <string>

#include "fw/core/CString.h"
#include "iir/dsp/Biquad8CoefficientFile.h"
#include "iir/dsp/DirectFormCoefficientFile.h"
#include "schematic/ParamRecords.h"
#include "sim/engine/RunContext.h"

class CPelkDoc;

namespace coeffparts {

// The open-file dialogs' filter of both coefficient files.
extern const char* const kCoefficientFileFilter;

enum class FileOutcome { Read, NotDefined, NotFound, CannotOpen, Illegal };

// The file a record names: its path resolved (a path stored by the Windows
// program mapped, a relative one taken from the schematic's folder) and the
// name shown to the user (string 3, or the last part of the path).
struct CoefficientFileName {
    CString stored; // string 2 as stored
    CString path;   // where the file is looked for
    CString name;   // the name messages show
};
CoefficientFileName NameOfCoefficientFile(const CPelkDoc* doc, const CoeffFileParams& rec);

// The bytes of a file: at most limit + 1 of them (so a caller sees that the
// file is larger than limit).  NotFound when nothing is at the path.
FileOutcome ReadFilePrefix(const CString& path, std::size_t limit, std::string& bytes);

// A record's file read and judged by one of the two parsers.
template <class Parsed> struct CoefficientFileRead {
    FileOutcome outcome = FileOutcome::NotDefined;
    CoefficientFileName file;
    Parsed parsed; // the parser's result (its verdict says why when Illegal)
};
CoefficientFileRead<iirdsp::Biquad8File> ReadBiquad8File(const CPelkDoc* doc,
                                                         const CoeffFileParams& rec);
CoefficientFileRead<iirdsp::DirectFormFile> ReadDirectFormFile(const CPelkDoc* doc,
                                                               const CoeffFileParams& rec);

// The request for a file that is not where the record says (strings 2 and
// 3 of the keyword's record take the file the user points out).
FileRequest MissingCoefficientFile(const char* keyword, const CString& partsNo,
                                   const CoefficientFileName& file);

// The message boxes of the evaluators:
//   "Coefficients file of <partsNo> is not defined!!  "
//   "Coefficients file <name> of <partsNo> can not be opened!!  "
//   "Coefficients file <name> of <partsNo> is illegal format!!  \r\n<where>  "
CString NotDefinedBox(const CString& partsNo);
CString CannotOpenBox(const CString& partsNo, const CoefficientFileName& file);
CString IllegalBox(const CString& partsNo, const CoefficientFileName& file,
                   const iirdsp::CoefficientFileVerdict& verdict);

// The monitors' first red line of an outcome other than Read, such as
// "Coefficients file of <partsNo> is not defined!!"; cancelled: the user
// cancelled the search for a missing file.
CString OutcomeLine(FileOutcome outcome, const CString& partsNo, bool cancelled);
// The second red line: "Double-click on it and Change Paramters."
extern const char* const kChangeParametersLine;

} // namespace coeffparts
