// CArchive: typed values and objects stored to or loaded from a CFile,
// little-endian.  Strings carry their byte count in front (one byte below
// 255, else 0xFF and a WORD, else 0xFF 0xFFFF and a DWORD).  Objects are
// written with their run-time class: a class the archive has not written
// yet as the tag 0xFFFF, its schema (WORD), its name length (WORD) and its
// name; a class written before as 0x8000 | its index; an object written
// before as its index alone; a null pointer as 0.  Classes and objects share
// one index count starting at 1.
//
// Loading past the end of the data, an unknown class, a wrong schema or a
// bad index throws CArchiveException and reads nothing beyond the file.
#pragma once

#include <map>
#include <vector>

#include "fw/core/CFile.h"
#include "fw/core/CObject.h"
#include "fw/core/CString.h"
#include "fw/core/exceptions.h"

class CArchive {
  public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode);
    ~CArchive(); // flushes a storing archive (errors are lost: call Close)
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_file; }

    // Writes buffered bytes to the file (the file stays open).
    void Flush();
    // Flushes and detaches from the file.
    void Close();
    // Detaches without writing what is buffered.
    void Abort();

    // Raw bytes: Read returns how many it got (fewer at the end of the file).
    UINT Read(void* buf, UINT count);
    void Write(const void* buf, UINT count);

    CArchive& operator<<(BYTE v) { return Put(&v, 1); }
    CArchive& operator<<(char v) { return *this << static_cast<BYTE>(v); }
    CArchive& operator<<(WORD v);
    CArchive& operator<<(SHORT v) { return *this << static_cast<WORD>(v); }
    CArchive& operator<<(DWORD v);
    CArchive& operator<<(LONG v) { return *this << static_cast<DWORD>(v); }
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(const char* s) { return *this << CString(s); }
    CArchive& operator<<(const CObject* obj) {
        WriteObject(obj);
        return *this;
    }

    CArchive& operator>>(BYTE& v) { return Get(&v, 1); }
    CArchive& operator>>(char& v) { return Get(&v, 1); }
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(SHORT& v);
    CArchive& operator>>(DWORD& v);
    CArchive& operator>>(LONG& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(CString& s);
    CArchive& operator>>(CObject*& obj) {
        obj = ReadObject(nullptr);
        return *this;
    }

    void WriteObject(const CObject* obj);
    // Reads an object; when requested is given, the object must be of that
    // class or one derived from it (else badClass).  The caller owns it.
    CObject* ReadObject(const CRuntimeClass* requested);

  private:
    CArchive& Put(const void* p, UINT n);
    CArchive& Get(void* p, UINT n);
    void Need(ULONGLONG n); // throws endOfFile unless n bytes remain
    DWORD ReadTag();
    [[noreturn]] void Fail(int cause) const;

    CFile* m_file;
    bool m_loading;
    std::vector<BYTE> m_buffer; // storing only
    // Storing: index of each written class and object.
    std::map<const void*, DWORD> m_storeMap;
    DWORD m_storeCount = 1;
    // Loading: what each index names.
    struct Loaded {
        const CRuntimeClass* cls;
        CObject* obj;
    };
    std::vector<Loaded> m_loadMap; // element 0 is the null entry
};
