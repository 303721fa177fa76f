/*
 * Turns a record's stored path and name, and the results of the file readers and the wave
 * generator, into what the user is told: a message text or a request for a missing file. The
 * functions keep no state and show nothing themselves. Callers resolve the path first, hand it to
 * a reader, and pass the resulting text or FileRequest on to the run, the drawing's notices or a
 * message box.
 */
#include "signals/sources/SourceFiles.h"

#include "fw/core/crt.h"
#include "fw/core/paths.h"
#include "schematic/PelkDoc.h"
#include "sim/engine/OfflineRun.h"

namespace sigsrc {

const char* const kWaveFilter = "WAVE Files (*.wav)|*.wav|All Files (*.*)|*.*||";
const char* const kTextFilter = "TEXT Files (*.txt)|*.txt|All Files (*.*)|*.*||";
const char* const kIllegalTextMessage =
    "illegal format !! \r\n input file can include numbers (not charactors)";

CString InputPath(const CPelkDoc& doc, const CString& stored) {
    CString drive, dir;
    fw::SplitPath(doc.m_strFilePath, &drive, &dir, nullptr, nullptr);
    const CString folder = drive + dir;
    // A document without a folder passes null instead of an empty string. The pointer borrows the
    // buffer of folder, which outlives the call.
    return fw::MapWindowsPath(stored,
                              folder.IsEmpty() ? nullptr : static_cast<const char*>(folder));
}

CString DisplayName(const CString& path, const CString& name) {
    if (!name.IsEmpty()) return name;
    CString fname, ext;
    fw::SplitPath(path, nullptr, nullptr, &fname, &ext);
    return fname + ext;
}

CString NoInputFileMessage(const CString& partsNo) {
    return "Input file name of " + partsNo + " is not defined!!  ";
}

CString NoTxtInFileMessage(const CString& partsNo) {
    return "Input file for " + partsNo + " is not defined.  ";
}

CString WavReadMessage(const CString& name, sigformats::WavStatus status) {
    return name + " " + sigformats::WavStatusText(status) + ".  ";
}

CString TextReadMessage(const CString& name, sigformats::TextStatus status) {
    using sigformats::TextStatus;
    // CannotOpen has a text here for the parameter dialog, which shows it in a message box; the
    // monitor and the evaluator request the file instead. Callers rule out Ok beforehand, since
    // the default case would word it as a failure.
    switch (status) {
    case TextStatus::Illegal:
        return kIllegalTextMessage;
    case TextStatus::TooMany:
        return name + " has too many numbers.  ";
    case TextStatus::CannotOpen:
        return name + " cannot be opened.  ";
    default:
        return name + " could not be read.  ";
    }
}

CString TooLongMessage(const CString& name, long long samples) {
    CString text;
    // The cast is needed because a CString object cannot go through the variable arguments as a
    // %s; %lld matches the long long count.
    text.Format("%s holds %lld samples, more than can be simulated (at most %d).  ",
                static_cast<const char*>(name), samples, kMaxRunCapacity);
    return text;
}

FileRequest MissingFile(const char* keyword, const CString& partsNo, const CString& path,
                        const CString& name, const char* filter) {
    FileRequest r;
    r.keyword = keyword;
    r.partsNo = partsNo;
    // Indexes into the record's strings, not texts: the path is string 2 and the file name string
    // 3.
    r.pathString = 2;
    r.nameString = 3;
    r.path = path;
    r.name = name;
    r.filter = filter;
    return r;
}

CString OutOfRangeMessage(const char* what, const char* keyword, const CString& partsNo) {
    CString text;
    text.Format("%s of %s (%s) is out of range.  \r\nChange parameters of %s  ", what, keyword,
                static_cast<const char*>(partsNo), static_cast<const char*>(partsNo));
    return text;
}

const char* RefusedWaveParameter(sigdsp::WaveStatus status) {
    switch (status) {
    case sigdsp::WaveStatus::Ok:
        return nullptr;
    case sigdsp::WaveStatus::BadRate:
        return "Sampling Frequency";
    case sigdsp::WaveStatus::BadFrequency:
        return "Signal Frequency";
    case sigdsp::WaveStatus::BadMagnitude:
        return "Magnitude";
    }
    // Reached only by a value that no case lists.
    return nullptr;
}

} // namespace sigsrc
