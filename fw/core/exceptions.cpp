/*
 * Builds the text of file and archive exceptions and maps C library error numbers to file causes.
 * Each constructor composes its message once, from a cause table plus the file name if there is
 * one, and what() and GetErrorMessage later just read it. The cause tables are indexed by the
 * enums in the header, so both must change together.
 */
#include "fw/core/exceptions.h"

#include <cerrno>
#include <cstring>

#include "fw/core/cp932.h"

// Fails only for a null or zero-length buffer, a check that also keeps maxLen - 1 from wrapping. A
// long message is cut between CP932 characters, since file names may hold double-byte ones, and
// still returns TRUE.
BOOL CException::GetErrorMessage(char* buf, UINT maxLen) const {
    if (!buf || maxLen == 0) return FALSE;
    size_t n = Cp932TruncateLength(m_message, maxLen - 1);
    std::memcpy(buf, m_message.data(), n);
    buf[n] = 0;
    return TRUE;
}

namespace {
const char* const kFileCauses[] = {
    "none",
    "generic error",
    "file not found",
    "bad path",
    "too many open files",
    "access denied",
    "invalid file",
    "cannot remove the current folder",
    "folder full",
    "bad seek",
    "hardware I/O error",
    "sharing violation",
    "lock violation",
    "disk full",
    "end of file",
};
const char* const kArchiveCauses[] = {
    "none",
    "generic error",
    "archive is loading",
    "unexpected end of file",
    "archive is storing",
    "bad object index",
    "unknown or unexpected class",
    "unsupported schema",
};
} // namespace

const char* CFileException::CauseName(int cause) {
    // endOfFile must stay the last enumerator, as it bounds the table index.
    if (cause < 0 || cause > endOfFile) return kFileCauses[genericException];
    return kFileCauses[cause];
}

CFileException::CFileException(int cause, long osError, const char* fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {
    m_message = std::string(CauseName(cause));
    if (!m_strFileName.IsEmpty()) m_message += std::string(": ") + m_strFileName.c_str();
}

int CFileException::OsErrorToCause(long osError) {
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return badPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return accessDenied;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    case EIO:
        return hardIO;
    case ESPIPE:
        return badSeek;
    case EBADF:
        return invalidFile;
    // Unlisted numbers land here, so causes such as sharingViolation or endOfFile never come from
    // this mapping.
    default:
        return genericException;
    }
}

CArchiveException::CArchiveException(int cause, const char* fileName)
    : m_cause(cause), m_strFileName(fileName) {
    // Only the table index is corrected: cause 8 prints "archive: generic error" while m_cause
    // still holds 8.
    int c = (cause < 0 || cause > badSchema) ? genericException : cause;
    m_message = std::string("archive: ") + kArchiveCauses[c];
    if (!m_strFileName.IsEmpty()) m_message += std::string(": ") + m_strFileName.c_str();
}
