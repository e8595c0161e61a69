#include "platform/storage/key_value_store.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/log/log.h"
#include "platform/storage/kill_point.h"

namespace platform {
namespace {

// The value column has no declared type, so SQLite keeps each value as bound (INTEGER,
// REAL or TEXT) and its storage class tells which setter wrote it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

constexpr const char* kStatementSql[] = {
    "SELECT value FROM entries WHERE key = ?1",
    "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)",
    "DELETE FROM entries WHERE key = ?1",
    "DELETE FROM entries",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

// While another store holds the file, each try waits this long inside SQLite, then lets go
// of the file entirely before the next: two stores starting together never both wait
// holding a lock the other needs.
constexpr int kBusyTimeoutMs = 25;

constexpr int kMaxLoggedFailures = 20;  // a failing disk must not flood the log every frame
int loggedFailures = 0;

// Resets a statement on every way out of a call, so no read stays open.
struct StatementUse {
  sqlite3_stmt* statement;
  ~StatementUse() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

// A null pointer would bind SQL NULL, and an empty key or value is still text.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data() ? text.data() : "", int(text.size()), SQLITE_TRANSIENT);
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
  BindText(statement, 1, key);
}

std::string Describe(sqlite3* db, const std::string& what) {
  return what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

// Runs one statement and expects its first row, if any, to read `expected`; another row
// gives `mismatch`.
int ExecExpecting(sqlite3* db, const char* sql, const char* expected, std::string* detail,
                  int mismatch = SQLITE_ERROR) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) {
    *detail = Describe(db, sql);
    return rc;
  }
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (expected && (!text || std::string_view(text) != expected)) {
      *detail = std::string(sql) + " gave " + (text ? text : "nothing");
      sqlite3_finalize(statement);
      return mismatch;
    }
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  } else {
    *detail = Describe(db, sql);
  }
  sqlite3_finalize(statement);
  return rc;
}

bool IsLocked(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Only what SQLite itself calls damage: a file that cannot be written, a missing write-ahead
// log folder or a failing disk are not reasons to put a child's progress aside.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A URI naming `path` for SQLite, with every byte that could end or escape the name encoded.
std::string FileUri(const std::filesystem::path& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : std::filesystem::absolute(path).string()) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                 c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri.push_back(char(c));
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + query;
}

// Copies the entries of the database `source` (a file name or a URI) into the empty store of
// `memory`. A database without the store's table holds no entries.
int CopyEntries(sqlite3* memory, const std::string& source, std::string& detail) {
  sqlite3_stmt* attach = nullptr;
  int rc = sqlite3_prepare_v2(memory, "ATTACH DATABASE ?1 AS source", -1, &attach, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(attach, 1, source.c_str(), int(source.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(attach) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(memory);
  }
  sqlite3_finalize(attach);
  if (rc != SQLITE_OK) {
    detail = Describe(memory, "cannot read");
    return rc;
  }
  rc = ExecExpecting(memory, "PRAGMA source.quick_check", "ok", &detail, SQLITE_CORRUPT);
  if (rc == SQLITE_OK) {
    sqlite3_stmt* probe = nullptr;
    sqlite3_prepare_v2(memory, "SELECT 1 FROM source.sqlite_schema WHERE name = 'entries'", -1, &probe,
                       nullptr);
    bool hasTable = probe && sqlite3_step(probe) == SQLITE_ROW;
    sqlite3_finalize(probe);
    if (hasTable)
      rc = ExecExpecting(memory, "INSERT OR REPLACE INTO main.entries SELECT key, value FROM source.entries",
                         nullptr, &detail);
  }
  std::string ignored;
  ExecExpecting(memory, "DETACH DATABASE source", nullptr, &ignored);
  return rc;
}

// The values of a store file this process may read but not write. SQLite cannot read a WAL
// database without writing beside it (its log index and locks), so the file and its log are
// copied into a private temporary folder and read there, which replays the log; without a
// temporary folder the file alone is read as it stands, and the log's latest changes are missed.
int ReadEntriesOf(const std::filesystem::path& file, sqlite3* memory, std::string& detail) {
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  std::string pattern = (temp / "kvstore-XXXXXX").string();
  if (ec || temp.empty() || !::mkdtemp(pattern.data()))
    return CopyEntries(memory, FileUri(file, "?immutable=1"), detail);
  std::filesystem::path folder = pattern;
  std::filesystem::path copy = folder / "store";
  std::filesystem::copy_file(file, copy, ec);
  int rc = SQLITE_CANTOPEN;
  if (ec) {
    detail = "cannot read: " + ec.message();
  } else {
    auto wal = file;
    wal += "-wal";
    auto walCopy = copy;
    walCopy += "-wal";
    if (std::filesystem::exists(wal, ec)) std::filesystem::copy_file(wal, walCopy, ec);
    rc = CopyEntries(memory, copy.string(), detail);
  }
  std::filesystem::remove_all(folder, ec);
  return rc;
}

// Moves the damaged file and its write-ahead log to "<name>.damaged-N" (first free N), so
// they can still be opened together for recovery. The shared-memory index is rebuilt on
// open and carries no data, so it is removed.
bool SetAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string* error) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    aside = file;
    aside += ".damaged-" + std::to_string(n);
    auto asideWal = aside;
    asideWal += "-wal";
    if (std::filesystem::exists(aside, ec) || std::filesystem::exists(asideWal, ec)) continue;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
      if (error) *error = "cannot move " + file.string() + " aside: " + ec.message();
      return false;
    }
    auto wal = file;
    wal += "-wal";
    if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, asideWal, ec);
    auto shm = file;
    shm += "-shm";
    std::filesystem::remove(shm, ec);
    return true;
  }
  if (error) *error = "no free name to move " + file.string() + " aside";
  return false;
}

}  // namespace

KeyValueStore::KeyValueStore(sqlite3* handle, std::filesystem::path path)
    : db(handle), file(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
  if (!db) return;
  if (!Save()) log::Error("the last writes to " + file.string() + " are lost");
  for (auto* statement : statements) sqlite3_finalize(statement);
  sqlite3_close(db);
}

bool KeyValueStore::Prepare(std::string* error) {
  for (int i = 0; i < int(Statement::kCount); ++i) {
    if (sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr) !=
        SQLITE_OK) {
      if (error) *error = Describe(db, kStatementSql[i]);
      return false;
    }
  }
  return true;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file, std::string* error,
                                                   OpenFailure* failure, std::chrono::milliseconds wait) {
  if (failure) *failure = OpenFailure::kNone;
  auto fail = [&](OpenFailure why, const std::string& what) -> std::unique_ptr<KeyValueStore> {
    if (error) *error = what;
    if (failure) *failure = why;
    return nullptr;
  };
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
      return fail(OpenFailure::kOther,
                  "cannot create folder " + file.parent_path().string() + ": " + ec.message());
  }

  // Opens and checks the file; `rc` is the SQLite code of the first failure.
  auto tryOpen = [&file](int& rc, std::string& detail) -> std::unique_ptr<KeyValueStore> {
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(
        file.c_str(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    // The store owns the handle from here, so every failure below closes it.
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, file));
    if (rc != SQLITE_OK) {
      detail = Describe(db, "cannot open");
      return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite falls back to reading a file it may not write.
    if (sqlite3_db_readonly(db, "main") == 1) {
      rc = SQLITE_READONLY;
      detail = "the file cannot be written";
      return nullptr;
    }
    // quick_check reads every page, so a damaged file is found now rather than as a
    // default value read in the middle of a game; the file holds a few hundred keys.
    if ((rc = ExecExpecting(db, "PRAGMA locking_mode=EXCLUSIVE", "exclusive", &detail)) != SQLITE_OK ||
        (rc = ExecExpecting(db, "PRAGMA journal_mode=WAL", "wal", &detail)) != SQLITE_OK ||
        (rc = ExecExpecting(db, "PRAGMA synchronous=NORMAL", nullptr, &detail)) != SQLITE_OK ||
        (rc = ExecExpecting(db, "PRAGMA quick_check", "ok", &detail, SQLITE_CORRUPT)) != SQLITE_OK ||
        (rc = ExecExpecting(db, kSchema, nullptr, &detail)) != SQLITE_OK) {
      return nullptr;
    }
    if (!store->Prepare(&detail)) {
      rc = sqlite3_errcode(db);
      if (rc == SQLITE_OK) rc = SQLITE_ERROR;
      return nullptr;
    }
    return store;
  };

  // A store that is only starting or closing lets go within milliseconds; one that stays
  // held for all of `wait` belongs to a running copy.
  auto openOrWait = [&](int& rc, std::string& detail) -> std::unique_ptr<KeyValueStore> {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::minstd_rand jitter(std::random_device{}());
    for (;;) {
      if (auto store = tryOpen(rc, detail)) return store;
      if (!IsLocked(rc) || std::chrono::steady_clock::now() >= deadline) return nullptr;
      std::this_thread::sleep_for(std::chrono::milliseconds(5 + jitter() % 20));
    }
  };

  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
  int rc = SQLITE_OK;
  std::string detail;
  if (auto store = openOrWait(rc, detail)) return store;
  if (IsLocked(rc)) return fail(OpenFailure::kLocked, file.string() + " is in use: " + detail);
  if ((rc & 0xff) == SQLITE_NOMEM) return fail(OpenFailure::kOther, file.string() + ": " + detail);
  if (!existed || !IsDamage(rc)) return OpenReadOnly(file, detail);

  std::filesystem::path aside;
  std::string asideError;
  if (!SetAside(file, aside, &asideError)) {
    log::Error("settings store " + file.string() + " is unreadable (" + detail + ") and stays where it is (" +
               asideError + "); starting empty");
    return OpenReadOnly(file, asideError);
  }
  log::Error("settings store " + file.string() + " is unreadable (" + detail + "); kept as " +
             aside.string() + ", starting empty");
  if (auto store = openOrWait(rc, detail)) {
    store->damagedKeptAs = aside;
    return store;
  }
  if (IsLocked(rc)) return fail(OpenFailure::kLocked, file.string() + " is in use: " + detail);
  return OpenReadOnly(file, detail);
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenReadOnly(const std::filesystem::path& file,
                                                           const std::string& why) {
  auto store = OpenInMemory();
  if (!store) return nullptr;
  store->file = file;
  store->readOnlyReason = why.empty() ? "the file cannot be written" : why;
  std::error_code ec;
  // A folder where no file can be made, or a link that is never followed.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) return store;
  std::string detail;
  int rc = ReadEntriesOf(file, store->db, detail);
  if (rc != SQLITE_OK) {
    // Left as it is: whatever is wrong with it, a later run with the rights may still read it.
    log::Error("settings store " + file.string() + " cannot be read (" + detail + "); starting empty");
    ExecExpecting(store->db, "DELETE FROM entries", nullptr, &detail);
  }
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, {}));
  std::string detail;
  if (!db || ExecExpecting(db, kSchema, nullptr, &detail) != SQLITE_OK || !store->Prepare(&detail)) {
    log::Error("settings store in memory: " + detail);
    return nullptr;
  }
  return store;
}

sqlite3_stmt* KeyValueStore::StatementFor(Statement which) const {
  return statements[int(which)];
}

void KeyValueStore::LogFailure(const char* what) const {
  if (loggedFailures > kMaxLoggedFailures) return;
  if (++loggedFailures > kMaxLoggedFailures) {
    log::Error("settings store: further errors are not logged");
    return;
  }
  log::Error("settings store " + (file.empty() ? std::string("in memory") : file.string()) + ": " +
             Describe(db, what));
}

bool KeyValueStore::Step(Statement which, const char* what) {
  StatementUse use{StatementFor(which)};
  int rc = sqlite3_step(use.statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  LogFailure(what);
  return false;
}

bool KeyValueStore::HasPendingWrites() const {
  return !unsaved.empty() || unsavedDeleteAll || !sqlite3_get_autocommit(db);
}

void KeyValueStore::StartFailing() {
  saveFailing = true;
  if (!sqlite3_get_autocommit(db)) Step(Statement::kRollback, "roll back");
}

const KeyValueStore::Unsaved* KeyValueStore::UnsavedEntry(std::string_view key, bool& absent) const {
  absent = false;
  if (!saveFailing) return nullptr;
  if (auto it = unsaved.find(key); it != unsaved.end()) {
    absent = std::holds_alternative<std::monostate>(it->second);
    return &it->second;
  }
  absent = unsavedDeleteAll;
  return nullptr;
}

bool KeyValueStore::HasKey(std::string_view key) const {
  bool absent = false;
  if (UnsavedEntry(key, absent) || absent) return !absent;
  StatementUse use{StatementFor(Statement::kSelect)};
  BindKey(use.statement, key);
  int rc = sqlite3_step(use.statement);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("read");
  return rc == SQLITE_ROW;
}

template <class T, class Read>
T KeyValueStore::ReadValue(std::string_view key, int columnType, T defaultValue, Read read) const {
  bool absent = false;
  if (const Unsaved* entry = UnsavedEntry(key, absent)) {
    if (columnType == SQLITE_INTEGER && std::holds_alternative<int64_t>(*entry))
      if constexpr (std::is_same_v<T, int>) return int(std::get<int64_t>(*entry));
    if (columnType == SQLITE_FLOAT && std::holds_alternative<double>(*entry))
      if constexpr (std::is_same_v<T, float>)
        if (double value = std::get<double>(*entry); value == value)
          return float(value);  // NaN reads as absent
    if (columnType == SQLITE_TEXT && std::holds_alternative<std::string>(*entry))
      if constexpr (std::is_same_v<T, std::string>) return std::get<std::string>(*entry);
    return defaultValue;
  }
  if (absent) return defaultValue;
  StatementUse use{StatementFor(Statement::kSelect)};
  BindKey(use.statement, key);
  int rc = sqlite3_step(use.statement);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) LogFailure("read");
    return defaultValue;
  }
  if (sqlite3_column_type(use.statement, 0) != columnType) return defaultValue;  // stored as another type
  return read(use.statement, std::move(defaultValue));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  return ReadValue(key, SQLITE_INTEGER, defaultValue, [](sqlite3_stmt* statement, int fallback) {
    int64_t value = sqlite3_column_int64(statement, 0);
    // Only SetInt writes integers, so a wider one comes from outside: do not truncate it.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
    return int(value);
  });
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  return ReadValue(key, SQLITE_FLOAT, defaultValue,
                   [](sqlite3_stmt* statement, float) { return float(sqlite3_column_double(statement, 0)); });
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return ReadValue(key, SQLITE_TEXT, std::string(defaultValue), [](sqlite3_stmt* statement, std::string) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return std::string(text, size_t(sqlite3_column_bytes(statement, 0)));
  });
}

// One write into the file's open transaction; false when SQLite refuses it.
bool KeyValueStore::WriteToFile(std::string_view key, const Unsaved& value) {
  if (sqlite3_get_autocommit(db) && !Step(Statement::kBegin, "begin")) return false;
  const bool remove = std::holds_alternative<std::monostate>(value);
  StatementUse use{StatementFor(remove ? Statement::kDelete : Statement::kUpsert)};
  BindKey(use.statement, key);
  if (auto* number = std::get_if<int64_t>(&value)) sqlite3_bind_int64(use.statement, 2, *number);
  // SQLite stores a NaN as NULL: the key then exists but every read gives the default.
  if (auto* real = std::get_if<double>(&value)) sqlite3_bind_double(use.statement, 2, *real);
  if (auto* text = std::get_if<std::string>(&value)) BindText(use.statement, 2, *text);
  if (sqlite3_step(use.statement) == SQLITE_DONE) return true;
  LogFailure(remove ? "delete" : "write");
  return false;
}

void KeyValueStore::Write(std::string_view key, Unsaved value) {
  if (!saveFailing && !WriteToFile(key, value)) StartFailing();
  if (auto it = unsaved.find(key); it != unsaved.end())
    it->second = std::move(value);
  else
    unsaved.emplace(std::string(key), std::move(value));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  Write(key, int64_t(value));
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  Write(key, double(value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
  Write(key, std::monostate{});
}

void KeyValueStore::DeleteAll() {
  unsaved.clear();
  unsavedDeleteAll = true;
  if (saveFailing) return;
  if ((sqlite3_get_autocommit(db) && !Step(Statement::kBegin, "begin")) ||
      !Step(Statement::kDeleteAll, "delete all"))
    StartFailing();
}

bool KeyValueStore::Save() {
  if (!saveFailing) {
    if (sqlite3_get_autocommit(db)) {
      unsaved.clear();
      unsavedDeleteAll = false;
      return true;
    }
    if (!Step(Statement::kCommit, "save")) {
      StartFailing();
      return false;
    }
    unsaved.clear();
    unsavedDeleteAll = false;
    storage::DurableWriteDone();
    return true;
  }
  // Everything since the last good Save, again, in one transaction.
  bool kept =
      Step(Statement::kBegin, "begin") && (!unsavedDeleteAll || Step(Statement::kDeleteAll, "delete all"));
  for (auto it = unsaved.begin(); kept && it != unsaved.end(); ++it)
    kept = WriteToFile(it->first, it->second);
  if (kept) kept = Step(Statement::kCommit, "save");
  if (!kept) {
    if (!sqlite3_get_autocommit(db)) Step(Statement::kRollback, "roll back");
    return false;
  }
  log::Write("settings store " + file.string() + ": saved again after " + std::to_string(unsaved.size()) +
             " writes were kept in memory");
  saveFailing = false;
  unsaved.clear();
  unsavedDeleteAll = false;
  storage::DurableWriteDone();
  return true;
}

}  // namespace platform
