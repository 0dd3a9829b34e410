/*
 * Puts a layer between SQLite and its default VFS that passes every call on to the real one.
 * Writes, truncates and syncs first go through a counter, which can end the process before the
 * call is passed on. Install has to run before a database is opened for its files to be counted,
 * and Arm then sets the counter for the stretch under test. The counter is one per process, shared
 * by all files opened through this VFS, and has no locking.
 */
#include "platform/prefs/KillSwitchVfs.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

namespace prefs_test {
namespace {

// Null until Install has run, which is also how Install knows that it has been called.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs{};
sqlite3_io_methods g_methods{};
int g_writes = 0;
int g_killAt = 0;

// Our file: the real VFS's file lives right behind this header.
struct File {
  // Must stay the first member: SQLite knows the file only as a sqlite3_file and reads the method
  // table from there, and the casts in Real and Open rely on the same address.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

void CountWrite() {
  ++g_writes;
  // Called before the real operation, so the fatal one never happens: with 3 armed, writes 1 and 2
  // are passed on and the third is not. SIGKILL cannot be caught, so no destructor or exit handler
  // gets to tidy up.
  if (g_killAt > 0 && g_writes >= g_killAt) ::kill(::getpid(), SIGKILL);
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 off) { return Real(f)->pMethods->xRead(Real(f), p, n, off); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
  CountWrite();
  return Real(f)->pMethods->xWrite(Real(f), p, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  CountWrite();
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  CountWrite();
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* out) { return Real(f)->pMethods->xFileSize(Real(f), out); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// The shared memory of WAL mode is passed straight through and does not count as a write.
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), off, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), off, p); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* f = reinterpret_cast<File*>(file);
  // SQLite allocates szOsFile bytes for each file, which Install sizes for this header plus the
  // real file, so the real one starts directly after the header.
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
  // The real file must have version-3 methods for ours to forward every call.
  f->base.pMethods = f->real->pMethods != nullptr && f->real->pMethods->iVersion >= 3 ? &g_methods : nullptr;
  // SQLite does not call xClose on a file whose method table is null, so a real file that was
  // opened but cannot be wrapped has to be closed here.
  if (f->real->pMethods != nullptr && f->base.pMethods == nullptr) f->real->pMethods->xClose(f->real);
  // A real file that opened well but was refused for its older methods must not be reported as
  // success, so it becomes SQLITE_CANTOPEN; a failure of the real open keeps its own code.
  return f->base.pMethods != nullptr || rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
}
// Deleting a file, such as a rollback journal, is passed on without being counted.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return g_real->xDlSym(g_real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g_real->xDlClose(g_real, handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

}  // namespace

void KillSwitchVfs::Install() {
  if (g_real != nullptr) return;
  // Must come before our own registration. Afterwards the default would be this VFS, and each call
  // would pass to itself without end.
  g_real = sqlite3_vfs_find(nullptr);
  // clang-format off
  g_methods = {3,           Close,  Read,       Write,    Truncate, Sync,  FileSize, Lock,  Unlock,
               CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
               ShmUnmap,    Fetch,  Unfetch};
  // clang-format on
  g_vfs = {};
  // Version 2 covers xCurrentTimeInt64 but not the system call hooks of version 3, which are left
  // null.
  g_vfs.iVersion = 2;
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
  g_vfs.mxPathname = g_real->mxPathname;
  g_vfs.zName = "killswitch";
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_vfs.xAccess = Access;
  g_vfs.xFullPathname = FullPathname;
  g_vfs.xDlOpen = DlOpen;
  g_vfs.xDlError = DlError;
  g_vfs.xDlSym = DlSym;
  g_vfs.xDlClose = DlClose;
  g_vfs.xRandomness = Randomness;
  g_vfs.xSleep = Sleep;
  g_vfs.xCurrentTime = CurrentTime;
  g_vfs.xGetLastError = GetLastError;
  g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 1 makes it the default, so databases opened without naming a VFS use it. SQLite keeps the
  // pointer, which is why the struct is static.
  sqlite3_vfs_register(&g_vfs, 1);
}

void KillSwitchVfs::Arm(int killAt) {
  // Counting starts again from zero, so `killAt` is relative to this call and not to the start of
  // the process.
  g_writes = 0;
  g_killAt = killAt;
}

int KillSwitchVfs::Writes() { return g_writes; }

}  // namespace prefs_test
