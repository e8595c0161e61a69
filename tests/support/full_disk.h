#pragma once
// A disk that fills up when a test says so: an SQLite file layer over the default one, made the
// default while a FullDisk lives, whose writes fail with SQLITE_FULL (what a write to a full
// disk gives) while SetFull(true) holds. Everything else goes to the real layer unchanged, so
// the store under test runs its own code on a real file; only the disk's answer is made up.
#include <sqlite3.h>

namespace testsupport {

class FullDisk {
 public:
  FullDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    shim_ = *real_;
    shim_.szOsFile = int(sizeof(File)) + real_->szOsFile;
    shim_.zName = "full-disk-test";
    shim_.pNext = nullptr;
    shim_.xOpen = &Open;
    Active() = this;
    sqlite3_vfs_register(&shim_, 1);
  }
  ~FullDisk() {
    sqlite3_vfs_unregister(&shim_);
    sqlite3_vfs_register(real_, 1);
    Active() = nullptr;
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  void SetFull(bool full) { full_ = full; }
  /// Writes refused since the disk was last made full.
  int refusedWrites = 0;

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the real layer's file, just after this one in the same block
  };

  static FullDisk*& Active() {
    static FullDisk* active = nullptr;
    return active;
  }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    sqlite3_vfs* real = Active()->real_;
    int rc = real->xOpen(real, name, file->real, flags, outFlags);
    file->base.pMethods = rc == SQLITE_OK ? &Methods() : nullptr;
    return rc;
  }

  static const sqlite3_io_methods& Methods() {
    static const sqlite3_io_methods methods = {
        3,
        [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
        [](sqlite3_file* f, void* data, int n, sqlite3_int64 at) {
          return Real(f)->pMethods->xRead(Real(f), data, n, at);
        },
        [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
          if (Active() && Active()->full_) {
            ++Active()->refusedWrites;
            return SQLITE_FULL;
          }
          return Real(f)->pMethods->xWrite(Real(f), data, n, at);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
        [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
        [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
        [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
        [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
          return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
          return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
          return Real(f)->pMethods->xFetch(Real(f), at, n, out);
        },
        [](sqlite3_file* f, sqlite3_int64 at, void* p) {
          return Real(f)->pMethods->xUnfetch(Real(f), at, p);
        },
    };
    return methods;
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs shim_{};
  bool full_ = false;
};

}  // namespace testsupport
