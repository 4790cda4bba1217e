// Opening save files that are damaged, from another version, or cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/save/PrefsStore.h"
#include "engine/save/SaveFileAside.h"
#include "tests/engine/save/RawSqlite.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempFolder.h"

namespace tc::test {
namespace {

// The fixed seed restarts the same sequence on each call, so the damage is identical in every run
// and a shorter result is a prefix of a longer one.
std::string RandomBytes(size_t count) {
  std::mt19937 random(7);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

// Each maker leaves a damaged file at path; the fragment is what the error line must say about it.
struct DamageCase {
  // Becomes the last part of the generated test name, so it must be unique and hold just letters,
  // digits and underscores.
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* reason;
};

const DamageCase kDamageCases[] = {
    {"RandomBytes",
     [](const std::string& path) {
       WriteBytes(path, RandomBytes(3000));
       // Puts a log next to the main file, so that moving the save aside has a companion to carry
       // along.
       WriteBytes(path + "-wal", RandomBytes(100));
     },
     "not a database"},
    {"TextFile", [](const std::string& path) { WriteBytes(path, "coins=500\n"); }, "not a database"},
    {"OtherPrefsTable",
     [](const std::string& path) {
       RawSqlite db(path);
       // The file is a sound database and the table has the expected name, but its columns are k
       // and v, so the schema has to be examined to refuse it.
       db.Exec("CREATE TABLE prefs (k TEXT, v INTEGER); INSERT INTO prefs VALUES ('coins', 500)");
     },
     "another layout"},
    {"PrefsTableNotStrict",
     [](const std::string& path) {
       RawSqlite db(path);
       // Columns and version stamp match the accepted layout; the missing STRICT alone has to
       // cause the refusal.
       db.Exec(
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL);"
           "INSERT INTO prefs VALUES ('coins', 500); PRAGMA user_version = 1");
     },
     "another layout"},
    {"DamagedPage",
     [](const std::string& path) {
       {
         // The inner scope destroys the connection before the file's bytes are read and rewritten
         // below.
         RawSqlite db(path);
         // The page size has to be set before the first table is created to take effect. The
         // recursive query inserts 300 rows, key1 to key300, so that the file grows past three
         // pages.
         db.Exec(
             "PRAGMA page_size = 4096;"
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT;"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
             "INSERT INTO prefs SELECT 'key' || i, i FROM n; PRAGMA user_version = 1");
       }
       std::string bytes = ReadBytes(path);
       // A failed ASSERT here returns from the maker, not from the test that called it.
       ASSERT_GT(bytes.size(), size_t{3} * 4096);
       // Overwrites bytes 8192 to 12287, the third page. The first page, with the file header and
       // the schema, stays whole, so the file still opens as a database and the damage has to be
       // found by the integrity check.
       bytes.replace(size_t{2} * 4096, 4096, RandomBytes(4096));
       WriteBytes(path, bytes);
     },
     "integrity check"},
};

class PrefsStoreDamageTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  // Must be declared before path, whose initializer calls folder.File.
  TempFolder folder;
  std::string path = folder.File("save.db");
};

// Follows the damaged bytes from the original path to the moved file, then proves that the fresh
// save in their place works by writing, closing and reopening it.
TEST_P(PrefsStoreDamageTest, MovesTheFileAsideIntactAndStartsAFreshSave) {
  GetParam().make(path);
  // Read before the open, because afterwards this path holds the fresh save.
  const std::string damaged = ReadBytes(path);
  const bool hadLog = std::filesystem::exists(path + "-wal");
  const std::string damagedLog = hadLog ? ReadBytes(path + "-wal") : "";

  LogCapture log;
  auto store = PrefsStore::Open(path);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains(path));
  EXPECT_TRUE(log.Contains(GetParam().reason)) << log.Lines()[0].text;

  std::string aside;
  for (const auto& name : folder.Names()) {
    // Companions share the prefix of the moved main file, so they are excluded by their endings;
    // otherwise aside could name a log instead of the database.
    if (name.starts_with("save.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      aside = folder.File(name);
    }
  }
  ASSERT_FALSE(aside.empty());
  EXPECT_TRUE(log.Contains(aside));
  EXPECT_EQ(ReadBytes(aside), damaged);
  if (hadLog) {
    EXPECT_EQ(ReadBytes(aside + "-wal"), damagedLog);
  }

  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(store->List().empty());
  store->SetInt("coins", 5);
  // Closing the store first means the 5 read below has to come from the file. The cleared log then
  // shows that the second open finds nothing to report.
  store.reset();
  log.Clear();
  store = PrefsStore::Open(path);
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_TRUE(log.Lines().empty());
}

// The lambda names each instance after its damage, for example
// Files/PrefsStoreDamageTest.MovesTheFileAsideIntactAndStartsAFreshSave/TextFile.
INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SaveFileAsideTest, NeverReusesANameTakenByAFileOrItsCompanions) {
  TempFolder folder;
  const std::string path = folder.File("save.db");
  const std::string base = path + ".corrupt-20240102-030405";
  EXPECT_EQ(FreeAsidePath(path, "20240102-030405"), base);
  WriteBytes(base, "old");
  // The name ending in "-1" is itself free, but a log with that name exists. Moving a database
  // there would pair it with a foreign log, so the search has to go on to "-2".
  WriteBytes(base + "-1-wal", "old log");
  EXPECT_EQ(FreeAsidePath(path, "20240102-030405"), base + "-2");
}

TEST(SaveFileAsideTest, SecondDamagedFileInTheSameSecondKeepsTheFirst) {
  TempFolder folder;
  const std::string path = folder.File("save.db");
  WriteBytes(path, "first");
  ASSERT_TRUE(MoveSaveFileAside(path).error.empty());
  WriteBytes(path, "second");
  // Both moves normally fall within one second and so compete for the same name. If the clock
  // ticks in between, the names differ anyway and the checks below still hold.
  const AsideResult second = MoveSaveFileAside(path);
  ASSERT_TRUE(second.error.empty());

  std::vector<std::string> kept;
  // Contents are compared instead of names, because the names depend on the current time; sorting
  // makes the folder's order irrelevant.
  for (const auto& name : folder.Names()) kept.push_back(ReadBytes(folder.File(name)));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PrefsStoreVersionTest, NewerFileIsReadButNeverWritten) {
  TempFolder folder;
  const std::string path = folder.File("save.db");
  {
    RawSqlite db(path);
    // Version 2 is one above the 1 that a migrated file gets. The extra table stands for something
    // this version does not know.
    db.Exec(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT;"
        "CREATE TABLE trophies (name TEXT);"
        "INSERT INTO prefs VALUES ('coins', 700); PRAGMA user_version = 2");
  }
  const std::string before = ReadBytes(path);

  LogCapture log;
  auto store = PrefsStore::Open(path);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "newer version"));
  EXPECT_EQ(store->GetInt("coins"), 700);
  EXPECT_FALSE(store->IsPersistent());

  // These changes have to show in the session's own reads while the file keeps its 700.
  store->SetInt("coins", 1);
  store->SetString("name", "x");
  store->DeleteKey("coins");
  store->Flush();
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(store->GetString("name"), "x");
  store.reset();

  // Compared after the store is gone, so that a write made while closing would be noticed too. The
  // name list also rules out a leftover log or a copy moved aside.
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.db"});
}

TEST(PrefsStoreVersionTest, UnversionedFileIsMigratedWithEveryValueKept) {
  TempFolder folder;
  const std::string path = folder.File("save.db");
  {
    RawSqlite db(path);
    // No user_version is set, which SQLite reports as 0. The open has to raise it to 1 and leave
    // the unrelated notes table alone.
    db.Exec(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT;"
        "CREATE TABLE notes (text TEXT);"
        "INSERT INTO prefs VALUES ('coins', 700), ('name', 'Hero');"
        "INSERT INTO notes VALUES ('kept')");
  }
  LogCapture log;
  auto store = PrefsStore::Open(path);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("coins"), 700);
  EXPECT_EQ(store->GetString("name"), "Hero");

  // A second connection shows what is in the file, not what the store holds in memory.
  RawSqlite other(path);
  EXPECT_EQ(other.Text("PRAGMA user_version"), "1");
  EXPECT_EQ(other.Text("SELECT text FROM notes"), "kept");
}

TEST(PrefsStoreVersionTest, DatabaseWithoutPrefsTableGetsOneAndKeepsItsOtherTables) {
  TempFolder folder;
  const std::string path = folder.File("save.db");
  {
    RawSqlite db(path);
    // With no prefs table at all there is nothing of another layout to refuse, so the table is
    // added and the file stays in place.
    db.Exec("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('kept')");
  }
  auto store = PrefsStore::Open(path);
  store->SetInt("coins", 3);
  RawSqlite other(path);
  EXPECT_EQ(other.Text("SELECT text FROM notes"), "kept");
  EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'coins'"), "3");
}

TEST(PrefsStoreFolderTest, MissingFoldersAreCreated) {
  TempFolder folder;
  // Neither a nor b exists yet, so more than one level has to be created.
  const std::string path = folder.File("a/b/save.db");
  LogCapture log;
  auto store = PrefsStore::Open(path);
  store->SetInt("coins", 1);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(PrefsStoreFolderTest, UnwritableFolderGivesAMemoryStoreAndOneErrorLine) {
  TempFolder folder;
  // A file where the folder should be: root may write anywhere, but not below a file.
  WriteBytes(folder.File("blocked"), "a file");
  const std::string path = folder.File("blocked/titancity/save.db");
  LogCapture log;
  auto store = PrefsStore::Open(path);
  EXPECT_FALSE(store->IsPersistent());
  // The store still reports the path it was asked for, although it keeps its values in memory.
  EXPECT_EQ(store->Path(), path);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains(folder.File("blocked")));

  store->SetInt("coins", 4);
  EXPECT_EQ(store->GetInt("coins"), 4);
  EXPECT_EQ(ReadBytes(folder.File("blocked")), "a file");
}

// A save the session cannot write still brings the player's progress: the first read of a writable connection
// fails there (it cannot make the log's index), so the values come through a read-only one.
class PrefsStoreUnwritableTest : public ::testing::Test {
 protected:
  // Leaves a cleanly closed save with no log or index beside it, so a later open would have to
  // create them. A failed ASSERT in SetUp keeps the test body from running.
  void SetUp() override {
    auto store = PrefsStore::Open(path);
    store->SetInt("coins", 700);
    store->SetInt("OneTimeMoney", 1);
    store.reset();
    before = ReadBytes(path);
    ASSERT_EQ(folder.Names(), std::vector<std::string>{"save.db"});
  }

  TempFolder folder;
  std::string path = folder.File("save.db");
  std::string before;
};

// EXPECT_EXIT runs the block in a child process, so the limit ends with it and the parent can open
// the save normally afterwards. The child answers through its exit code: 0 if both values loaded,
// exactly one error line was logged and the store is not persistent, otherwise 1.
TEST_F(PrefsStoreUnwritableTest, AFullDiskStillLoadsTheValues) {
  // No file may grow, as on a full disk. Unlike a read-only folder this holds for root too.
  EXPECT_EXIT(
      {
        ActAsAFullDisk();
        LogCapture log;
        auto store = PrefsStore::Open(path);
        const bool loaded = store->GetInt("coins") == 700 && store->GetInt("OneTimeMoney") == 1;
        const bool told = log.Lines().size() == 1 && log.Contains(LogLevel::Error, "its values are read");
        store->SetInt("coins", 800);
        std::_Exit(loaded && told && !store->IsPersistent() ? 0 : 1);
      },
      // The limit keeps the child's stderr from reaching the file it is gathered in, so the log is checked
      // inside the child.
      ::testing::ExitedWithCode(0), "");
  // The child also set coins to 800, which must not have reached the file.
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(PrefsStore::Open(path)->GetInt("coins"), 700);
}

TEST_F(PrefsStoreUnwritableTest, AReadOnlyFolderStillLoadsTheValues) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder; the full-disk case covers root";
  // Without write permission on the folder, SQLite cannot create the log and its index beside the
  // save.
  ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
  LogCapture log;
  auto store = PrefsStore::Open(path);
  // Restored right after the open, since files in a folder without write permission could not be
  // deleted at cleanup.
  chmod(folder.Path().c_str(), 0755);
  EXPECT_EQ(store->GetInt("coins"), 700);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(ReadBytes(path), before);
}

// Another program commits while the open waits for the write lock: its change must not be lost to the copy
// read before the wait.
TEST(PrefsStoreOpenWaitTest, AChangeCommittedDuringTheWaitForTheLockIsReadAgain) {
  TempFolder folder;
  const std::string path = folder.File("save.db");
  PrefsStore::Open(path)->SetInt("coins", 10);
  RawSqlite other(path);
  // BEGIN IMMEDIATE takes the write lock and keeps it until COMMIT. Until then other connections
  // still read coins as 10 and find no x.
  other.Exec(
      "BEGIN IMMEDIATE; UPDATE prefs SET value = 99 WHERE key = 'coins'; INSERT INTO prefs VALUES ('x', 1)");

  std::unique_ptr<PrefsStore> store;
  std::thread opening([&] { store = PrefsStore::Open(path); });
  // Well inside the busy timeout, and long after the open has read the values and begun to wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  other.Exec("COMMIT");
  // The join also orders the thread's assignment to store before the reads below; without it they
  // would race.
  opening.join();

  ASSERT_TRUE(store->IsPersistent());
  // A store that kept its first copy would answer 10 here and have no x.
  EXPECT_EQ(store->GetInt("coins"), 99);
  EXPECT_EQ(store->GetInt("x"), 1);
  store->SetInt("y", 2);
  store.reset();
  // Writing y must not have carried an old value of coins back into the file.
  EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'coins'"), "99");
}

// Inspecting a save changes nothing on disk, whatever state the file is in.
class PrefsStoreReadOnlyTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string path = folder.File("save.db");
};

TEST_F(PrefsStoreReadOnlyTest, ReadsAClosedSaveWithoutTouchingTheFolder) {
  {
    RawSqlite db(path);
    // No version stamp and no WAL yet: a writable open would add both.
    db.Exec(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT;"
        "INSERT INTO prefs VALUES ('coins', 700), ('name', 'Hero')");
  }
  const std::string before = ReadBytes(path);
  LogCapture log;
  const auto store = PrefsStore::OpenReadOnly(path);
  EXPECT_TRUE(log.Lines().empty());
  // The two flags are independent: reading worked, yet nothing set on this store would reach the
  // file.
  EXPECT_FALSE(store->ReadFailed());
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("coins"), 700);
  EXPECT_EQ(store->GetString("name"), "Hero");
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.db"});
}

TEST_F(PrefsStoreReadOnlyTest, SeesWhatARunningGameHasWrittenAndDoesNotWaitForItsLock) {
  auto game = PrefsStore::Open(path);
  game->SetInt("coins", 700);
  game->SetInt("coins", 710);  // still in the log, not yet in the main file
  RawSqlite locker(path);
  // The open transaction holds the write lock and an uncommitted 1. The reader has to return 710,
  // the last committed value: the main file alone would miss it, and a dirty read would give 1.
  locker.Exec("BEGIN IMMEDIATE; UPDATE prefs SET value = 1 WHERE key = 'coins'");
  const std::string mainFile = ReadBytes(path);

  const auto store = PrefsStore::OpenReadOnly(path);
  EXPECT_FALSE(store->ReadFailed());
  EXPECT_EQ(store->GetInt("coins"), 710);
  EXPECT_EQ(ReadBytes(path), mainFile);
  locker.Exec("ROLLBACK");
}

// Runs the same damage cases as the writable open, but here the file must keep its name and bytes
// and no fresh save may appear.
TEST_F(PrefsStoreReadOnlyTest, ADamagedFileIsReportedAndLeftAsItIs) {
  for (const DamageCase& damage : kDamageCases) {
    SCOPED_TRACE(damage.name);
    // Each case needs an empty folder, or files left by the previous one would mix with it.
    // remove_all deletes the folder as well, so it is created again.
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    damage.make(path);
    // Listed after the maker has run, so a log it left belongs to the state that must stay
    // unchanged.
    const auto names = folder.Names();
    const std::string before = ReadBytes(path);

    LogCapture log;
    const auto store = PrefsStore::OpenReadOnly(path);
    EXPECT_TRUE(store->ReadFailed());
    EXPECT_TRUE(store->List().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, damage.reason)) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains("left as it is"));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(folder.Names(), names);
  }
}

TEST_F(PrefsStoreReadOnlyTest, AMissingFileIsNotCreated) {
  LogCapture log;
  // The folder sub is missing too. A writable open would create it, but here the name list has to
  // stay empty, and the missing file counts as a failed read with one log line.
  const auto store = PrefsStore::OpenReadOnly(folder.File("sub/save.db"));
  EXPECT_TRUE(store->ReadFailed());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace tc::test
