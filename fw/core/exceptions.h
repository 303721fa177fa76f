// Exceptions of files and archives.  They are thrown by value and caught by
// reference:
//
//   try { file.Write(p, n); } catch (const CFileException& e) { ... e.m_cause ... }
//
// Both derive from CException, which derives from std::exception.
#pragma once

#include <exception>
#include <string>

#include "fw/core/CString.h"

class CException : public std::exception {
  public:
    // Copies a readable message into buf (at most maxLen bytes with the NUL).
    BOOL GetErrorMessage(char* buf, UINT maxLen) const;
    const char* what() const noexcept override { return m_message.c_str(); }

  protected:
    std::string m_message;
};

class CFileException : public CException {
  public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
        generic = genericException,
    };

    explicit CFileException(int cause = none, long osError = 0, const char* fileName = nullptr);

    // The cause for a C library error number.
    static int OsErrorToCause(long osError);
    static const char* CauseName(int cause);

    int m_cause;
    long m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
  public:
    enum {
        none,
        genericException,
        readOnly, // storing into an archive that loads
        endOfFile,
        writeOnly, // loading from an archive that stores
        badIndex,
        badClass,
        badSchema,
        generic = genericException,
    };

    explicit CArchiveException(int cause = none, const char* fileName = nullptr);

    int m_cause;
    CString m_strFileName;
};
