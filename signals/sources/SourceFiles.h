// What the sources share between their monitors, dialogs and evaluators:
// where a stored path points, what a reader's result tells the user, the
// request for a file that is not where the record says, and the message of
// a refused parameter.
#pragma once

#include "fw/core/CString.h"
#include "signals/dsp/WaveGenerator.h"
#include "signals/formats/TextSamples.h"
#include "signals/formats/WavFile.h"
#include "sim/engine/RunContext.h"

class CPelkDoc;

namespace sigsrc {

// The open-file dialogs' filters.
extern const char* const kWaveFilter; // "WAVE Files (*.wav)|*.wav|All Files (*.*)|*.*||"
extern const char* const kTextFilter; // "TEXT Files (*.txt)|*.txt|All Files (*.*)|*.*||"

// The file a record's path string names: a path stored by the Windows
// program is mapped (backslashes, drive letter, the spelling of each folder
// on disk), a relative one taken from the schematic's folder.
CString InputPath(const CPelkDoc& doc, const CString& stored);

// The name messages show for a record's file: its file-name string, or the
// last part of the path when that is empty.
CString DisplayName(const CString& path, const CString& name);

// "Input file name of <partsNo> is not defined!!  " (the evaluators and the
// WAVIN monitor) and "Input file for <partsNo> is not defined.  " (the TXTIN
// monitor).
CString NoInputFileMessage(const CString& partsNo);
CString NoTxtInFileMessage(const CString& partsNo);

// The text of a reader's result other than Ok and CannotOpen (which asks for
// the file instead).  A text file with a token that is not a number gets
// "illegal format !! \r\n input file can include numbers (not charactors)".
CString WavReadMessage(const CString& name, sigformats::WavStatus status);
CString TextReadMessage(const CString& name, sigformats::TextStatus status);
extern const char* const kIllegalTextMessage;

// A signal longer than a run may hold: "<name> holds <n> samples ...".
CString TooLongMessage(const CString& name, long long samples);

// The request for a missing input file of a part (strings 2 and 3 of its
// record take the file the user points out).
FileRequest MissingFile(const char* keyword, const CString& partsNo, const CString& path,
                        const CString& name, const char* filter);

// "<what> of <keyword> (<partsNo>) is out of range.  \r\nChange parameters of
// <partsNo>  ".
CString OutOfRangeMessage(const char* what, const char* keyword, const CString& partsNo);
// The SIGGEN parameter a generator result names ("Sampling Frequency",
// "Signal Frequency", "Magnitude"), or null for Ok.
const char* RefusedWaveParameter(sigdsp::WaveStatus status);

} // namespace sigsrc
