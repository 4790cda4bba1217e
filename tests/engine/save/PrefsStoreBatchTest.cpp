// Writes that belong together reach the file together or not at all.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "tests/engine/save/RawSqlite.h"
#include "tests/support/TempFolder.h"

namespace tc::test {
namespace {

class PrefsStoreBatchTest : public ::testing::Test {
 protected:
  // What another program sees of a key: its value, or "<none>".
  std::string InFile(const std::string& key) {
    return other.Text("SELECT value FROM prefs WHERE key = '" + key + "'");
  }

  TempFolder folder;
  std::string path = folder.File("save.db");
  std::unique_ptr<PrefsStore> store = PrefsStore::Open(path);
  RawSqlite other{path};
};

TEST_F(PrefsStoreBatchTest, NestedGroupsReachTheFileWhenTheOutermostEnds) {
  store->SetInt("coins", 10);
  {
    PrefsStore::Batch outer(*store);
    store->SetInt("OneTimeMoney", 1);
    {
      PrefsStore::Batch inner(*store);
      store->SetInt("coins", 510);
      store->DeleteKey("old");
    }
    EXPECT_EQ(InFile("coins"), "10") << "the inner group must not commit on its own";
    EXPECT_EQ(InFile("OneTimeMoney"), "<none>");
    EXPECT_EQ(store->GetInt("coins"), 510) << "reads inside the group see its writes";
    store->Flush();  // has to wait for the group, and must not break it
  }
  EXPECT_EQ(InFile("coins"), "510");
  EXPECT_EQ(InFile("OneTimeMoney"), "1");
  EXPECT_TRUE(store->IsPersistent());
  // Single writes after a group are their own transactions again.
  store->SetInt("coins", 7);
  EXPECT_EQ(InFile("coins"), "7");
}

TEST_F(PrefsStoreBatchTest, ARefusedWriteLeavesNoneOfTheGroupInTheFile) {
  store->SetInt("coins", 10);
  // Another tool's trigger plays a write the file refuses (a full disk would, too).
  other.Exec(
      "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'coins' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  LogCapture log;
  {
    PrefsStore::Batch gift(*store);
    store->SetInt("OneTimeMoney", 1);
    store->SetInt("coins", 510);
    store->SetInt("after", 1);
  }
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
  EXPECT_EQ(InFile("OneTimeMoney"), "<none>");
  EXPECT_EQ(InFile("coins"), "10");
  EXPECT_EQ(InFile("after"), "<none>");
  // The session goes on in memory with everything it wrote.
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("OneTimeMoney"), 1);
  EXPECT_EQ(store->GetInt("coins"), 510);
}

TEST_F(PrefsStoreBatchTest, AGroupLeftByAnExceptionTakesItsWritesBack) {
  store->SetInt("coins", 10);
  store->SetString("name", "Hero");
  try {
    PrefsStore::Batch outer(*store);
    store->SetInt("coins", 20);
    try {
      PrefsStore::Batch inner(*store);
      store->DeleteAll();
      throw std::runtime_error("mid-group");
    } catch (const std::runtime_error&) {
    }
    store->SetInt("more", 1);
  } catch (...) {
    ADD_FAILURE() << "nothing should escape";
  }
  // The inner group was abandoned, so the outer one cannot commit a part of it either.
  EXPECT_EQ(InFile("coins"), "10");
  EXPECT_EQ(InFile("name"), "Hero");
  EXPECT_EQ(InFile("more"), "<none>");
  EXPECT_EQ(store->GetInt("coins"), 10);
  EXPECT_EQ(store->GetString("name"), "Hero");
  EXPECT_FALSE(store->HasKey("more"));
  EXPECT_TRUE(store->IsPersistent());
  store->SetInt("coins", 11);
  EXPECT_EQ(InFile("coins"), "11");
}

TEST_F(PrefsStoreBatchTest, PlayerPrefsGroupsWritesOnTheStoreInUse) {
  PlayerPrefs::Use(store.get());
  {
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    EXPECT_EQ(InFile("a"), "<none>");
  }
  PlayerPrefs::Use(nullptr);
  EXPECT_EQ(InFile("a"), "1");
  EXPECT_EQ(InFile("b"), "2");
}

TEST(PrefsStoreMemoryBatchTest, AMemoryStoreGroupsToo) {
  const auto store = PrefsStore::OpenInMemory();
  LogCapture log;
  try {
    PrefsStore::Batch batch(*store);
    store->SetInt("coins", 5);
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(store->HasKey("coins"));
  {
    PrefsStore::Batch batch(*store);
    store->SetInt("coins", 6);
  }
  EXPECT_EQ(store->GetInt("coins"), 6);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace tc::test
