/*
 * Implements a disk file over POSIX descriptors, share modes between opens, and saves that replace
 * a file by renaming a finished temporary one over it. Open works in a fixed order: descriptor,
 * process-wide share table, advisory lock, truncation; only then do the object's path and flags
 * change, and CloseHandle undoes the table record and the descriptor together. The save functions
 * follow links with ResolveSaveTarget, make a file with CreateUniqueBeside and finish with
 * ReplaceFile. The share table, guarded by its mutex, and an atomic name counter are shared across
 * threads.
 */
#include "fw/core/CFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace {

// Open files of this process by device and inode, with what each one
// accesses and what it denies to others.
enum : unsigned { kRead = 1, kWrite = 2 };

struct ShareRecord {
    unsigned access;
    unsigned deny;
};

struct ShareTable {
    std::mutex lock;
    // The device and inode name the file itself, so two paths or hard links to one file meet in
    // the same entry; the inner map has one record for each open of it.
    std::map<std::pair<dev_t, ino_t>, std::map<unsigned long, ShareRecord>> files;
    unsigned long nextId = 1;
};

ShareTable& Shares() {
    static ShareTable t;
    return t;
}

unsigned AccessOf(UINT flags) {
    switch (flags & 3) {
    case CFile::modeWrite:
        return kWrite;
    case CFile::modeReadWrite:
        return kRead | kWrite;
    default:
        return kRead;
    }
}

unsigned DenyOf(UINT flags) {
    // The share bits are one number, not separate flags: shareDenyRead is 0x30, which equals
    // shareExclusive | shareDenyWrite, so the whole field must be compared.
    switch (flags & 0x70) {
    case CFile::shareDenyWrite:
        return kWrite;
    case CFile::shareDenyRead:
        return kRead;
    case CFile::shareDenyNone:
        return 0;
    default:
        return kRead | kWrite; // shareExclusive and shareCompat
    }
}

} // namespace

struct CFile::ShareEntry {
    std::pair<dev_t, ino_t> key;
    unsigned long id;
};

CString fw::AbsolutePath(const char* path) {
    std::string p = path ? path : "";
    if (!p.empty() && p[0] == '/') return CString(p);
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd)) return CString(p);
    std::string r = cwd;
    if (r.empty() || r.back() != '/') r += '/';
    return CString(r + p);
}

CFile::CFile() = default;

CFile::CFile(const char* fileName, UINT openFlags) {
    CFileException e;
    if (!Open(fileName, openFlags, &e)) throw e;
}

CFile::~CFile() {
    CloseHandle(false);
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
    auto fail = [&](int cause, int err) {
        if (error) *error = CFileException(cause, err, fileName);
        return FALSE;
    };
    if (IsOpen()) return fail(CFileException::genericException, 0);
    if (!fileName || !*fileName) return fail(CFileException::badPath, ENOENT);
    if ((openFlags & 3) == 3) return fail(CFileException::genericException, EINVAL);

    int oflags = O_CLOEXEC;
    switch (openFlags & 3) {
    case modeWrite:
        oflags |= O_WRONLY;
        break;
    case modeReadWrite:
        oflags |= O_RDWR;
        break;
    default:
        oflags |= O_RDONLY;
        break;
    }
    // O_TRUNC stays out, since it would empty the file inside open, before the sharing checks
    // below have run.
    if (openFlags & modeCreate) oflags |= O_CREAT;
    int fd = ::open(fileName, oflags, 0666);
    if (fd < 0) {
        int err = errno;
        return fail(CFileException::OsErrorToCause(err), err);
    }
    struct stat st;
    // Asking the descriptor, not the path, identifies the file really opened even if the name has
    // been moved meanwhile.
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return fail(CFileException::OsErrorToCause(err), err);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(CFileException::accessDenied, EISDIR);
    }

    // Sharing: first among this process's own files, then across processes.
    auto entry = std::make_unique<ShareEntry>();
    entry->key = {st.st_dev, st.st_ino};
    unsigned access = AccessOf(openFlags), deny = DenyOf(openFlags);
    {
        ShareTable& t = Shares();
        std::lock_guard<std::mutex> g(t.lock);
        // Creates an empty map for a file not open yet. A refusal cannot leave it empty, because
        // the record in conflict is in it.
        auto& open = t.files[entry->key];
        for (auto& [id, rec] : open) {
            // Checked both ways. A reader that denies writing has access 1 and deny 2: a new
            // read/write open (access 3) gives 2 & 3 = 2 and is refused, while a new reader that
            // denies nothing gives 2 & 1 = 0 and 0 & 1 = 0 and passes.
            if ((rec.deny & access) || (deny & rec.access)) {
                ::close(fd);
                return fail(CFileException::sharingViolation, EBUSY);
            }
        }
        entry->id = t.nextId++;
        open[entry->id] = {access, deny};
    }
    // LOCK_NB makes a busy lock fail at once instead of waiting. Only a fully exclusive open takes
    // LOCK_EX; the partial share modes are told apart by the table alone.
    int lockOp = (deny == (kRead | kWrite) ? LOCK_EX : LOCK_SH) | LOCK_NB;
    // Other flock errors, such as a file system without locks, let the open go on with the table
    // as its guard.
    if (::flock(fd, lockOp) != 0 && errno == EWOULDBLOCK) {
        m_share = std::move(entry);
        m_fd = fd;
        CloseHandle(false);
        return fail(CFileException::sharingViolation, EWOULDBLOCK);
    }
    if ((openFlags & modeCreate) && !(openFlags & modeNoTruncate) && st.st_size != 0 &&
        ::ftruncate(fd, 0) != 0) {
        int err = errno;
        m_share = std::move(entry);
        m_fd = fd;
        CloseHandle(false);
        return fail(CFileException::OsErrorToCause(err), err);
    }
    m_share = std::move(entry);
    m_fd = fd;
    m_openFlags = openFlags;
    m_strFilePath = fw::AbsolutePath(fileName);
    return TRUE;
}

void CFile::ThrowOsError(int err) const {
    throw CFileException(CFileException::OsErrorToCause(err), err, m_strFilePath);
}

UINT CFile::Read(void* buf, UINT count) {
    if (!IsOpen()) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
    char* p = static_cast<char*>(buf);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::read(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowOsError(errno);
        }
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buf, UINT count) {
    if (!IsOpen()) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
    const char* p = static_cast<const char*>(buf);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::write(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowOsError(errno);
        }
        // No progress without an error would loop forever, so it is reported as a full disk.
        if (n == 0) ThrowOsError(ENOSPC);
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (!IsOpen()) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t r = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (r < 0) {
        int err = errno;
        throw CFileException(err == EINVAL ? CFileException::badSeek
                                           : CFileException::OsErrorToCause(err),
                             err, m_strFilePath);
    }
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetPosition() const {
    if (!IsOpen()) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
    off_t r = ::lseek(m_fd, 0, SEEK_CUR);
    if (r < 0) ThrowOsError(errno);
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const {
    if (!IsOpen()) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
    struct stat st;
    if (::fstat(m_fd, &st) != 0) ThrowOsError(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG newLength) {
    if (!IsOpen()) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
    if (newLength > static_cast<ULONGLONG>(LLONG_MAX)) ThrowOsError(EFBIG);
    // The file position does not move. After shortening it may lie past the end, a case that Need
    // in CArchive.cpp tests for.
    if (::ftruncate(m_fd, static_cast<off_t>(newLength)) != 0) ThrowOsError(errno);
}

void CFile::Flush() {
    if (!IsOpen()) return;
    // EINVAL and EROFS come from descriptors that cannot be synced, such as pipes, and are not
    // treated as failures.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) ThrowOsError(errno);
}

void CFile::CloseHandle(bool throwOnError) {
    // A second call finds m_share empty and m_fd at -1 and does nothing, so the destructor may
    // follow Close or Abort.
    if (m_share) {
        ShareTable& t = Shares();
        std::lock_guard<std::mutex> g(t.lock);
        auto it = t.files.find(m_share->key);
        if (it != t.files.end()) {
            it->second.erase(m_share->id);
            if (it->second.empty()) t.files.erase(it);
        }
        m_share.reset();
    }
    if (m_fd < 0) return;
    int fd = m_fd;
    // Cleared before close, because the descriptor number may be reused at once and must not be
    // closed again after a failure.
    m_fd = -1;
    if (::close(fd) != 0 && throwOnError && errno != EINTR) ThrowOsError(errno);
}

void CFile::Close() {
    CloseHandle(true);
}

void CFile::Abort() {
    CloseHandle(false);
}

CString CFile::GetFileName() const {
    int slash = m_strFilePath.ReverseFind('/');
    return m_strFilePath.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // A dot in first place is part of the name: .profile stays whole, while a.tar.gz gives a.tar.
    return dot > 0 ? name.Left(dot) : name;
}

void CFile::Remove(const char* fileName) {
    if (!fileName || ::unlink(fileName) != 0) {
        int err = fileName ? errno : ENOENT;
        throw CFileException(CFileException::OsErrorToCause(err), err, fileName);
    }
}

void CFile::Rename(const char* oldName, const char* newName) {
    if (!oldName || !newName) throw CFileException(CFileException::badPath, ENOENT, oldName);
    // link + unlink refuses an existing target; where the file system has
    // no hard links, fall back to a checked rename.
    if (::link(oldName, newName) == 0) {
        // If the old name cannot be removed, the new one is taken back, so that the file does not
        // end up with two names.
        if (::unlink(oldName) != 0) {
            int err = errno;
            ::unlink(newName);
            throw CFileException(CFileException::OsErrorToCause(err), err, oldName);
        }
        return;
    }
    int err = errno;
    if (err == EEXIST) throw CFileException(CFileException::accessDenied, err, newName);
    // These errors say that no hard link can be made here. For EXDEV the rename fails too, so a
    // move between file systems ends in the throw below.
    if (err == EPERM || err == EXDEV || err == ENOTSUP || err == EMLINK) {
        struct stat st;
        if (::lstat(newName, &st) == 0)
            throw CFileException(CFileException::accessDenied, EEXIST, newName);
        if (::rename(oldName, newName) == 0) return;
        err = errno;
    }
    throw CFileException(CFileException::OsErrorToCause(err), err, oldName);
}

namespace {
// The file that saving to path replaces: path itself, or the file that a
// symbolic link there names (link by link; a relative link is taken from
// its own folder), so the link stays and the file it names gets the data.
// Refused with EACCES when that file exists and may not be written: no
// write permission bit (which root would otherwise ignore) or no write
// access for this process.
bool ResolveSaveTarget(const std::string& path, std::string& target, int* err) {
    std::string p = path;
    for (int links = 0;; ++links) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                *err = errno;
                return false;
            }
            target = p; // a new file
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            if (S_ISREG(st.st_mode) &&
                ((st.st_mode & 0222) == 0 || ::access(p.c_str(), W_OK) != 0)) {
                *err = EACCES;
                return false;
            }
            target = p;
            return true;
        }
        char buf[PATH_MAX];
        // The count stops links that lead in a circle: after 40 of them the result is ELOOP.
        const ssize_t n = links < 40 ? ::readlink(p.c_str(), buf, sizeof buf) : -1;
        // readlink cuts a long target without saying so, so a full buffer is treated as a failure.
        if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) {
            *err = links < 40 && n < 0 ? errno : ELOOP;
            return false;
        }
        std::string next(buf, static_cast<size_t>(n));
        const size_t slash = p.rfind('/');
        // With p = /home/a/link and the link text b/file, next becomes /home/a/b/file.
        if (next[0] != '/' && slash != std::string::npos) next = p.substr(0, slash + 1) + next;
        p = next;
    }
}

// A path beside target that did not exist and now is an empty file (or
// empty with *err set).  The name is short whatever target's is, so it
// fits the folder's name limit: a hidden name with at most 32 bytes of
// target's own.
std::string CreateUniqueBeside(const std::string& target, int* err) {
    size_t slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.size() > 32) name.resize(32);
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[64];
        // For target /data/book.txt, process 812 and counter 0 the path is
        // /data/.book.txt.812.0.tmp.
        std::snprintf(suffix, sizeof suffix, ".%ld.%u.tmp", static_cast<long>(::getpid()),
                      counter.fetch_add(1));
        std::string tmp = dir + "." + name + suffix;
        // O_EXCL makes the system refuse a name in use, so the check and the creation are one
        // step; a clash moves on to the next number.
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return tmp;
        }
        if (errno != EEXIST) {
            *err = errno;
            return std::string();
        }
    }
    *err = EEXIST;
    return std::string();
}
} // namespace

BOOL fw::OpenTempFileBeside(const char* target, CFile& file, CString* tempPath,
                            CFileException* error) {
    int err = 0;
    std::string resolved;
    std::string tmp = target && *target && ResolveSaveTarget(target, resolved, &err)
                          ? CreateUniqueBeside(resolved, &err)
                          : std::string();
    if (tmp.empty()) {
        if (!err) err = ENOENT;
        if (error) *error = CFileException(CFileException::OsErrorToCause(err), err, target);
        return FALSE;
    }
    // The file exists and is empty by now, so modeCreate only reopens it. Open also refuses when
    // file is already open, and the temporary file is then removed.
    if (!file.Open(tmp.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive,
                   error)) {
        ::unlink(tmp.c_str());
        return FALSE;
    }
    if (tempPath) *tempPath = CString(tmp);
    return TRUE;
}

bool fw::ReplaceFile(const char* tempPath, const char* target, int* osError) {
    if (!tempPath || !target) {
        if (osError) *osError = ENOENT;
        return false;
    }
    std::string resolved;
    int err = 0;
    if (!ResolveSaveTarget(target, resolved, &err)) {
        if (osError) *osError = err;
        return false;
    }
    struct stat st;
    // Done before the rename, so the new data does not first appear under target's name with the
    // temporary file's permissions. The mask drops the file type: 0100640 becomes 0640. A failing
    // chmod does not stop the replacement.
    if (::stat(resolved.c_str(), &st) == 0) ::chmod(tempPath, st.st_mode & 07777);
    // Within one file system rename swaps the name in one step: others see the old file or the new
    // one, not a part.
    if (::rename(tempPath, resolved.c_str()) != 0) {
        if (osError) *osError = errno;
        return false;
    }
    return true;
}

bool fw::WriteFileSafely(const char* path, const void* data, size_t size, int* osError) {
    auto fail = [&](int err) {
        if (osError) *osError = err;
        return false;
    };
    if (!path || !*path) return fail(ENOENT);
    int err = 0;
    std::string target;
    if (!ResolveSaveTarget(path, target, &err)) return fail(err);
    std::string tmp = CreateUniqueBeside(target, &err);
    if (tmp.empty()) return fail(err);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return fail(err);
    }
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size && !err) {
        ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            err = n < 0 ? errno : ENOSPC;
        else
            done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the name on a
    // file with missing content.
    if (!err && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
    // close runs after an error too, so the descriptor is not leaked, and the first error is the
    // one kept.
    if (::close(fd) != 0 && !err && errno != EINTR) err = errno;
    if (!err && ReplaceFile(tmp.c_str(), target.c_str(), &err)) return true;
    ::unlink(tmp.c_str());
    return fail(err ? err : EIO);
}
