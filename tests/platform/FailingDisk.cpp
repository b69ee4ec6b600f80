/*
 * Wraps SQLite's default VFS so tests can make writes or opens fail on demand. Open places a small
 * header in front of the real file object and installs kMethods; later file calls step over that
 * header and are mostly forwarded. The static mode shared through FailingDisk decides the
 * exceptions: Write fails when it is Full, Open strips write access when it is ReadOnlyFiles. The
 * constructor registers the wrapper as default, so databases must be opened after it and closed
 * before the destructor unregisters it.
 */
#include "platform/FailingDisk.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zarnivo {
namespace {

// Our file header; the real VFS's file lives right behind it.
struct ShimFile {
    // Has to stay the first member: SQLite holds a sqlite3_file pointer, and the casts to ShimFile
    // rely on both starting at the same address.
    sqlite3_file base;
    // this + 1 is the first byte after the header. That room exists because the constructor adds
    // the real VFS's file size to szOsFile.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real();
}

// The constructor stores the wrapped VFS in pAppData. It must be passed on in place of ours, since
// its functions expect their own object.
sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // The mode is read at each write, so files that are already open start failing as soon as it
    // changes. Nothing reaches the real file in that case.
    if (FailingDisk::mode() == FailingDisk::Mode::Full) {
        errno = ENOSPC;
        return SQLITE_FULL;
    }
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
// No memory mapping: every write goes through Write above.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
// Fetch never hands out a pointer, so there is nothing to release.
int Unfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

// Filled by position, so the order must match sqlite3_io_methods. Version 3 tells SQLite that the
// table reaches as far as Fetch and Unfetch.
const sqlite3_io_methods kMethods = {
    3,       Close,        Read,    Write,      Truncate, Sync,  FileSize,
    Lock,    Unlock,       CheckReservedLock,   FileControl,     SectorSize,
    DeviceCharacteristics, ShmMap,  ShmLock,    ShmBarrier,      ShmUnmap,
    Fetch,   Unfetch,
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // Only the main database is affected; journals and WAL files keep their flags. CREATE goes
    // together with READWRITE because it is not valid on a read-only open.
    if (FailingDisk::mode() == FailingDisk::Mode::ReadOnlyFiles && (flags & SQLITE_OPEN_MAIN_DB))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    auto* shim = reinterpret_cast<ShimFile*>(file);
    int rc = RealVfs(vfs)->xOpen(RealVfs(vfs), name, shim->real(), flags, outFlags);
    // SQLite calls xClose after a failed open if pMethods is set, so a null from the real VFS has
    // to stay null here.
    shim->base.pMethods = shim->real()->pMethods ? &kMethods : nullptr;
    return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return RealVfs(vfs)->xDelete(RealVfs(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return RealVfs(vfs)->xAccess(RealVfs(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return RealVfs(vfs)->xFullPathname(RealVfs(vfs), name, size, out);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return RealVfs(vfs)->xRandomness(RealVfs(vfs), size, out);
}
int Sleep(sqlite3_vfs* vfs, int microseconds) {
    return RealVfs(vfs)->xSleep(RealVfs(vfs), microseconds);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
    return RealVfs(vfs)->xCurrentTime(RealVfs(vfs), out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return RealVfs(vfs)->xCurrentTimeInt64(RealVfs(vfs), out);
}
// Gives SQLite the same system error as the failed write, in place of the real VFS's last error.
int GetLastError(sqlite3_vfs*, int, char*) {
    return FailingDisk::mode() == FailingDisk::Mode::Full ? ENOSPC : 0;
}

} // namespace

FailingDisk::FailingDisk() {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    if (!real) throw std::runtime_error("no SQLite VFS to wrap");
    // Version 2 is the first with xCurrentTimeInt64, which is filled in below.
    vfs_.iVersion = 2;
    vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    vfs_.mxPathname = real->mxPathname;
    vfs_.zName = "zarnivo-failing-disk";
    vfs_.pAppData = real;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    vfs_.xRandomness = Randomness;
    vfs_.xSleep = Sleep;
    vfs_.xCurrentTime = CurrentTime;
    vfs_.xGetLastError = GetLastError;
    vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
    mode_ = Mode::Working;
    // Comes last, when the structure is complete: the 1 makes it the default, and SQLite keeps the
    // pointer to vfs_ until it is unregistered.
    sqlite3_vfs_register(&vfs_, 1);
}

FailingDisk::~FailingDisk() {
    sqlite3_vfs_unregister(&vfs_);
    mode_ = Mode::Working;
}

} // namespace zarnivo
