/*
 * Registers a default SQLite VFS that forwards to the previous default, except that syncing a file
 * reports success without doing anything. An open file is one block of memory: our header, whose
 * method table SQLite calls, then the real VFS's own file object. The forwarding functions find
 * that inner object and call its methods. Connections keep the VFS they were opened with, so the
 * switch affects only those opened later.
 */
#include "app/simulate/NoSyncVfs.h"

#include <sqlite3.h>

#include <cstddef>

namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs wrapper;

// Our file, with the real one's storage right after it.
struct File {
  // Must stay the first member: the sqlite3_file pointer SQLite hands back is cast straight to
  // File.
  sqlite3_file base;
  sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + offset()); }
  // Rounds the header up to a multiple of 8 to keep the real object aligned: 8 bytes stay 8, while
  // 12 would become (12 + 7) / 8 * 8 = 16.
  static constexpr std::size_t offset() { return (sizeof(File) + 7) / 8 * 8; }
};

sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner(); }
const sqlite3_io_methods* methods(sqlite3_file* f) { return inner(f)->pMethods; }

int fClose(sqlite3_file* f) { return methods(f)->xClose(inner(f)); }
int fRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return methods(f)->xRead(inner(f), b, n, o); }
int fWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return methods(f)->xWrite(inner(f), b, n, o); }
int fTruncate(sqlite3_file* f, sqlite3_int64 size) { return methods(f)->xTruncate(inner(f), size); }
// The one file method that does not forward. Written data reaches the disk whenever the operating
// system writes it back.
int fSync(sqlite3_file*, int) { return SQLITE_OK; }
int fFileSize(sqlite3_file* f, sqlite3_int64* size) { return methods(f)->xFileSize(inner(f), size); }
int fLock(sqlite3_file* f, int l) { return methods(f)->xLock(inner(f), l); }
int fUnlock(sqlite3_file* f, int l) { return methods(f)->xUnlock(inner(f), l); }
int fCheckReserved(sqlite3_file* f, int* out) { return methods(f)->xCheckReservedLock(inner(f), out); }
int fControl(sqlite3_file* f, int op, void* arg) { return methods(f)->xFileControl(inner(f), op, arg); }
int fSectorSize(sqlite3_file* f) { return methods(f)->xSectorSize(inner(f)); }
int fDevice(sqlite3_file* f) { return methods(f)->xDeviceCharacteristics(inner(f)); }
int fShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return methods(f)->xShmMap(inner(f), page, size, extend, out);
}
int fShmLock(sqlite3_file* f, int offset, int n, int flags) { return methods(f)->xShmLock(inner(f), offset, n, flags); }
void fShmBarrier(sqlite3_file* f) { methods(f)->xShmBarrier(inner(f)); }
int fShmUnmap(sqlite3_file* f, int del) { return methods(f)->xShmUnmap(inner(f), del); }
int fFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return methods(f)->xFetch(inner(f), o, n, out); }
int fUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return methods(f)->xUnfetch(inner(f), o, p); }

// The leading 3 is iVersion, which tells SQLite that the shared memory calls and xFetch/xUnfetch
// may be used.
const sqlite3_io_methods kMethods = {3,      fClose,     fRead,     fWrite,       fTruncate,  fSync,
                                     fFileSize, fLock,    fUnlock,   fCheckReserved, fControl, fSectorSize,
                                     fDevice, fShmMap,    fShmLock,  fShmBarrier,  fShmUnmap,  fFetch,
                                     fUnfetch};

// The same without shared memory and mapping, for a file whose own methods lack them.
const sqlite3_io_methods kMethodsV1 = {1,      fClose,     fRead,   fWrite,         fTruncate, fSync,    fFileSize,
                                       fLock,  fUnlock,    fCheckReserved, fControl, fSectorSize, fDevice,
                                       nullptr, nullptr,   nullptr,        nullptr,  nullptr,     nullptr};

int vOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  // SQLite calls xClose on a file whose pMethods is set even if its open failed, so this stays
  // null until the real file has methods.
  file->base.pMethods = nullptr;
  const int rc = real->xOpen(real, name, file->inner(), flags, outFlags);
  // A file it could not open has no methods, and neither has ours then.
  if (const sqlite3_io_methods* m = file->inner()->pMethods)
    file->base.pMethods = m->iVersion >= 3 ? &kMethods : &kMethodsV1;
  return rc;
}

// The last argument asks for a directory sync after the delete; passing 0 drops that wait too.
int vDelete(sqlite3_vfs*, const char* name, int) { return real->xDelete(real, name, 0); }

}  // namespace

void useNoSyncFileSystem() {
  // A second call would find our wrapper as the default and make it forward to itself without end.
  if (real) return;
  real = sqlite3_vfs_find(nullptr);
  // The struct copy below reads the version 3 members, which an older VFS need not have. In that
  // case nothing is installed and SQLite keeps its default.
  if (!real || real->iVersion < 3) {
    real = nullptr;
    return;
  }
  wrapper = *real;
  wrapper.zName = "puzzle-nosync";
  // SQLite allocates this many bytes for a file, so it has to cover our header and the real object
  // behind it.
  wrapper.szOsFile = int(File::offset()) + real->szOsFile;
  wrapper.pNext = nullptr;
  wrapper.xOpen = vOpen;
  wrapper.xDelete = vDelete;
  sqlite3_vfs_register(&wrapper, /*makeDflt=*/1);
}
