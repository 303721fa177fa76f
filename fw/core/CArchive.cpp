/*
 * Turns numbers, strings and object graphs into a little-endian byte stream on a CFile and back
 * again. Typed stores end in Put, which gathers bytes in m_buffer until Flush hands them to the
 * file; typed loads end in Get, which reads the file directly. WriteObject and ReadObject number
 * classes and objects in the order they meet them, so loading must repeat the sequence of types
 * that storing used. Close and Abort drop the file pointer but leave the CFile itself open.
 */
#include "fw/core/CArchive.h"

#include <bit>
#include <cstring>

namespace {
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr size_t kFlushAt = 4096;
constexpr WORD kMaxClassName = 255;

// Shifts take out the low byte first, so 0x1234 with n = 2 becomes 34 12 whatever the byte order
// of the machine.
void PutLE(BYTE* p, DWORD v, int n) {
    for (int i = 0; i < n; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}
DWORD GetLE(const BYTE* p, int n) {
    DWORD v = 0;
    for (int i = 0; i < n; ++i)
        v |= static_cast<DWORD>(p[i]) << (8 * i);
    return v;
}
} // namespace

CArchive::CArchive(CFile* file, UINT mode) : m_file(file), m_loading(mode & load) {
    // Slot 0 stands for null, so the first class or object loaded gets index 1, the value
    // m_storeCount starts with.
    m_loadMap.push_back({nullptr, nullptr});
}

CArchive::~CArchive() {
    // An exception that left a destructor would end the program, so a CException from the last
    // flush stops here.
    try {
        if (m_file && !m_loading) Flush();
    } catch (const CException&) {
    }
}

[[noreturn]] void CArchive::Fail(int cause) const {
    throw CArchiveException(cause, m_file ? m_file->GetFilePath().c_str() : nullptr);
}

void CArchive::Flush() {
    if (!m_file || m_loading || m_buffer.empty()) return;
    std::vector<BYTE> out;
    // The buffer is emptied before the write, so if Write throws, the destructor's Flush finds
    // nothing and does not send the same bytes twice.
    out.swap(m_buffer);
    m_file->Write(out.data(), static_cast<UINT>(out.size()));
}

void CArchive::Close() {
    Flush();
    m_file = nullptr;
}

void CArchive::Abort() {
    m_buffer.clear();
    m_file = nullptr;
}

CArchive& CArchive::Put(const void* p, UINT n) {
    if (m_loading) Fail(CArchiveException::readOnly);
    if (!m_file) Fail(CArchiveException::genericException);
    const BYTE* b = static_cast<const BYTE*>(p);
    m_buffer.insert(m_buffer.end(), b, b + n);
    if (m_buffer.size() >= kFlushAt) Flush();
    return *this;
}

void CArchive::Need(ULONGLONG n) {
    ULONGLONG pos = m_file->GetPosition(), len = m_file->GetLength();
    // Testing pos > len first keeps the unsigned subtraction from wrapping. With pos 10, len 12
    // and n 3, the 2 bytes left are too few and it throws.
    if (pos > len || len - pos < n) Fail(CArchiveException::endOfFile);
}

CArchive& CArchive::Get(void* p, UINT n) {
    if (!m_loading) Fail(CArchiveException::writeOnly);
    if (!m_file) Fail(CArchiveException::genericException);
    if (m_file->Read(p, n) != n) Fail(CArchiveException::endOfFile);
    return *this;
}

void CArchive::Write(const void* buf, UINT count) {
    Put(buf, count);
}

UINT CArchive::Read(void* buf, UINT count) {
    if (!m_loading) Fail(CArchiveException::writeOnly);
    if (!m_file) Fail(CArchiveException::genericException);
    return m_file->Read(buf, count);
}

CArchive& CArchive::operator<<(WORD v) {
    BYTE b[2];
    PutLE(b, v, 2);
    return Put(b, 2);
}

CArchive& CArchive::operator<<(DWORD v) {
    BYTE b[4];
    PutLE(b, v, 4);
    return Put(b, 4);
}

CArchive& CArchive::operator<<(float v) {
    return *this << std::bit_cast<DWORD>(v);
}

CArchive& CArchive::operator<<(double v) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    *this << static_cast<DWORD>(bits);
    return *this << static_cast<DWORD>(bits >> 32);
}

CArchive& CArchive::operator<<(const CString& s) {
    size_t n = s.str().size();
    // A length of 254 is the single byte FE, and 300 becomes FF 2C 01. Lengths from 0xFFFE up take
    // the DWORD form, because a WORD of 0xFFFE or 0xFFFF has a meaning of its own to the reader.
    if (n < 255) {
        *this << static_cast<BYTE>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
    } else {
        if (n > 0xFFFFFFFFu) Fail(CArchiveException::genericException);
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
    }
    return Put(s.str().data(), static_cast<UINT>(n));
}

CArchive& CArchive::operator>>(WORD& v) {
    BYTE b[2];
    Get(b, 2);
    v = static_cast<WORD>(GetLE(b, 2));
    return *this;
}

CArchive& CArchive::operator>>(SHORT& v) {
    WORD w;
    *this >> w;
    v = static_cast<SHORT>(w);
    return *this;
}

CArchive& CArchive::operator>>(DWORD& v) {
    BYTE b[4];
    Get(b, 4);
    v = GetLE(b, 4);
    return *this;
}

CArchive& CArchive::operator>>(LONG& v) {
    DWORD d;
    *this >> d;
    v = static_cast<LONG>(d);
    return *this;
}

CArchive& CArchive::operator>>(float& v) {
    DWORD d;
    *this >> d;
    v = std::bit_cast<float>(d);
    return *this;
}

CArchive& CArchive::operator>>(double& v) {
    DWORD lo, hi;
    *this >> lo >> hi;
    v = std::bit_cast<double>(static_cast<std::uint64_t>(hi) << 32 | lo);
    return *this;
}

CArchive& CArchive::operator>>(CString& s) {
    BYTE b;
    *this >> b;
    DWORD n = b;
    if (b == 0xFF) {
        WORD w;
        *this >> w;
        n = w;
        // 0xFFFE marks a wide-character string, which this program never writes.
        if (w == 0xFFFE) Fail(CArchiveException::badSchema);
        if (w == 0xFFFF) *this >> n;
    }
    Need(n); // a length beyond the data is refused before anything is allocated
    std::string text(n, '\0');
    Get(text.data(), n);
    s = CString(std::move(text));
    return *this;
}

void CArchive::WriteObject(const CObject* obj) {
    if (!obj) {
        *this << kNullTag;
        return;
    }
    // Identity is the address, so a stored object must stay alive while the archive is in use; a
    // new object at a reused address would be written as the old one.
    auto seen = m_storeMap.find(obj);
    if (seen != m_storeMap.end()) {
        if (seen->second < kBigObjectTag) {
            *this << static_cast<WORD>(seen->second);
        } else {
            *this << kBigObjectTag << seen->second;
        }
        return;
    }
    const CRuntimeClass* cls = obj->GetRuntimeClass();
    if (cls->m_wSchema == 0xFFFF) Fail(CArchiveException::badClass); // not serialisable
    auto known = m_storeMap.find(cls);
    if (known == m_storeMap.end()) {
        size_t len = std::strlen(cls->m_lpszClassName);
        if (len > kMaxClassName) Fail(CArchiveException::badClass);
        *this << kNewClassTag << static_cast<WORD>(cls->m_wSchema) << static_cast<WORD>(len);
        Put(cls->m_lpszClassName, static_cast<UINT>(len));
        // The class takes its index before its first object: in a fresh archive the class gets 1
        // and the object 2, and a second object of that class is written with tag 0x8001 and gets
        // 3.
        m_storeMap[cls] = m_storeCount++;
    } else if (known->second < kBigObjectTag) {
        *this << static_cast<WORD>(kClassTag | known->second);
    } else {
        *this << kBigObjectTag << (kBigClassTag | known->second);
    }
    // Registered before Serialize, so an object that points back to itself, directly or through
    // others, is stored as an index instead of recursing without end.
    m_storeMap[obj] = m_storeCount++;
    const_cast<CObject*>(obj)->Serialize(*this);
}

DWORD CArchive::ReadTag() {
    WORD w;
    *this >> w;
    if (w != kBigObjectTag) {
        // Short class tags are widened to the DWORD form, 0x8003 to 0x80000003, so ReadObject
        // tests one class bit; the new-class tag passes through unchanged.
        if (w == kNewClassTag || !(w & kClassTag)) return w;
        return kBigClassTag | (w & ~kClassTag);
    }
    DWORD d;
    *this >> d;
    return d;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested) {
    DWORD tag = ReadTag();
    if (tag == kNullTag) return nullptr;

    const CRuntimeClass* cls = nullptr;
    if (tag == kNewClassTag) {
        WORD schema, len;
        *this >> schema >> len;
        if (len == 0 || len > kMaxClassName) Fail(CArchiveException::badClass);
        char name[kMaxClassName + 1];
        Get(name, len);
        name[len] = 0;
        cls = CRuntimeClass::FromName(name);
        if (!cls || !cls->m_pfnCreateObject) Fail(CArchiveException::badClass);
        if (cls->m_wSchema != schema) Fail(CArchiveException::badSchema);
        m_loadMap.push_back({cls, nullptr});
    } else if (tag & kBigClassTag) {
        DWORD index = tag & ~kBigClassTag;
        if (index == 0 || index >= m_loadMap.size() || !m_loadMap[index].cls)
            Fail(CArchiveException::badIndex);
        cls = m_loadMap[index].cls;
    } else {
        // An object read before.
        if (tag >= m_loadMap.size() || !m_loadMap[tag].obj) Fail(CArchiveException::badIndex);
        // Hands out the same pointer as the first read, so shared references stay shared and one
        // object can reach callers more than once.
        CObject* obj = m_loadMap[tag].obj;
        if (requested && !obj->IsKindOf(requested)) Fail(CArchiveException::badClass);
        return obj;
    }

    if (requested && !cls->IsDerivedFrom(requested)) Fail(CArchiveException::badClass);
    CObject* obj = cls->CreateObject();
    if (!obj) Fail(CArchiveException::badClass);
    size_t slot = m_loadMap.size();
    // The slot is filled before Serialize, as in WriteObject, so references back to this object
    // resolve while it is still loading.
    m_loadMap.push_back({nullptr, obj});
    try {
        obj->Serialize(*this);
    } catch (...) {
        // The object never reaches the caller: forget and free it.
        m_loadMap[slot].obj = nullptr;
        delete obj;
        throw;
    }
    return obj;
}
