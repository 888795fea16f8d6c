/*
 * Puts a thin layer over SQLite's default VFS that can refuse writes and truncations on demand and
 * forwards the other calls. SQLite hands Open a block of memory per file; the layer keeps its own
 * header at the front, the default VFS's file sits behind it, and the file methods reach that one
 * through Real. The switch, the result code and the counter are globals shared by every file
 * opened this way. Name() has to run before a file is opened through the VFS, because it fills in
 * and registers gVfs.
 */
#include "platform/settings/tests/failing_vfs.hpp"

#include <atomic>
#include <cstring>

namespace tomira::platform::testing {
namespace {

std::atomic<bool> gFail{false};
std::atomic<int> gCode{SQLITE_FULL};
std::atomic<int> gRefused{0};

// Our file: the default VFS's file lives right behind this header.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

// Counts a refusal only while failures are on. Callers ask before they touch the real file, so a
// refused call changes nothing on disk.
bool Refuse() {
  if (!gFail.load()) return false;
  gRefused.fetch_add(1);
  return true;
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) { return Real(f)->pMethods->xRead(Real(f), buf, n, off); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  if (Refuse()) return gCode.load();
  return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (Refuse()) return gCode.load();
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// Version 2 methods: memory-mapped I/O is left out, so every write goes through Write.
const sqlite3_io_methods kMethods = {
    2,     Close,  Read,        Write,  Truncate,   Sync,      FileSize, Lock,     Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr};

sqlite3_vfs gVfs;

// The default VFS travels in pAppData, and its methods are called with itself as the first
// argument, not with gVfs.
sqlite3_vfs* Root(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  sqlite3_vfs* root = Root(vfs);
  auto* shim = reinterpret_cast<ShimFile*>(f);
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  const int rc = root->xOpen(root, name, shim->real, flags, outFlags);
  // SQLite calls xClose on a file whose pMethods is set, even after a failed open, so null here
  // keeps Close away from a file that never opened.
  shim->base.pMethods = rc == SQLITE_OK && shim->real->pMethods != nullptr ? &kMethods : nullptr;
  return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) { return Root(vfs)->xDelete(Root(vfs), name, syncDir); }
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return Root(vfs)->xAccess(Root(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
  return Root(vfs)->xFullPathname(Root(vfs), name, n, out);
}

}  // namespace

const char* FailingVfs::Name() {
  static const char* const name = [] {
    sqlite3_vfs* root = sqlite3_vfs_find(nullptr);
    // Copying the whole struct keeps the default's path limit and the methods not replaced below,
    // such as time and randomness.
    std::memcpy(&gVfs, root, sizeof gVfs);
    gVfs.iVersion = 1 < root->iVersion ? root->iVersion : 1;
    // Room for both parts: with a 16-byte header and a default file of 120 bytes, SQLite allocates
    // 136.
    gVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + root->szOsFile;
    gVfs.pNext = nullptr;
    gVfs.zName = "tomira-failing-writes";
    gVfs.pAppData = root;
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    // The 0 leaves the default VFS as it was, so a connection must ask for this one by name.
    sqlite3_vfs_register(&gVfs, 0);
    return gVfs.zName;
  }();
  return name;
}

void FailingVfs::FailWrites(bool on, int code) {
  // The code goes in before the switch, so a write refused by this call already answers with the
  // new code.
  gCode.store(code);
  gFail.store(on);
}

int FailingVfs::TakeRefusedWrites() { return gRefused.exchange(0); }

}  // namespace tomira::platform::testing
