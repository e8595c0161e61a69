#pragma once
// The persistent key-value store: one SQLite database holding int, float and string values
// under string keys (compared exactly, byte for byte).
//
// Writes and saves. Every write goes into one open transaction, so it is visible to every
// later read at once; Save commits that transaction, making all writes since the previous
// Save durable together. A crash (even SIGKILL) before Save loses only those pending writes,
// never an earlier Save, and never leaves a file that will not open. The game's settings
// layer calls Save at the end of every frame that wrote, so a kill loses at most that frame;
// a frame that wrote nothing costs one flag test.
//
// Destruction saves. A destructor only runs on an orderly shutdown, and the game writes most
// of its keys (sound settings, level unlocks, counters) without ever calling Save, trusting
// the store to keep them; dropping them because one exit path forgot to call Save would lose
// a child's progress.
//
// Durability. The journal is WAL with synchronous=NORMAL: a Save is one append to the
// write-ahead log with no fsync (about 20 µs for a write plus Save here; FULL adds an fsync
// to every Save, about 160 µs here and milliseconds on phone flash, a stalled frame at
// each star change). A saved value survives any crash of the app, SIGKILL included. On power
// loss or an OS crash, the Saves the OS had not yet written back (typically those of the last
// half minute) may be rolled back to an older consistent state; the file is never corrupted.
//
// Types. A write of any type replaces the key whatever it held. A read of a key holding
// another type returns the caller's default, as does a read of an absent key: the store
// never converts between types. HasKey answers presence whatever the type.
//
// A failed Save (a full disk, an I/O error). SQLite may roll the whole transaction back, so
// the store keeps every write since the last good Save in memory as well: after a failure
// reads answer from there, the game goes on exactly as if the writes had been kept, and each
// later Save writes them all again in one transaction. Once one succeeds (space has come
// back) they are durable, in the same all-or-nothing way. SaveFailing tells the caller.
//
// Damage. Only a file SQLite reports as corrupt or as not a database is damaged: it is moved
// aside as "<name>.damaged-N" (with its write-ahead log beside it as "<name>.damaged-N-wal"),
// one error line is logged, DamagedFileKeptAs names it, and the store starts empty. Later
// database errors are logged, never thrown; reads then return the default.
//
// Links. The store file is opened without following a symbolic link: a link in its place
// (even one pointing nowhere) is refused like a file that cannot be opened, so nothing is
// ever created or written outside the store's folder.
//
// Read-only. A file that can be read but not written (another owner, a read-only medium or
// folder) is not damaged: its values, write-ahead log included, are copied into memory and
// the store works there, so every write lasts until the store is closed and the file is
// never touched. IsReadOnly tells the caller, who tells the player.
//
// One open store per file at a time: the file stays locked while open (which also makes
// reads about 5 times faster, with no shared-memory index to consult). Another store only
// starting or closing holds the file for milliseconds, so Open keeps trying for `wait`
// before it gives up; a second Open of a file held all that time, from this process or
// another, fails with OpenFailure::kLocked without touching the file.
// Main thread only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// Why Open gave no store.
enum class OpenFailure {
  kNone,
  kLocked,  ///< another open store holds the file (another copy of the program)
  kOther,   ///< no folder can be made, or SQLite cannot start at all
};

class KeyValueStore {
 public:
  /// Opens or creates the store at `file`, creating its folder. Null (with the reason in
  /// `error` and `failure`) when the file is locked by another store, or when no folder can
  /// be made for it; a damaged file is set aside instead, and a file or folder that cannot
  /// be written gives a read-only store (an empty one when there is no file to read).
  /// `wait` is how long a file held by another store is tried again before kLocked.
  [[nodiscard]] static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file,
                                                           std::string* error = nullptr,
                                                           OpenFailure* failure = nullptr,
                                                           std::chrono::milliseconds wait = kDefaultOpenWait);
  static constexpr std::chrono::milliseconds kDefaultOpenWait{2000};
  /// A store that keeps nothing after it is closed: the fallback when no file can be opened.
  static std::unique_ptr<KeyValueStore> OpenInMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Makes every write since the previous good Save durable at once. False (logged) when the
  /// commit fails; the writes then stay pending, readable, and the next Save tries again.
  [[nodiscard]] bool Save();

  /// True while writes are waiting for a Save.
  bool HasPendingWrites() const;
  /// True from a Save that failed until one succeeds.
  bool SaveFailing() const { return saveFailing; }
  /// Where a damaged file was moved when this store opened (empty when none was).
  const std::filesystem::path& DamagedFileKeptAs() const { return damagedKeptAs; }

  /// Empty for a store in memory.
  const std::filesystem::path& File() const { return file; }

  /// The values were read from File() but cannot be written back: writes last until the
  /// store is closed.
  bool IsReadOnly() const { return !readOnlyReason.empty(); }
  /// Why the file cannot be written ("attempt to write a readonly database"); empty when it can.
  const std::string& ReadOnlyReason() const { return readOnlyReason; }

 private:
  enum class Statement { kSelect, kUpsert, kDelete, kDeleteAll, kBegin, kCommit, kRollback, kCount };
  /// A value written since the last good Save; monostate for a deleted key.
  using Unsaved = std::variant<std::monostate, int64_t, double, std::string>;

  KeyValueStore(sqlite3* handle, std::filesystem::path path);
  [[nodiscard]] bool Prepare(std::string* error);
  sqlite3_stmt* StatementFor(Statement which) const;
  bool Step(Statement which, const char* what);
  void Write(std::string_view key, Unsaved value);
  [[nodiscard]] bool WriteToFile(std::string_view key, const Unsaved& value);
  /// After a failed write or commit: the file's transaction is dropped, memory holds the rest.
  void StartFailing();
  /// The unsaved entry of `key` when reads must answer from memory; null when the file answers.
  const Unsaved* UnsavedEntry(std::string_view key, bool& absent) const;
  /// The key's value when it is stored with the given SQLite column type, else the default.
  template <class T, class Read>
  T ReadValue(std::string_view key, int columnType, T defaultValue, Read read) const;
  void LogFailure(const char* what) const;
  [[nodiscard]] static std::unique_ptr<KeyValueStore> OpenReadOnly(const std::filesystem::path& file,
                                                                   const std::string& why);

  sqlite3* db;
  std::filesystem::path file;
  std::string readOnlyReason;
  sqlite3_stmt* statements[int(Statement::kCount)] = {};
  std::filesystem::path damagedKeptAs;
  std::map<std::string, Unsaved, std::less<>> unsaved;  // every write since the last good Save
  bool unsavedDeleteAll = false;                        // DeleteAll came before them
  bool saveFailing = false;                             // the file holds only what the last good Save kept
};

}  // namespace platform
