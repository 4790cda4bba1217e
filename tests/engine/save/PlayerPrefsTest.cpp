/*
 * Checks that the static PlayerPrefs calls go to the store last given to Use, and that null brings
 * back the same non-persistent store with its earlier values.
 */
#include <gtest/gtest.h>

#include "engine/save/PlayerPrefs.h"

namespace tc::test {
namespace {

TEST(PlayerPrefsTest, ReachesTheStoreInUseAndFallsBackToOneMemoryStore) {
  PlayerPrefs::Use(nullptr);
  PrefsStore& fallback = PlayerPrefs::Current();
  EXPECT_FALSE(fallback.IsPersistent());
  PlayerPrefs::SetInt("coins", 3);
  EXPECT_EQ(&PlayerPrefs::Current(), &fallback);

  const auto store = PrefsStore::OpenInMemory();
  // Use gets a raw pointer while the local variable keeps ownership, so the test switches back to
  // null before the store is destroyed.
  PlayerPrefs::Use(store.get());
  EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
  PlayerPrefs::SetString("name", "Hero");
  EXPECT_EQ(store->GetString("name"), "Hero");

  PlayerPrefs::Use(nullptr);
  EXPECT_EQ(&PlayerPrefs::Current(), &fallback);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

}  // namespace
}  // namespace tc::test
