#include "platform/storage/key_value_store.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/log/log.h"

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
};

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

// Runs one statement and expects its first row, if any, to read `expected`.
int ExecExpecting(sqlite3* db, const char* sql, const char* expected, std::string* detail) {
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
      return SQLITE_CORRUPT;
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

bool IsTransient(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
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

KeyValueStore::KeyValueStore(sqlite3* db, std::filesystem::path file) : db(db), file(std::move(file)) {}

KeyValueStore::~KeyValueStore() {
  if (!db) return;
  Save();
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

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      if (error) *error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
      return nullptr;
    }
  }

  // Opens and checks the file; `rc` is the SQLite code of the first failure.
  auto tryOpen = [&file](int& rc, std::string& detail) -> std::unique_ptr<KeyValueStore> {
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                         nullptr);
    // The store owns the handle from here, so every failure below closes it.
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, file));
    if (rc != SQLITE_OK) {
      detail = Describe(db, "cannot open");
      return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // quick_check reads every page, so a damaged file is found now rather than as a
    // default value read in the middle of a game; the file holds a few hundred keys.
    if ((rc = ExecExpecting(db, "PRAGMA locking_mode=EXCLUSIVE", "exclusive", &detail)) != SQLITE_OK ||
        (rc = ExecExpecting(db, "PRAGMA journal_mode=WAL", "wal", &detail)) != SQLITE_OK ||
        (rc = ExecExpecting(db, "PRAGMA synchronous=NORMAL", nullptr, &detail)) != SQLITE_OK ||
        (rc = ExecExpecting(db, "PRAGMA quick_check", "ok", &detail)) != SQLITE_OK ||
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

  bool existed = std::filesystem::exists(file, ec);
  int rc = SQLITE_OK;
  std::string detail;
  if (auto store = tryOpen(rc, detail)) return store;
  if (!existed || IsTransient(rc)) {
    if (error) *error = file.string() + ": " + detail;
    return nullptr;
  }

  std::filesystem::path aside;
  std::string asideError;
  if (!SetAside(file, aside, &asideError)) {
    if (error) *error = file.string() + ": " + detail + "; " + asideError;
    return nullptr;
  }
  log::Error("settings store " + file.string() + " is unreadable (" + detail + "); kept as " +
             aside.string() + ", starting empty");
  if (auto store = tryOpen(rc, detail)) return store;
  if (error) *error = file.string() + ": " + detail;
  return nullptr;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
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

void KeyValueStore::BeginIfNeeded() {
  if (sqlite3_get_autocommit(db)) Step(Statement::kBegin, "begin");
}

bool KeyValueStore::HasPendingWrites() const {
  return !sqlite3_get_autocommit(db);
}

bool KeyValueStore::HasKey(std::string_view key) const {
  StatementUse use{StatementFor(Statement::kSelect)};
  BindKey(use.statement, key);
  int rc = sqlite3_step(use.statement);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("read");
  return rc == SQLITE_ROW;
}

template <class T, class Read>
T KeyValueStore::ReadValue(std::string_view key, int columnType, T defaultValue, Read read) const {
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

template <class Bind>
void KeyValueStore::Write(std::string_view key, Bind bind) {
  BeginIfNeeded();
  StatementUse use{StatementFor(Statement::kUpsert)};
  BindKey(use.statement, key);
  bind(use.statement);
  if (sqlite3_step(use.statement) != SQLITE_DONE) LogFailure("write");
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  Write(key, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

// SQLite stores a NaN as NULL: the key then exists but every read gives the default.
void KeyValueStore::SetFloat(std::string_view key, float value) {
  Write(key, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, double(value)); });
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Write(key, [value](sqlite3_stmt* s) { BindText(s, 2, value); });
}

void KeyValueStore::DeleteKey(std::string_view key) {
  BeginIfNeeded();
  StatementUse use{StatementFor(Statement::kDelete)};
  BindKey(use.statement, key);
  if (sqlite3_step(use.statement) != SQLITE_DONE) LogFailure("delete");
}

void KeyValueStore::DeleteAll() {
  BeginIfNeeded();
  Step(Statement::kDeleteAll, "delete all");
}

bool KeyValueStore::Save() {
  if (sqlite3_get_autocommit(db)) return true;
  return Step(Statement::kCommit, "save");
}

}  // namespace platform
