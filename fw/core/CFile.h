// Files: CFile (a file on disk), CMemFile (a file in memory), CStdioFile
// (lines of text).  Failures throw CFileException with a cause and the file
// name (exceptions.h); Open also has a form that reports instead of throwing.
//
// Sharing: within this process the share flags work exactly (deny read,
// deny write, exclusive).  Between processes an exclusive open and any other
// open exclude each other through advisory locks.  A plain open without
// share flags is exclusive, as the framework has always treated it.  Opening
// with modeCreate truncates only after the sharing check has passed, so a
// refused open never damages the file another user holds.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "fw/core/CObject.h"
#include "fw/core/CString.h"
#include "fw/core/exceptions.h"

class CFile : public CObject {
  public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000, // treated as shareExclusive
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000, // used by CStdioFile
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile();
    // Opens or throws CFileException.
    CFile(const char* fileName, UINT openFlags);
    ~CFile() override;

    // Opens the file; on failure returns FALSE and fills *error when given.
    virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
    // Reads up to count bytes; fewer at the end of the file.
    virtual UINT Read(void* buf, UINT count);
    // Writes all count bytes or throws (diskFull, accessDenied, ...).
    virtual void Write(const void* buf, UINT count);
    // Moves the position and returns it; before the start throws badSeek.
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG newLength);
    // Writes everything through to the disk.
    virtual void Flush();
    // Closes the file; an error reported by the system at close throws.
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();

    bool IsOpen() const { return m_fd >= 0; }
    CString GetFilePath() const { return m_strFilePath; }
    CString GetFileName() const;
    CString GetFileTitle() const; // the name without its extension

    // Deletes a file; throws CFileException on failure.
    static void Remove(const char* fileName);
    // Renames a file; fails (throws) when the new name exists already.
    static void Rename(const char* oldName, const char* newName);

  protected:
    [[noreturn]] void ThrowOsError(int err) const;
    void CloseHandle(bool throwOnError);

    int m_fd = -1;
    CString m_strFilePath;
    UINT m_openFlags = 0;

  private:
    struct ShareEntry;
    std::unique_ptr<ShareEntry> m_share;
};

// A file in memory.  Owned memory grows in steps of growBytes; an attached
// caller buffer is used in place and, when it must grow, is copied into
// owned memory (the caller's buffer is never written past its size).
class CMemFile : public CFile {
  public:
    explicit CMemFile(UINT growBytes = 32768);
    // Attaches a caller buffer: with growBytes 0 its whole size is the file
    // (for reading data such as a locked clipboard block), else the file
    // starts empty and may grow.
    CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
    // The file's bytes; the file is empty afterwards.
    std::vector<BYTE> Detach();
    // Read-only view of the current bytes (valid until the next write).
    const BYTE* GetData() const { return m_data; }
    // Bytes reserved at present (grows in whole steps).
    size_t GetCapacity() const { return m_capacity; }

    BOOL Open(const char*, UINT, CFileException* error = nullptr) override;
    UINT Read(void* buf, UINT count) override;
    void Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_pos; }
    ULONGLONG GetLength() const override { return m_size; }
    void SetLength(ULONGLONG newLength) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

  private:
    void Reserve(size_t needed);

    std::vector<BYTE> m_owned;
    BYTE* m_data = nullptr;
    size_t m_capacity = 0;
    size_t m_size = 0;
    size_t m_pos = 0;
    UINT m_grow;
};

// Text lines.  In text mode (the default unless typeBinary is given) every
// line feed written without a carriage return before it is written as
// CR LF; ReadString takes lines ended by CR LF or LF in either mode.
class CStdioFile : public CFile {
  public:
    CStdioFile() = default;
    CStdioFile(const char* fileName, UINT openFlags);
    ~CStdioFile() override;

    BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;
    // The next line without its line end; FALSE at the end of the file.
    BOOL ReadString(CString& line);
    void WriteString(const char* text);

    UINT Read(void* buf, UINT count) override;
    void Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    void SetLength(ULONGLONG newLength) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

  private:
    bool FillBuffer();
    void DropReadBuffer();

    std::vector<char> m_buf;
    size_t m_bufPos = 0;
    size_t m_bufLen = 0;
    bool m_text = true;
    bool m_lastWasCR = false;
};

namespace fw {
// Replaces the file at path with data in a way that never destroys it: the
// bytes go to a temporary file in the same folder, are flushed to the disk
// and the temporary file is renamed over path (keeping its permissions).  On
// failure the old file is untouched, no temporary file is left, false comes
// back and *osError holds the error number.  A symbolic link at path stays:
// the file it names is replaced.  A file that may not be written (no write
// permission bit, or no write access) is refused with EACCES.
bool WriteFileSafely(const char* path, const void* data, size_t size, int* osError = nullptr);
// For saves that must never destroy: a new empty file in the folder of
// target (named after it, so it is on the same file system), opened with
// modeReadWrite | shareExclusive; its path goes to *tempPath.  Write it,
// then ReplaceFile(tempPath, target) or remove it.
BOOL OpenTempFileBeside(const char* target, CFile& file, CString* tempPath,
                        CFileException* error = nullptr);
// Renames tempPath over target (the file a link there names), giving it
// target's permissions first when target exists.  A target that may not be
// written is refused with EACCES, as by WriteFileSafely.  On failure target
// is untouched and tempPath stays.
bool ReplaceFile(const char* tempPath, const char* target, int* osError = nullptr);
// The absolute form of a path (the current folder put in front of a
// relative one); nothing is resolved.
CString AbsolutePath(const char* path);
} // namespace fw
