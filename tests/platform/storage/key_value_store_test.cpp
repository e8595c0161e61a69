/*
 * Checks a persistent store of int, float and string values by writing through one instance,
 * ending it with a normal close or a simulated crash, and reading the same file through a new
 * instance. The fixture supplies a temporary folder, a cleared log and helpers for opening and
 * crashing. An instance must be destroyed before its file is opened again, because a second open
 * of a held file is refused; hence the many inner blocks and resets. The failure tests cover
 * damaged, read-only, unreadable and locked files, a full disk and symbolic links, and judge the
 * outcome by return values, log lines and what is left in the folder.
 */
#include "platform/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/log/log.h"
#include "platform/storage/atomic_file.h"
#include "support/file_rights.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;
using namespace std::string_literals;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // The log outlives a single test, so it is emptied here for the tests that count its lines. Echo
  // is switched off for the test's duration and TearDown turns it back on.
  void SetUp() override {
    log::Clear();
    log::SetEcho(false);
  }
  void TearDown() override { log::SetEcho(true); }

  // Reports a failed open with its error text but still returns the null pointer, since ASSERT
  // cannot be used in a function that returns a value.
  std::unique_ptr<KeyValueStore> OpenStore() {
    std::string error;
    auto store = KeyValueStore::Open(file, &error);
    EXPECT_TRUE(store) << error;
    return store;
  }

  // Runs `work` in a child that ends with _exit, the way a crash ends: no destructor runs.
  template <class Work>
  void RunAndCrash(Work work) {
    // The child has its own copy of the test's state, so a failed expectation in it would not
    // reach the parent. Work therefore signals trouble through its exit code, and anything but 0
    // fails the assertion below.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      work();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }

  // Must stay declared before the file path, whose initializer reads it; members are initialized
  // in declaration order.
  TempFolder folder;
  fs::path file = folder.path / "settings.db";
};

TEST_F(KeyValueStoreTest, AbsentKeysReadTheDefault) {
  auto store = OpenStore();
  EXPECT_FALSE(store->HasKey("Total Star Collected"));
  EXPECT_EQ(store->GetInt("Total Star Collected"), 0);
  EXPECT_EQ(store->GetFloat("Sfx Volume"), 0.0f);
  EXPECT_EQ(store->GetString("Current Scene"), "");
  // The key is absent for all three types, so each read returns the default passed by the caller
  // instead of 0 or an empty string.
  EXPECT_EQ(store->GetInt("x", 7), 7);
  EXPECT_EQ(store->GetFloat("x", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("x", "fallback"), "fallback");
  EXPECT_FALSE(store->HasPendingWrites());
}

TEST_F(KeyValueStoreTest, ValuesReadBackExactlyBeforeAndAfterReopening) {
  const std::vector<int> ints = {
      0, 1, -1, 100, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // These values expose lossy storage: negative zero, a subnormal, the largest finite value,
  // infinity, and a third, which has no exact decimal form.
  const std::vector<float> floats = {
      0.8f,       -0.0f, 1e-40f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
      1.0f / 3.0f};
  // The embedded NUL catches a value cut at its first zero byte, and the empty string must count
  // as present, not absent.
  const std::vector<std::string> strings = {"", "unlock", "0.5,0.25,1,1", "with\0nul"s,
                                            std::string(100000, 'j')};
  auto check = [&](const KeyValueStore& store) {
    for (size_t i = 0; i < ints.size(); ++i) {
      EXPECT_TRUE(store.HasKey("int " + std::to_string(i)));
      // The default 42 is not among the stored values, so a lost key cannot pass for a stored 0.
      EXPECT_EQ(store.GetInt("int " + std::to_string(i), 42), ints[i]) << i;
    }
    for (size_t i = 0; i < floats.size(); ++i) {
      float got = store.GetFloat("float " + std::to_string(i), 42.0f);
      EXPECT_EQ(got, floats[i]) << i;
      // Negative zero compares equal to zero, so the sign needs its own check.
      EXPECT_EQ(std::signbit(got), std::signbit(floats[i])) << i;
    }
    for (size_t i = 0; i < strings.size(); ++i) {
      EXPECT_TRUE(store.HasKey("string " + std::to_string(i)));
      EXPECT_EQ(store.GetString("string " + std::to_string(i), "absent"), strings[i]) << i;
    }
  };
  {
    auto store = OpenStore();
    for (size_t i = 0; i < ints.size(); ++i) store->SetInt("int " + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) store->SetFloat("float " + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) store->SetString("string " + std::to_string(i), strings[i]);
    EXPECT_TRUE(store->HasPendingWrites());
    check(*store);  // visible at once, before any Save
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingWrites());
  }
  // The block above has closed the first store, so this one opens the file afresh and answers from
  // what was written there.
  check(*OpenStore());
}

// Every pair of types: the second write replaces the first, reads of any other type give
// the default, and the key stays present, before and after reopening.
TEST_F(KeyValueStoreTest, AWriteOfAnotherTypeReplacesTheKey) {
  using Value = std::variant<int, float, std::string>;
  // Three types give nine ordered pairs, with keys from "Level 00" to "Level 22"; the pairs with
  // equal indexes rewrite the same value.
  const std::vector<Value> values = {5, 0.25f, "unlock"s};
  auto write = [](KeyValueStore& store, const std::string& key, const Value& v) {
    if (auto* i = std::get_if<int>(&v)) store.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&v)) store.SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&v)) store.SetString(key, *s);
  };
  auto check = [&](const KeyValueStore& store, const std::string& key, const Value& v) {
    EXPECT_TRUE(store.HasKey(key)) << key;
    // With 0.25 stored, for example, the int read must give -9, the float read 0.25 and the string
    // read "none".
    EXPECT_EQ(store.GetInt(key, -9), std::holds_alternative<int>(v) ? std::get<int>(v) : -9) << key;
    EXPECT_EQ(store.GetFloat(key, -9.0f), std::holds_alternative<float>(v) ? std::get<float>(v) : -9.0f)
        << key;
    EXPECT_EQ(store.GetString(key, "none"),
              std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "none")
        << key;
  };
  auto key = [](size_t first, size_t second) {
    return "Level " + std::to_string(first) + std::to_string(second);
  };
  {
    auto store = OpenStore();
    for (size_t a = 0; a < values.size(); ++a)
      for (size_t b = 0; b < values.size(); ++b) {
        // The first value is saved before the second is written, so the replacement meets an entry
        // already saved and not just a pending one. The second value is saved by the next pair's
        // Save, or by closing for the last pair.
        write(*store, key(a, b), values[a]);
        ASSERT_TRUE(store->Save());
        write(*store, key(a, b), values[b]);
        check(*store, key(a, b), values[b]);
      }
  }
  auto store = OpenStore();
  for (size_t a = 0; a < values.size(); ++a)
    for (size_t b = 0; b < values.size(); ++b) check(*store, key(a, b), values[b]);
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
  {
    auto store = OpenStore();
    store->SetInt("Level 1", 1);
    store->SetString("Level 1 completed", "true");
    store->SetFloat("Music Volume", 0.8f);
    ASSERT_TRUE(store->Save());
    store->DeleteKey("Level 1");
    // Deleting a key that does not exist must change nothing and must not make the following Save
    // fail.
    store->DeleteKey("never written");
    EXPECT_FALSE(store->HasKey("Level 1"));
    EXPECT_TRUE(store->HasKey("Level 1 completed"));
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("Level 1"));
    EXPECT_EQ(store->GetString("Level 1 completed"), "true");
    // The reset and the write after it go out in one Save, so their order has to be kept: the old
    // keys vanish and the new value of 100 stays.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Level 1 completed"));
    EXPECT_FALSE(store->HasKey("Music Volume"));
    store->SetInt("Total Star Collected", 100);  // the first run after a reset
    ASSERT_TRUE(store->Save());
  }
  auto store = OpenStore();
  EXPECT_FALSE(store->HasKey("Level 1 completed"));
  EXPECT_FALSE(store->HasKey("Music Volume"));
  EXPECT_EQ(store->GetInt("Total Star Collected"), 100);
}

TEST_F(KeyValueStoreTest, ClosingKeepsPendingWritesButACrashLosesOnlyThose) {
  {
    auto store = OpenStore();
    // No Save follows; leaving the block destroys the store, and that alone must write the value.
    store->SetInt("closed without save", 3);
  }
  RunAndCrash([this] {
    auto store = KeyValueStore::Open(file);
    if (!store) ::_exit(2);
    store->SetInt("saved", 1);
    store->SetString("also saved", "yes");
    if (!store->Save()) ::_exit(3);
    // From here on nothing is saved. The overwrite, the new key and the reset must all be lost
    // together, so reopening finds 1 under "saved", not 2 and not an empty store.
    store->SetInt("saved", 2);
    store->SetInt("pending", 4);
    store->DeleteAll();
    store->SetInt("pending after reset", 5);
    ::_exit(0);  // before the store's destructor, as a crash would
  });
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("closed without save"), 3);
  EXPECT_EQ(store->GetInt("saved"), 1);
  EXPECT_EQ(store->GetString("also saved"), "yes");
  EXPECT_FALSE(store->HasKey("pending"));
  EXPECT_FALSE(store->HasKey("pending after reset"));
}

// Keys are compared exactly, and no key or value text can act as SQL.
TEST_F(KeyValueStoreTest, UnusualKeysAndValuesAreKeptApartAndIntact) {
  // Neighbours differ by case, by a leading or trailing space, or by what follows a NUL, so "a\0b"
  // next to "a" shows up any cut at the zero byte. The percent sign and underscore would match
  // other keys if lookups used SQL patterns.
  const std::vector<std::string> keys = {
      "Level 5",
      "level 5",
      "Level 5 ",
      " Level 5",
      "",
      "it's",
      "\"quoted\"",
      "'; DROP TABLE entries; --",
      "Robert'); DELETE FROM entries; --",
      "%",
      "_",
      "Level ?1",
      "ڠ چ ڤ ݢ ۏ ڽ",
      "owl 🦉",
      "a\0b"s,
      "a",
  };
  {
    auto store = OpenStore();
    for (size_t i = 0; i < keys.size(); ++i) {
      // Values start at 1, so a key that was lost and reads as 0 is noticed, and two keys that
      // were merged cannot both read back their own number.
      store->SetInt(keys[i], int(i) + 1);
      store->SetString(keys[i] + " text", keys[i] + "'\"; --");
    }
    ASSERT_TRUE(store->Save());
  }
  auto store = OpenStore();
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetInt(keys[i]), int(i) + 1) << "key '" << keys[i] << "'";
    EXPECT_EQ(store->GetString(keys[i] + " text"), keys[i] + "'\"; --");
  }
  // These two were never written; they would be found only if keys were compared without regard to
  // case or cut short at the NUL.
  EXPECT_FALSE(store->HasKey("LEVEL 5"));
  EXPECT_FALSE(store->HasKey("a\0"s));
}

// A file that cannot be opened yields an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A store whose pages are full of keys, then damaged in place.
std::string DamagedDatabase(const fs::path& file) {
  {
    auto store = KeyValueStore::Open(file);
    // Closing the store at the end of this block saves the keys, so the bytes read next hold them.
    for (int i = 0; i < 2000; ++i) store->SetString("key " + std::to_string(i), std::string(40, 'v'));
  }
  std::string bytes = ReadBytes(file);
  // Overwrites bytes 12288 to 24575 and leaves the first 12288 alone, so the file still begins
  // like a sound database. The noise depends only on the position, which makes it the same in
  // every run: the first two bytes become 0xA5 and 0xBA.
  for (size_t i = 3 * 4096; i < 6 * 4096 && i < bytes.size(); ++i) bytes[i] = char(0xA5 ^ (i * 31));
  return bytes;
}

TEST_F(KeyValueStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  // The damaged database is prepared in a folder of its own, so making it leaves nothing beside
  // the store under test.
  TempFolder scratch;
  const std::vector<std::pair<std::string, std::string>> damaged = {
      {"text", "this is not a database\n"},
      {"header then noise", "SQLite format 3\0"s + std::string(5000, '\x7f')},
      {"pages overwritten", DamagedDatabase(scratch.path / "source.db")},
  };
  for (size_t n = 0; n < damaged.size(); ++n) {
    SCOPED_TRACE(damaged[n].first);
    // From the second round on this replaces the working store the previous round created, so each
    // round begins with a damaged file while the earlier copies are still there.
    ASSERT_TRUE(storage::ReplaceFileAtomically(file, damaged[n].second));
    log::Clear();
    {
      auto store = OpenStore();
      ASSERT_TRUE(store);
      EXPECT_FALSE(store->HasKey("key 1"));
      store->SetInt("fresh", int(n));
    }
    // Earlier damaged copies are never overwritten.
    fs::path aside = file.string() + ".damaged-" + std::to_string(n + 1);
    // The copy must match the damaged input byte for byte. The first round expects the suffix
    // ".damaged-1", the third ".damaged-3".
    EXPECT_EQ(ReadBytes(aside), damaged[n].second);
    ASSERT_EQ(log::Lines().size(), 1u);
    EXPECT_NE(log::Lines()[0].find(aside.string()), std::string::npos) << log::Lines()[0];
    // The replacement store must open as a healthy one. The default of -1 tells a lost value from
    // the 0 stored in the first round.
    EXPECT_EQ(OpenStore()->GetInt("fresh", -1), int(n));
  }
}

// Names and bytes of every file in a folder.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  // Comparing two of these maps reveals added, removed, renamed and changed files alike.
  std::map<std::string, std::string> out;
  for (auto& entry : fs::directory_iterator(folder))
    out[entry.path().filename().string()] = ReadBytes(entry.path());
  return out;
}

// A healthy store the player may read but not write: its values are shown, new ones last
// while it is open, and neither it nor its folder is touched.
TEST_F(KeyValueStoreTest, AStoreThatCannotBeWrittenIsReadAndLeftAlone) {
  struct Case {
    const char* name;
    fs::perms fileMode, folderMode;
    bool unsavedLog;  // the last run was killed: its latest Save is only in the write-ahead log
  };
  const Case cases[] = {
      {"read-only file", fs::perms(0444), fs::perms(0755), true},
      {"read-only folder", fs::perms(0644), fs::perms(0555), false},
      {"both", fs::perms(0444), fs::perms(0555), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder place;
    fs::path folderPath = place.path / "data";
    fs::path store = folderPath / "settings.db";
    {
      auto writable = KeyValueStore::Open(store);
      ASSERT_TRUE(writable);
      writable->SetInt("Total Star Collected", 40);
    }
    if (c.unsavedLog) {
      // SQLite normally folds the write-ahead log into the database and removes it when the last
      // connection closes. Ending without a close keeps the log, and the assertion below confirms
      // that the case really has one.
      RunAndCrash([&] {
        auto crashing = KeyValueStore::Open(store);
        if (!crashing) ::_exit(2);
        crashing->SetString("Level 3 completed", "true");
        if (!crashing->Save()) ::_exit(3);
        ::_exit(0);
      });
      ASSERT_TRUE(fs::exists(store.string() + "-wal"));
    }
    // Taken after all writing and before the rights are reduced, so any later difference comes
    // from the read-only runs.
    const auto before = FolderContents(folderPath);
    fs::permissions(store, c.fileMode);
    fs::permissions(folderPath, c.folderMode);
    {
      // Root is not bound by the permission bits, so they mean something only while its file
      // rights are given up. The guard lasts until the end of this block.
      testsupport::WithoutFileRights noRights;
      if (!noRights.Active()) GTEST_SKIP() << "cannot give up root's file rights here";
      log::Clear();
      // The first run sets 41; the second must read 40 again, which shows that the write lasted
      // only as long as its store.
      for (int run = 0; run < 2; ++run) {
        std::string error;
        auto readOnly = KeyValueStore::Open(store, &error);
        ASSERT_TRUE(readOnly) << error;
        EXPECT_TRUE(readOnly->IsReadOnly());
        EXPECT_FALSE(readOnly->ReadOnlyReason().empty());
        EXPECT_EQ(readOnly->GetInt("Total Star Collected"), 40) << "run " << run;  // this run's write is gone
        if (c.unsavedLog) {
          EXPECT_EQ(readOnly->GetString("Level 3 completed"), "true");
        }
        readOnly->SetInt("Total Star Collected", 41);
        readOnly->SetInt("Level 4", 1);
        // Save reports success although the file stays unchanged, so a caller must ask IsReadOnly
        // to learn that the values will not last.
        EXPECT_TRUE(readOnly->Save());
        EXPECT_EQ(readOnly->GetInt("Total Star Collected"), 41);
        EXPECT_TRUE(readOnly->HasKey("Level 4"));
      }
      // Opening a readable store that cannot be written logs nothing. The streamed first line is
      // evaluated only if the check fails, so an empty list is not indexed.
      EXPECT_TRUE(log::Lines().empty()) << log::Lines()[0];
    }
    // The block has ended, so the normal rights are back. The folder is made writable again and
    // then must hold exactly the same names and bytes as before.
    fs::permissions(folderPath, fs::perms(0755));
    EXPECT_EQ(FolderContents(folderPath), before);
  }
}

// Nothing to read and nowhere to write: an empty store that lasts while it is open.
TEST_F(KeyValueStoreTest, AFolderThatCannotBeWrittenGivesAnEmptyReadOnlyStore) {
  fs::permissions(folder.path, fs::perms(0555));
  {
    testsupport::WithoutFileRights noRights;
    if (!noRights.Active()) GTEST_SKIP() << "cannot give up root's file rights here";
    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->IsReadOnly());
    store->SetInt("Total Star Collected", 100);
    EXPECT_EQ(store->GetInt("Total Star Collected"), 100);
  }
  fs::permissions(folder.path, fs::perms(0755));
  // Neither a database nor a damaged copy may have been left behind.
  EXPECT_TRUE(fs::is_empty(folder.path));
}

// A file this user may not even read is not damaged either: it stays as it is, for a run
// that has the rights.
TEST_F(KeyValueStoreTest, AStoreThatCannotBeReadIsLeftInPlace) {
  // The temporary store is destroyed at the end of the statement, which saves the value and frees
  // the file.
  OpenStore()->SetInt("Total Star Collected", 40);
  fs::permissions(file, fs::perms::none);
  {
    testsupport::WithoutFileRights noRights;
    if (!noRights.Active()) GTEST_SKIP() << "cannot give up root's file rights here";
    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_FALSE(store->HasKey("Total Star Collected"));
    // Unlike a store that can be read but not written, this one is logged, with a single line.
    EXPECT_EQ(log::Lines().size(), 1u);
  }
  fs::permissions(file, fs::perms(0644));
  EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
  // With the rights restored the old value is back, so the unreadable file was neither replaced
  // nor emptied.
  EXPECT_EQ(OpenStore()->GetInt("Total Star Collected"), 40);
}

TEST_F(KeyValueStoreTest, NoStoreWhereNoFolderCanBeMade) {
  // A plain file stands where a folder is needed, so the folder cannot be created whatever rights
  // the user has.
  ASSERT_TRUE(storage::ReplaceFileAtomically(folder.path / "plain file", "x"));
  std::string error;
  EXPECT_EQ(KeyValueStore::Open(folder.path / "plain file" / "settings.db", &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::exists(folder.path / "plain file"));

  // The in-memory store has no file path, yet it takes writes and its Save succeeds.
  auto memory = KeyValueStore::OpenInMemory();
  ASSERT_TRUE(memory);
  EXPECT_TRUE(memory->File().empty());
  memory->SetInt("Total Star Collected", 100);
  EXPECT_TRUE(memory->Save());
  EXPECT_EQ(memory->GetInt("Total Star Collected"), 100);
}

// A file in use is not damaged: the second store is refused and the file left where it is.
TEST_F(KeyValueStoreTest, OneStorePerFileAtATime) {
  auto first = OpenStore();
  first->SetInt("Total Star Collected", 100);
  ASSERT_TRUE(first->Save());
  std::string error;
  OpenFailure failure = OpenFailure::kNone;
  // Waits at most 50 milliseconds for the holder. The failure code tells a locked file from other
  // reasons for a null result.
  EXPECT_EQ(KeyValueStore::Open(file, &error, &failure, std::chrono::milliseconds(50)), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(failure, OpenFailure::kLocked);
  EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
  // The refused attempt must not have disturbed the first store, which still writes and saves.
  first->SetInt("Total Star Collected", 90);
  EXPECT_TRUE(first->Save());
  // Releases the file; otherwise the open on the next line would be refused as well.
  first.reset();
  EXPECT_EQ(OpenStore()->GetInt("Total Star Collected"), 90);
}

// A full disk makes SQLite roll the frame's transaction back; the store keeps the writes in
// memory, answers from there, and keeps them once space comes back.
TEST_F(KeyValueStoreTest, AFullDiskKeepsEveryWriteUntilASaveSucceeds) {
  // Declared before the store so that it is destroyed after it and is still there when the store
  // closes.
  testsupport::FullDisk disk;
  auto store = OpenStore();
  store->SetInt("Total Star Collected", 100);
  store->SetString("Level 1", "unlock");
  store->SetInt("gone", 1);
  ASSERT_TRUE(store->Save());

  disk.SetFull(true);
  // One overwrite, one new key and one deletion, so each kind of change has to survive the failed
  // Save.
  store->SetInt("Total Star Collected", 103);
  store->SetString("Level 2 completed", "true");
  store->DeleteKey("gone");
  EXPECT_FALSE(store->Save());
  // Confirms that writes were really refused, so the failed Save is not due to something else.
  EXPECT_GT(disk.refusedWrites, 0);
  EXPECT_TRUE(store->SaveFailing());
  store->SetFloat("Sfx Volume", 0.5f);  // written while failing
  EXPECT_FALSE(store->Save());
  // Used on the failing store and again on the reopened one. "Level 1" was saved earlier, while
  // "gone" is still in the file during the failure and must be hidden by its pending deletion.
  auto expectPlayed = [](KeyValueStore& s) {
    EXPECT_EQ(s.GetInt("Total Star Collected"), 103);
    EXPECT_EQ(s.GetString("Level 1"), "unlock");
    EXPECT_EQ(s.GetString("Level 2 completed"), "true");
    EXPECT_EQ(s.GetInt("Level 2 completed"), 0);  // another type reads the default, as from the file
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(s.GetFloat("Sfx Volume"), 0.5f);
  };
  expectPlayed(*store);
  EXPECT_TRUE(store->HasPendingWrites());

  disk.SetFull(false);
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(store->SaveFailing());
  EXPECT_FALSE(store->HasPendingWrites());
  store.reset();
  expectPlayed(*OpenStore());
}

// A reset made while the disk is full still empties the store, in memory and then on disk.
TEST_F(KeyValueStoreTest, AResetOnAFullDiskIsKeptWithWhatFollows) {
  testsupport::FullDisk disk;
  auto store = OpenStore();
  store->SetInt("Total Star Collected", 250);
  ASSERT_TRUE(store->Save());
  disk.SetFull(true);
  // This key exists only as a pending write when the reset comes, while 250 is already on disk.
  // The reset has to remove both.
  store->SetInt("Level 4", 1);
  EXPECT_FALSE(store->Save());
  store->DeleteAll();
  store->SetInt("Total Star Collected", 100);
  EXPECT_FALSE(store->HasKey("Level 4"));
  EXPECT_EQ(store->GetInt("Total Star Collected"), 100);
  EXPECT_FALSE(store->Save());
  disk.SetFull(false);
  store.reset();  // closing saves
  auto reopened = OpenStore();
  EXPECT_FALSE(reopened->HasKey("Level 4"));
  EXPECT_EQ(reopened->GetInt("Total Star Collected"), 100);
}

// Copies started together: however their opens interleave, exactly one gets the store and
// the other is told it is held, never both.
TEST_F(KeyValueStoreTest, OfTwoCopiesStartedTogetherExactlyOneOpensTheStore) {
  // The interleaving is left to chance, so the race is repeated. Each round uses a new file, which
  // makes creating the database part of the race.
  constexpr int kRounds = 40;
  int bothRefused = 0, bothOpened = 0;
  for (int round = 0; round < kRounds; ++round) {
    fs::path roundFile = folder.path / ("round-" + std::to_string(round) + ".db");
    // Each child sends one letter through its own answer pipe. The done pipe carries no data:
    // closing its write end is the signal to finish.
    int answer[2][2], done[2];
    pid_t children[2];
    ASSERT_EQ(::pipe(done), 0);
    for (int c = 0; c < 2; ++c) {
      ASSERT_EQ(::pipe(answer[c]), 0);
      children[c] = ::fork();
      ASSERT_GE(children[c], 0);
      if (children[c] == 0) {
        ::close(done[1]);
        OpenFailure failure = OpenFailure::kNone;
        auto store = KeyValueStore::Open(roundFile, nullptr, &failure, std::chrono::milliseconds(100));
        if (store) store->SetInt("Total Star Collected", 100);
        if (store && !store->Save()) ::_exit(4);
        // The letters mean opened, refused as locked, and failed for another reason.
        char said = store ? 'o' : failure == OpenFailure::kLocked ? 'l' : 'x';
        if (::write(answer[c][1], &said, 1) != 1) ::_exit(3);
        char ignored;
        (void)!::read(done[0], &ignored, 1);  // a copy that plays holds the store until the round ends
        ::_exit(0);
      }
      ::close(answer[c][1]);
    }
    ::close(done[0]);
    char said[2] = {};
    for (int c = 0; c < 2; ++c) {
      // Both answers are read before the done pipe is closed, so whichever copy opened the store
      // still holds it while the other tries. A child that exits without answering closes its
      // pipe, so the read returns 0 and fails the assertion instead of hanging.
      ASSERT_EQ(::read(answer[c][0], &said[c], 1), 1);
      ::close(answer[c][0]);
      EXPECT_NE(said[c], 'x') << "round " << round;
    }
    ::close(done[1]);
    for (pid_t child : children) ::waitpid(child, nullptr, 0);
    bothRefused += said[0] == 'l' && said[1] == 'l';
    bothOpened += said[0] == 'o' && said[1] == 'o';
  }
  EXPECT_EQ(bothRefused, 0);
  EXPECT_EQ(bothOpened, 0);
}

// A symbolic link in the store's place is never followed: nothing is made, read or written
// where it points, and the store keeps its values in memory (as for a file it may not write).
TEST_F(KeyValueStoreTest, ALinkInTheStoresPlaceIsNotFollowed) {
  fs::path outside = folder.path / "elsewhere";
  fs::create_directories(outside);
  {
    auto real = KeyValueStore::Open(outside / "real.db");
    ASSERT_TRUE(real);
    real->SetInt("Total Star Collected", 999);
  }
  // The missing target shows whether opening or saving creates a file through the link; the
  // existing one shows whether its 999 is read or overwritten.
  for (const char* target : {"missing.db", "real.db"}) {
    SCOPED_TRACE(target);
    // Removes the link itself, not its target; in the first round there is nothing to remove.
    fs::remove(file);
    fs::create_symlink(outside / target, file);
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_FALSE(store->HasKey("Total Star Collected")) << "read through the link";
    store->SetInt("Total Star Collected", 5);
    EXPECT_TRUE(store->Save());
    // Closed before the checks below, so that a write made on closing would be seen too.
    store.reset();
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_FALSE(fs::exists(outside / "missing.db"));
    EXPECT_EQ(KeyValueStore::Open(outside / "real.db")->GetInt("Total Star Collected"), 999);
  }
}

TEST_F(KeyValueStoreTest, OpenCreatesMissingFolders) {
  // Two folder levels are absent, so creating only the last one would not be enough.
  fs::path nested = folder.path / "a" / "b" / "settings.db";
  {
    auto store = KeyValueStore::Open(nested);
    ASSERT_TRUE(store);
    store->SetInt("k", 1);
  }
  EXPECT_EQ(KeyValueStore::Open(nested)->GetInt("k"), 1);
}

}  // namespace
}  // namespace platform
