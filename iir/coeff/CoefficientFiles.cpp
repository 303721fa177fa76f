/*
 * Turns the file strings of a record into parsed coefficients or a distinct outcome, and words
 * that outcome for the user. ReadBiquad8File and ReadDirectFormFile both go through ReadWith,
 * which resolves the name, reads a bounded prefix of the bytes and hands it to the parser of the
 * format. A step that fails returns early with its own FileOutcome, so the parsed result has
 * meaning only for Read and Illegal. The request and the message texts are then built from the
 * same CoefficientFileName.
 */
#include "iir/coeff/CoefficientFiles.h"

#include <algorithm>

#include "fw/core/CFile.h"
#include "fw/core/paths.h"
#include "schematic/PelkDoc.h"

namespace coeffparts {

const char* const kCoefficientFileFilter = "TEXT Files (*.txt)|*.txt|All Files (*.*)|*.*||";
const char* const kChangeParametersLine = "Double-click on it and Change Paramters.";

CoefficientFileName NameOfCoefficientFile(const CPelkDoc* doc, const CoeffFileParams& rec) {
    CoefficientFileName f;
    f.stored = rec.str[2];
    CString folder;
    // With no document the folder stays empty, and MapWindowsPath below gets null in place of a
    // base folder.
    if (doc) {
        CString drive, dir;
        fw::SplitPath(doc->m_strFilePath, &drive, &dir, nullptr, nullptr);
        folder = drive + dir;
    }
    f.path = f.stored.IsEmpty()
                 ? CString()
                 : fw::MapWindowsPath(
                       f.stored, folder.IsEmpty() ? nullptr : static_cast<const char*>(folder));
    f.name = rec.str[3];
    // The fallback splits the stored path, not the mapped one: with string 3 empty and a stored
    // path ending in eq.txt, messages show eq.txt.
    if (f.name.IsEmpty()) {
        CString fname, ext;
        fw::SplitPath(f.stored, nullptr, nullptr, &fname, &ext);
        f.name = fname + ext;
    }
    return f;
}

FileOutcome ReadFilePrefix(const CString& path, std::size_t limit, std::string& bytes) {
    // Cleared before the open, so that a failed open leaves no bytes of an earlier call.
    bytes.clear();
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error))
        return error.m_cause == CFileException::fileNotFound ||
                       error.m_cause == CFileException::badPath
                   ? FileOutcome::NotFound
                   : FileOutcome::CannotOpen;
    try {
        char chunk[4096];
        // Reading stops one byte past the limit. With a limit of 10000 the reads ask for 4096,
        // 4096 and then 10001 - 8192 = 1809 bytes, and a size of 10001 ends the loop. A short read
        // does not end it; only a read of 0 bytes, the end of the file, does.
        while (bytes.size() <= limit) {
            const std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
            const UINT got = file.Read(chunk, static_cast<UINT>(want));
            if (got == 0) break;
            bytes.append(chunk, got);
        }
        file.Close();
    } catch (const CFileException&) {
        // A folder, or a read the system refused.
        bytes.clear();
        return FileOutcome::CannotOpen;
    }
    return FileOutcome::Read;
}

namespace {

template <class Parsed, class Parse>
CoefficientFileRead<Parsed> ReadWith(const CPelkDoc* doc, const CoeffFileParams& rec, Parse parse) {
    CoefficientFileRead<Parsed> r;
    r.file = NameOfCoefficientFile(doc, rec);
    // The outcome is still its default here, NotDefined, which is the right answer for an empty
    // string 2.
    if (r.file.stored.IsEmpty()) return r;
    std::string bytes;
    r.outcome = ReadFilePrefix(r.file.path, iirdsp::kMaxCoefficientFileBytes, bytes);
    if (r.outcome != FileOutcome::Read) return r;
    r.parsed = parse(bytes);
    // The parsed result is kept although the file is refused, because IllegalBox needs its
    // verdict.
    if (!r.parsed.verdict.ok()) r.outcome = FileOutcome::Illegal;
    return r;
}

} // namespace

CoefficientFileRead<iirdsp::Biquad8File> ReadBiquad8File(const CPelkDoc* doc,
                                                         const CoeffFileParams& rec) {
    return ReadWith<iirdsp::Biquad8File>(doc, rec, iirdsp::ReadBiquad8CoefficientFile);
}

CoefficientFileRead<iirdsp::DirectFormFile> ReadDirectFormFile(const CPelkDoc* doc,
                                                               const CoeffFileParams& rec) {
    return ReadWith<iirdsp::DirectFormFile>(doc, rec, iirdsp::ReadDirectFormCoefficientFile);
}

FileRequest MissingCoefficientFile(const char* keyword, const CString& partsNo,
                                   const CoefficientFileName& file) {
    FileRequest r;
    r.keyword = keyword;
    r.partsNo = partsNo;
    // These indexes must stay those that NameOfCoefficientFile reads, or the file the user picks
    // would land in strings the next read ignores.
    r.pathString = 2;
    r.nameString = 3;
    r.path = file.stored;
    r.name = file.name;
    r.filter = kCoefficientFileFilter;
    return r;
}

CString NotDefinedBox(const CString& partsNo) {
    return "Coefficients file of " + partsNo + " is not defined!!  ";
}

CString CannotOpenBox(const CString& partsNo, const CoefficientFileName& file) {
    return "Coefficients file " + file.name + " of " + partsNo + " can not be opened!!  ";
}

CString IllegalBox(const CString& partsNo, const CoefficientFileName& file,
                   const iirdsp::CoefficientFileVerdict& verdict) {
    return "Coefficients file " + file.name + " of " + partsNo + " is illegal format!!  \r\n" +
           CString(iirdsp::DescribeCoefficientFileVerdict(verdict).c_str()) + "  ";
}

CString OutcomeLine(FileOutcome outcome, const CString& partsNo, bool cancelled) {
    const CString head = "Coefficients file of " + partsNo;
    switch (outcome) {
    case FileOutcome::NotDefined:
        return head + " is not defined!!";
    case FileOutcome::NotFound:
        // The cancelled flag changes the text of this outcome alone.
        return cancelled ? head + " is not read: its search was cancelled!!"
                         : head + " can not be found!!";
    case FileOutcome::CannotOpen:
        return head + " can not be opened!!";
    case FileOutcome::Illegal:
        return head + " is illegal format!!";
    case FileOutcome::Read:
        break;
    }
    return CString();
}

} // namespace coeffparts
