/*
 * Checks a typed key-value store that lives in an SQLite file. The fixture opens a store on a file
 * in a temporary folder; tests write through it, then look at the result through its getters,
 * after a reopen, or through a second raw connection that plays another program. Where log
 * messages matter, a capture starts just before the step under test, so its counts cover that step
 * alone. The lock tests hold a write transaction on the second connection to force the store into
 * memory, and then check that the file kept its old values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/save/PrefsStore.h"
#include "tests/engine/save/RawSqlite.h"
#include "tests/support/TempFolder.h"

namespace tc::test {
namespace {

class PrefsStoreTest : public ::testing::Test {
 protected:
  // Closes the current store before opening the file again, so what the new one reads has come
  // from disk. The member is null afterwards; a test must go on with the returned store.
  std::unique_ptr<PrefsStore> Reopen() {
    store.reset();
    return PrefsStore::Open(path);
  }

  TempFolder folder;
  // Members are built in this order and destroyed in reverse: the path needs the folder, the store
  // needs the path, and the store closes before the folder object goes.
  std::string path = folder.File("save.db");
  std::unique_ptr<PrefsStore> store = PrefsStore::Open(path);
};

// What each getter gives for one stored value, with distinct defaults so a wrong-type read is visible.
struct TypedCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* name;
  std::function<void(PrefsStore&)> write;
  PrefType type;
  // For the two getters that do not match the stored type, the expected result is the default
  // below.
  int asInt;
  float asFloat;
  std::string asString;
};

// None of the three defaults may equal a value written in the table, or a getter that wrongly fell
// back to its default would still pass.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = -1.5f;
const std::string kStringDefault = "default";

// The entries copy kStringDefault while globals are being initialised, so the table has to stay
// below it in this file.
const TypedCase kTypedCases[] = {
    {"Int", [](PrefsStore& s) { s.SetInt("k", 42); }, PrefType::Integer, 42, kFloatDefault, kStringDefault},
    {"IntMin", [](PrefsStore& s) { s.SetInt("k", std::numeric_limits<int>::min()); }, PrefType::Integer,
     std::numeric_limits<int>::min(), kFloatDefault, kStringDefault},
    {"IntMax", [](PrefsStore& s) { s.SetInt("k", std::numeric_limits<int>::max()); }, PrefType::Integer,
     std::numeric_limits<int>::max(), kFloatDefault, kStringDefault},
    {"Float", [](PrefsStore& s) { s.SetFloat("k", 0.1f); }, PrefType::Real, kIntDefault, 0.1f,
     kStringDefault},
    {"FloatWhole", [](PrefsStore& s) { s.SetFloat("k", 3.0f); }, PrefType::Real, kIntDefault, 3.0f,
     kStringDefault},
    {"FloatInfinite", [](PrefsStore& s) { s.SetFloat("k", -INFINITY); }, PrefType::Real, kIntDefault,
     -INFINITY, kStringDefault},
    {"String", [](PrefsStore& s) { s.SetString("k", "h\xC3\xA9ro 'x' \"y\"\n"); }, PrefType::Text,
     kIntDefault, kFloatDefault, "h\xC3\xA9ro 'x' \"y\"\n"},
    {"StringEmpty", [](PrefsStore& s) { s.SetString("k", ""); }, PrefType::Text, kIntDefault, kFloatDefault,
     ""},
    {"StringNumeric", [](PrefsStore& s) { s.SetString("k", "12"); }, PrefType::Text, kIntDefault,
     kFloatDefault, "12"},
    // A later set replaces the type as well as the value.
    {"IntOverString",
     [](PrefsStore& s) {
       s.SetString("k", "x");
       s.SetInt("k", 5);
     },
     PrefType::Integer, 5, kFloatDefault, kStringDefault},
};

class PrefsStoreTypedTest : public PrefsStoreTest, public ::testing::WithParamInterface<TypedCase> {
 protected:
  // Asks every getter about the same key, so just one may give the stored value: the text "12"
  // must read as -7 through GetInt, not as 12. Exact comparison of floats is right here, because
  // 0.1f widened to SQLite's 8-byte real and narrowed again is the same float.
  void ExpectReads(const PrefsStore& s, const TypedCase& c) {
    EXPECT_EQ(s.TypeOf("k"), c.type);
    EXPECT_EQ(s.GetInt("k", kIntDefault), c.asInt);
    EXPECT_EQ(s.GetFloat("k", kFloatDefault), c.asFloat);
    EXPECT_EQ(s.GetString("k", kStringDefault), c.asString);
  }
};

TEST_P(PrefsStoreTypedTest, ReadsBackByTypeAndGivesDefaultsForOtherTypes) {
  const TypedCase& c = GetParam();
  c.write(*store);
  ExpectReads(*store, c);
  const auto reopened = Reopen();
  ExpectReads(*reopened, c);

  // Asks SQLite itself for the type. The ANY column of a STRICT table converts nothing, so 3.0f
  // has to arrive as real and "12" as text.
  RawSqlite other(path);
  EXPECT_EQ(other.Text("SELECT typeof(value) FROM prefs WHERE key = 'k'"), PrefTypeName(c.type));
}

// Names each case by its label instead of its index, so a failure ends in "/IntMin" rather than
// "/1".
INSTANTIATE_TEST_SUITE_P(Values, PrefsStoreTypedTest, ::testing::ValuesIn(kTypedCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PrefsStoreTest, AbsentKeyGivesDefaults) {
  EXPECT_FALSE(store->HasKey("nothing"));
  EXPECT_EQ(store->TypeOf("nothing"), std::nullopt);
  EXPECT_EQ(store->GetInt("nothing", 3), 3);
  EXPECT_EQ(store->GetFloat("nothing", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("nothing", "d"), "d");
}

TEST_F(PrefsStoreTest, ArbitraryKeysAreStoredAsTheyAreAndListedInOrder) {
  // The key with a zero byte needs its length of 8 spelled out; built from the bare literal it
  // would stop at the zero and equal "nul", the last key.
  const std::vector<std::string> keys = {
      "",
      "with space",
      "it's \"quoted\"",
      "'); DROP TABLE prefs; --",
      "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87 \xE2\x9C\x93",
      std::string("nul\0byte", 8),
      "nul",
  };
  for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
  // Deletes the last key. The one that shares its first three bytes must survive, which fails if
  // keys are cut at a zero byte anywhere on the way. Six of the seven keys remain, hence the "- 1"
  // and "i + 1" below.
  store->DeleteKey("nul");

  const auto reopened = Reopen();
  const auto entries = reopened->List();
  ASSERT_EQ(entries.size(), keys.size() - 1);
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    EXPECT_EQ(reopened->GetInt(keys[i], -1), static_cast<int>(i)) << "key #" << i;
  }
  EXPECT_FALSE(reopened->HasKey("nul"));
  // Strictly less proves the order and also rules out duplicates. std::string compares bytes as
  // unsigned, so the Cyrillic key belongs after the ASCII ones.
  for (size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1].key, entries[i].key);
  EXPECT_EQ(entries.front().key, "");
}

TEST_F(PrefsStoreTest, DeleteAllEmptiesTheFile) {
  store->SetInt("a", 1);
  store->SetString("b", "x");
  store->DeleteAll();
  EXPECT_TRUE(store->List().empty());
  // A write after the wipe must still reach the file, and the single entry after reopening shows
  // that "a" and "b" did not come back from disk.
  store->SetInt("c", 3);
  const auto reopened = Reopen();
  ASSERT_EQ(reopened->List().size(), 1u);
  EXPECT_EQ(reopened->GetInt("c"), 3);
}

TEST_F(PrefsStoreTest, AnotherConnectionSeesEachWriteAtOnceInTheSavedFormat) {
  store->SetInt("coins", 500);
  store->SetFloat("progress", 0.5f);
  store->SetString("PurchasedGuns", "AQ==");

  // The store stays open while this connection reads, so a value can be seen here only if its
  // write was already committed.
  RawSqlite other(path);
  EXPECT_EQ(other.Text("SELECT typeof(value) || ':' || value FROM prefs WHERE key = 'coins'"), "integer:500");
  EXPECT_EQ(other.Text("SELECT typeof(value) || ':' || value FROM prefs WHERE key = 'progress'"), "real:0.5");
  EXPECT_EQ(other.Text("SELECT typeof(value) || ':' || value FROM prefs WHERE key = 'PurchasedGuns'"),
            "text:AQ==");
  EXPECT_EQ(other.Text("PRAGMA user_version"), "1");
  EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");
  // SQLite keeps the text of the statement, so even a change of spacing inside the table
  // definition fails here.
  EXPECT_EQ(other.Text("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT");

  // Text finalises its statement after each query, so the second connection holds no old snapshot
  // and must see 499 at once.
  store->SetInt("coins", 499);
  EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'coins'"), "499");
}

TEST_F(PrefsStoreTest, FlushPutsEveryWriteIntoTheMainFile) {
  for (int i = 0; i < 50; ++i) store->SetInt("k" + std::to_string(i), i);
  store->Flush();
  // Flush must leave the log present but empty: file_size throws if the file is missing.
  EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 0u);

  // The main file alone, without its log, must hold everything.
  const std::string copy = folder.File("copy.db");
  std::filesystem::copy_file(path, copy);
  RawSqlite other(copy);
  EXPECT_EQ(other.Text("SELECT count(*) FROM prefs"), "50");
}

TEST_F(PrefsStoreTest, ValuesOnlyOtherToolsWriteAreShownButNotMisread) {
  store.reset();
  {
    RawSqlite other(path);
    // The first value is 2^40, too large for an int; cut to 32 bits it would read as 0, so GetInt
    // has to give the default while List still shows all 64 bits. The blob has no matching
    // PrefType and is left out of the list, with one log line.
    other.Exec("INSERT INTO prefs VALUES ('big', 1099511627776), ('blob', x'0102')");
  }
  LogCapture log;
  store = PrefsStore::Open(path);
  EXPECT_EQ(store->GetInt("big", -1), -1);
  EXPECT_EQ(store->TypeOf("big"), PrefType::Integer);
  ASSERT_EQ(store->List().size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(store->List()[0].value), 1099511627776);
  EXPECT_FALSE(store->HasKey("blob"));
  EXPECT_EQ(log.Count("not integer, real or text"), 1);
}

TEST_F(PrefsStoreTest, NanIsRefusedAndTheOldValueKept) {
  store->SetFloat("f", 2.0f);
  LogCapture log;
  // SQLite turns a NaN into NULL, which the NOT NULL column cannot hold. The refusal must leave
  // the store persistent, unlike a write that fails on a lock.
  store->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(store->GetFloat("f"), 2.0f);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(log.Count("NaN"), 1);
}

TEST_F(PrefsStoreTest, TextThatIsNotUtf8IsRefusedAndTheOldValueKept) {
  store->SetString("name", "Hero");
  LogCapture log;
  // The byte FF never occurs in UTF-8, and the key on the next line ends in a lead byte with
  // nothing after it. Values and keys are both checked, which makes two messages.
  store->SetString("name", "H\xFFro");
  store->SetInt("k\xC3", 1);
  EXPECT_EQ(store->GetString("name"), "Hero");
  EXPECT_EQ(store->List().size(), 1u);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(log.Count("UTF-8"), 2);
  RawSqlite other(path);
  EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'name'"), "Hero");
}

TEST_F(PrefsStoreTest, AForeignValueIsReportedOncePerKeyUntilTheGameWritesIt) {
  store->SetString("coins", "lots");
  store->SetFloat("Ammo", 2.5f);
  LogCapture log;
  // Six calls on two keys give two lines, and the absent key adds none.
  for (int i = 0; i < 3; ++i) {
    store->ReportForeign("coins", "an int");
    store->ReportForeign("Ammo", "an int");
  }
  store->ReportForeign("absent", "an int");
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(log.Contains("\"coins\" is text, not an int"));
  EXPECT_TRUE(log.Contains("\"Ammo\" is a real, not an int"));
  EXPECT_EQ(store->GetString("coins"), "lots") << "reporting writes nothing";

  // Writing the key makes it reportable again. It ends as text once more, so the next report has
  // something to say and becomes the third line.
  store->SetInt("coins", 5);
  store->SetString("coins", "again");
  store->ReportForeign("coins", "an int");
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(PrefsStoreTest, MemoryStoreKeepsValuesWithoutAFile) {
  const auto memory = PrefsStore::OpenInMemory();
  EXPECT_FALSE(memory->IsPersistent());
  EXPECT_EQ(memory->Path(), "");
  memory->SetString("name", "x");
  memory->Flush();
  EXPECT_EQ(memory->GetString("name"), "x");
}

// Another program holding the write lock past the busy timeout.
class PrefsStoreLockTest : public PrefsStoreTest {
 protected:
  // The value 10 must be committed before the lock is taken, or the store's own write would be the
  // one that waits. BEGIN IMMEDIATE takes the write lock at once, and the row that follows stays
  // uncommitted.
  void SetUp() override {
    store->SetInt("coins", 10);
    locker.Exec("BEGIN IMMEDIATE");
    locker.Exec("INSERT INTO prefs VALUES ('locker', 1)");
  }
  void TearDown() override {
    // Some tests roll back themselves, and a second ROLLBACK outside a transaction is an SQL error
    // that Exec would report as a failure.
    if (locker.InTransaction()) locker.Exec("ROLLBACK");
  }

  // Built after the base fixture's members, so the path is set and the store has already been
  // opened on it.
  RawSqlite locker{path};
};

TEST_F(PrefsStoreLockTest, OpenWhileLockedPlaysInMemoryWithTheSavedValues) {
  store.reset();
  LogCapture log;
  store = PrefsStore::Open(path);
  EXPECT_FALSE(store->IsPersistent());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains(path));
  EXPECT_TRUE(log.Contains("locked"));
  EXPECT_EQ(store->GetInt("coins"), 10);

  store->SetInt("coins", 20);
  EXPECT_EQ(store->GetInt("coins"), 20);
  // The write of 20 went to memory only. Once the lock is gone the file still holds 10, so nothing
  // was queued for later.
  locker.Exec("ROLLBACK");
  EXPECT_EQ(locker.Text("SELECT value FROM prefs WHERE key = 'coins'"), "10");
}

TEST_F(PrefsStoreLockTest, WriteBlockedPastTheTimeoutKeepsTheSessionInMemory) {
  LogCapture log;
  store->SetInt("coins", 20);
  // The first blocked write moves the session to memory; this one must succeed there without a
  // second log line.
  store->SetInt("coins", 30);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("coins"), 30);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("cannot write"));
  locker.Exec("ROLLBACK");
  EXPECT_EQ(locker.Text("SELECT value FROM prefs WHERE key = 'coins'"), "10");
}

}  // namespace
}  // namespace tc::test
