#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/save/PlayerPrefs.h"
#include "game/core/Data.h"

namespace tc::test {
namespace {

// Every test reads and writes its own empty store, the way the game does through PlayerPrefs.
class DataTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Use(store.get()); }
  void TearDown() override { PlayerPrefs::Use(nullptr); }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Data& data = Data::Instance();
};

TEST_F(DataTest, FreshInstallationReadsTheDefaults) {
  EXPECT_EQ(data.GetCoins(), 0);
  EXPECT_EQ(data.getAmmo(), 0);
  EXPECT_EQ(data.GetQuailty(), 0);
  EXPECT_FALSE(data.GetMoneyReceivedOneTime());
  EXPECT_FALSE(data.GetAchivementPoint(7));
  EXPECT_FALSE(data.GetAchievemenClaim("Runner"));
  EXPECT_EQ(data.GetAchievementProgressData("Runner"), 0.0f);
  EXPECT_EQ(data.GetPurchaseVehicleList(), std::vector<int>{0});
  EXPECT_EQ(data.GetPurchaseGunsList(), std::vector<int>{0});
  EXPECT_EQ(data.GetPurchaseCharacterList(), std::vector<int>{0});
  EXPECT_EQ(data.GetPurchaseCarList(), std::vector<int>{});
  // Reading writes nothing: the defaults stay defaults.
  EXPECT_TRUE(store->List().empty());
}

// The keys are the save file's format: a setter must write its key, and the getter must read the same key.
struct IntKeyCase {
  std::string key;
  std::function<int()> get;
  std::function<void(int)> set;  // empty for keys the game only reads
};

std::vector<IntKeyCase> IntKeyCases() {
  Data& d = Data::Instance();
  return {
      {"coins", [&] { return d.GetCoins(); }, [&](int v) { d.SetCoins(v); }},
      {"Ammo", [&] { return d.getAmmo(); }, [&](int v) { d.SetAmmo(v); }},
      {"selectedVehicle", [&] { return d.GetSelectedVehicle(); }, [&](int v) { d.SetSelectedVehicle(v); }},
      {"selectedCharacter", [&] { return d.GetSelectedCharacter(); },
       [&](int v) { d.SetSelectedCharacter(v); }},
      {"selectedGun", [&] { return d.GetSelectedGun(); }, [&](int v) { d.SetSelectedGun(v); }},
      {"selectedSkine", [&] { return d.GetSelectedSkin(); }, {}},
      {"selectedShirt", [&] { return d.GetSelectedShirts(); }, {}},
      {"selectedPent", [&] { return d.GetSelectedPents(); }, {}},
      {"qualitySetting", [&] { return d.GetQuailty(); }, [&](int v) { d.SetQuailty(v); }},
      {"isFirstTimeRun", [&] { return d.GetFirestTimeRun(); }, [&](int v) { d.SetFirstTimeRun(v); }},
      {"Toturial", [&] { return d.GetToutial(); }, [&](int v) { d.SetToutial(v); }},
      {"UnlockLevelModeChase", [&] { return d.GetUnlockLevelModeChase(); },
       [&](int v) { d.SetUnlockLevelModeChase(v); }},
      {"UnlockLevelModShoot", [&] { return d.GetUnlockLevelModeShoot(); },
       [&](int v) { d.SetUnlockLevelModeShoot(v); }},
      {"UnlockLevelModFight", [&] { return d.GetUnlockLevelModeFight(); },
       [&](int v) { d.SetUnlockLevelModeFight(v); }},
      {"UnlockLevelModStunt", [&] { return d.GetUnlockLevelModeStunt(); },
       [&](int v) { d.SetUnlockLevelModeStunt(v); }},
      {"UnlockLevelModeRace", [&] { return d.GetUnlockLevelModeRace(); }, {}},
      {"GetWatchVideo1", [&] { return d.GetWatchVideo1(); }, [&](int v) { d.SetWatchVideo1(v); }},
      {"GetWatchVideo2", [&] { return d.GetWatchVideo2(); }, [&](int v) { d.SetWatchVideo2(v); }},
      {"GetWatchVideo3", [&] { return d.GetWatchVideo3(); }, [&](int v) { d.SetWatchVideo3(v); }},
      {"GetWatchVideo4", [&] { return d.GetWatchVideo4(); }, [&](int v) { d.SetWatchVideo4(v); }},
      {"claimAchivement", [&] { return d.GetCalimAchivement(); }, [&](int v) { d.SetCalimAchivement(v); }},
      {"TotalWatchVideoVehicle3", [&] { return d.GetTotalWatchVideoVehicle(3); },
       [&](int v) { d.SetTotalWatchVideoVehicle(3, v); }},
      {"TotalWatchVideoGun3", [&] { return d.GetTotalWatchVideoGuns(3); },
       [&](int v) { d.SetTotalWatchVideoGuns(3, v); }},
      {"TotalWatchVideoCharacter12", [&] { return d.GetTotalWatchVideoCharacter(12); },
       [&](int v) { d.SetTotalWatchVideoCharacter(12, v); }},
  };
}

TEST_F(DataTest, EachIntValueLivesUnderItsOwnKey) {
  for (const auto& c : IntKeyCases()) {
    SCOPED_TRACE(c.key);
    store->DeleteAll();
    if (c.set) {
      c.set(-42);
      EXPECT_EQ(store->TypeOf(c.key), PrefType::Integer);
      EXPECT_EQ(store->GetInt(c.key), -42);
      EXPECT_EQ(store->List().size(), 1u);
    }
    // Written behind the facade's back, so a cached value would show.
    store->SetInt(c.key, 9);
    EXPECT_EQ(c.get(), 9);
  }
}

TEST_F(DataTest, SetGunsWritesItsKey) {
  data.SetGuns(4);
  EXPECT_EQ(store->GetInt("Guns", -1), 4);
}

struct BoolKeyCase {
  std::string key;
  std::function<bool()> get;
  std::function<void(bool)> set;
};

TEST_F(DataTest, BoolsAreStoredAsOneAndZeroAndTrueOnlyForOne) {
  const BoolKeyCase cases[] = {
      {"OneTimeMoney", [&] { return data.GetMoneyReceivedOneTime(); },
       [&](bool v) { data.SetMoneyReceivedOneTime(v); }},
      {"pointAchivement7", [&] { return data.GetAchivementPoint(7); },
       [&](bool v) { data.SetAchivementPoint(7, v); }},
      {"isRunner", [&] { return data.GetAchievemenClaim("Runner"); },
       [&](bool v) { data.SetAchievemenClaim("Runner", v); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    c.set(true);
    EXPECT_EQ(store->TypeOf(c.key), PrefType::Integer);
    EXPECT_EQ(store->GetInt(c.key, -1), 1);
    EXPECT_TRUE(c.get());
    c.set(false);
    EXPECT_EQ(store->GetInt(c.key, -1), 0);
    EXPECT_FALSE(c.get());
    store->SetInt(c.key, 2);
    EXPECT_FALSE(c.get());
    store->SetString(c.key, "1");
    EXPECT_FALSE(c.get());
  }
}

TEST_F(DataTest, AchievementProgressIsAFloatUnderTheBareName) {
  data.SetAchievementProgressData("Runner", 0.75f);
  EXPECT_EQ(store->TypeOf("Runner"), PrefType::Real);
  EXPECT_EQ(store->GetFloat("Runner"), 0.75f);
  EXPECT_EQ(data.GetAchievementProgressData("Runner"), 0.75f);
}

struct ListEncoding {
  std::vector<int> values;
  const char* base64;
};

TEST_F(DataTest, IntListsAreStoredAsBase64OfTypeByteAndLittleEndianInts) {
  const ListEncoding cases[] = {
      {{}, "AQ=="},
      // 01 00000000 03000000 05000000
      {{0, 3, 5}, "AQAAAAADAAAABQAAAA=="},
      {{-1}, "Af////8="},
      {{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, "AQAAAID///9/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base64);
    EXPECT_EQ(Data::EncodeIntList(c.values), c.base64);
    data.SetPurchaseGunsList(c.values);
    EXPECT_EQ(store->TypeOf("PurchasedGuns"), PrefType::Text);
    EXPECT_EQ(store->GetString("PurchasedGuns"), c.base64);
    EXPECT_EQ(data.GetPurchaseGunsList(), c.values);
  }
}

TEST_F(DataTest, EachListLivesUnderItsOwnKey) {
  data.SetPurchaseVehicleList({1});
  data.SetPurchaseGunsList({2});
  data.SetPurchaseCharacterList({3});
  data.SetPurchasedCarList({4});
  EXPECT_EQ(store->GetString("PurchasedVehicle"), Data::EncodeIntList({1}));
  EXPECT_EQ(store->GetString("PurchasedGuns"), Data::EncodeIntList({2}));
  EXPECT_EQ(store->GetString("PurchasedCharacter"), Data::EncodeIntList({3}));
  EXPECT_EQ(store->GetString("PurchasedCar"), Data::EncodeIntList({4}));
  EXPECT_EQ(data.GetPurchaseVehicleList(), std::vector<int>{1});
  EXPECT_EQ(data.GetPurchaseCharacterList(), std::vector<int>{3});
  EXPECT_EQ(data.GetPurchaseCarList(), std::vector<int>{4});
}

struct BadList {
  const char* name;
  std::function<void(PrefsStore&)> store;
  const char* logged;
};

TEST_F(DataTest, DamagedListReadsEmptyWithOneLogLine) {
  const BadList cases[] = {
      // Six bytes: 01 00000000 00.
      {"SixBytes", [](PrefsStore& s) { s.SetString("PurchasedGuns", "AQAAAAAA"); },
       "Corrupt preference file for PurchasedGuns"},
      {"ZeroBytes", [](PrefsStore& s) { s.SetString("PurchasedGuns", ""); },
       "Corrupt preference file for PurchasedGuns"},
      {"NotBase64", [](PrefsStore& s) { s.SetString("PurchasedGuns", "AQ=*"); },
       "Corrupt preference file for PurchasedGuns"},
      {"StoredAsInt", [](PrefsStore& s) { s.SetInt("PurchasedGuns", 1); },
       "Corrupt preference file for PurchasedGuns"},
      // Type byte 2 with one element.
      {"OtherTypeByte", [](PrefsStore& s) { s.SetString("PurchasedGuns", "AgEAAAA="); },
       "PurchasedGuns is not a Int32 array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.store(*store);
    LogCapture log;
    EXPECT_EQ(data.GetPurchaseGunsList(), std::vector<int>{});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, c.logged);
  }
}

TEST_F(DataTest, DeleteDataRemovesExactlyTheFourKeys) {
  for (const char* key :
       {"coins", "Guns", "PurchasedItem", "Ammo", "selectedVehicle", "UnlockLevelModShoot"}) {
    store->SetInt(key, 5);
  }
  data.SetPurchaseVehicleList({0, 2});
  data.DeleteData();

  std::vector<std::string> left;
  for (const auto& entry : store->List()) left.push_back(entry.key);
  EXPECT_EQ(left, (std::vector<std::string>{"PurchasedVehicle", "UnlockLevelModShoot", "selectedVehicle"}));
  EXPECT_EQ(data.GetPurchaseVehicleList(), (std::vector<int>{0, 2}));
  EXPECT_EQ(data.GetCoins(), 0);
}

}  // namespace
}  // namespace tc::test
