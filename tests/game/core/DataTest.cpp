/*
 * Pins the stored format of Data, the facade over PlayerPrefs: which key each value lives under,
 * which type it is written as, and what a getter answers when the entry is absent or unreadable.
 * The fixture points PlayerPrefs at a private in-memory store, so a test can drive Data on one
 * side and inspect or alter the same entries on the other. Two tests switch to a file store and
 * use a second, raw SQLite connection to plant values or refuse writes. They must switch
 * PlayerPrefs back before the file store is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/save/PlayerPrefs.h"
#include "game/core/Data.h"
#include "tests/engine/save/RawSqlite.h"
#include "tests/support/TempFolder.h"

namespace tc::test {
namespace {

// Every test reads and writes its own empty store, the way the game does through PlayerPrefs.
class DataTest : public ::testing::Test {
 protected:
  // PlayerPrefs gets a raw pointer while the fixture keeps ownership, so TearDown detaches it
  // before the member store is destroyed.
  void SetUp() override { PlayerPrefs::Use(store.get()); }
  void TearDown() override { PlayerPrefs::Use(nullptr); }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  // Data is reached through its shared instance, so isolation between tests comes from swapping
  // the store beneath it.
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
  // Three of the lists start out holding item 0, while the car list starts out empty.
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

// The strings are the keys as stored, which the accessor names do not always suggest: chase and
// race use "UnlockLevelMode", but shoot, fight and stunt use "UnlockLevelMod". Indexed families
// append the index to the key, so index 12 gives "TotalWatchVideoCharacter12".
std::vector<IntKeyCase> IntKeyCases() {
  // The lambdas outlive d, but capturing a reference by reference binds to the object it names,
  // here the shared instance. Making d a local copy would leave them dangling.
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
    // Starting from an empty store gives the size check below its meaning: a setter that also
    // wrote a second key would leave 2 entries.
    store->DeleteAll();
    // An empty std::function tests false; calling it would throw std::bad_function_call, so
    // read-only keys skip the setter half.
    if (c.set) {
      // A negative value shows that the setters store the number as given, without clamping it at
      // zero.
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
  // The fallback of -1 differs from the written 4, so a missing key cannot pass for a stored one.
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
    // The fallback of -1 tells a stored 0 from a missing key: setting false must write an entry,
    // not merely leave the default to apply.
    EXPECT_EQ(store->GetInt(c.key, -1), 0);
    EXPECT_FALSE(c.get());
    // The getter compares with 1 instead of testing for nonzero, so 2 reads as false. The text "1"
    // below is not converted to a number either.
    store->SetInt(c.key, 2);
    EXPECT_FALSE(c.get());
    store->SetString(c.key, "1");
    EXPECT_FALSE(c.get());
  }
}

// Values another tool wrote into the game's keys: each is named once, reads as the default, and stays.
struct ForeignCase {
  const char* key;
  // The form of the literal picks the stored type: '500' in quotes is text, 500.0 is a real, and
  // 4294967296 is an integer too large for an int. Cut to 32 bits that last one would be 0, the
  // same as the default, so only the logged line shows that it was rejected.
  const char* value;  // as SQL
  std::function<bool(Data&)> readsDefault;
  const char* logged;
};

TEST_F(DataTest, AForeignValueIsNamedOnceReadAsTheDefaultAndLeftInPlace) {
  const ForeignCase cases[] = {
      {"coins", "'500'", [](Data& d) { return d.GetCoins() == 0; }, "\"coins\" is text"},
      {"coins", "500.0", [](Data& d) { return d.GetCoins() == 0; }, "\"coins\" is a real"},
      {"coins", "4294967296", [](Data& d) { return d.GetCoins() == 0; },
       "\"coins\" is the integer 4294967296"},
      {"OneTimeMoney", "2", [](Data& d) { return !d.GetMoneyReceivedOneTime(); },
       "\"OneTimeMoney\" is the integer 2"},
      {"OneTimeMoney", "'yes'", [](Data& d) { return !d.GetMoneyReceivedOneTime(); },
       "\"OneTimeMoney\" is text"},
      {"UnlockLevelModShoot", "3.0", [](Data& d) { return d.GetUnlockLevelModeShoot() == 0; },
       "\"UnlockLevelModShoot\" is a real"},
      {"Runner", "1", [](Data& d) { return d.GetAchievementProgressData("Runner") == 0.0f; },
       "\"Runner\" is the integer 1"},
      {"Runner", "1e300", [](Data& d) { return d.GetAchievementProgressData("Runner") == 0.0f; },
       "\"Runner\" is a real"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    TempFolder folder;
    const std::string path = folder.File("save.db");
    // Opening creates the prefs table that the INSERT below needs. The returned store is a
    // temporary, so it is closed again when this statement ends.
    PrefsStore::Open(path);
    RawSqlite other(path);
    other.Exec(std::string("INSERT INTO prefs VALUES ('") + c.key + "', " + c.value + ")");
    // Recording the type along with the value catches a rewrite that keeps the number but changes
    // how it is stored.
    const std::string stored = other.Text("SELECT typeof(value) || ':' || value FROM prefs");
    // Opened after the INSERT, so the foreign row is already in the file when the store starts up.
    auto file = PrefsStore::Open(path);
    PlayerPrefs::Use(file.get());
    LogCapture log;
    // Three reads must give one log line in total, so the warning may not repeat with each call to
    // the getter.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(c.readsDefault(data));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0].text;
    // PlayerPrefs lets go of the file store before reset() destroys it. Closing it before the
    // final query means that anything written on closing would show up in the comparison.
    PlayerPrefs::Use(store.get());
    file.reset();
    EXPECT_EQ(other.Text("SELECT typeof(value) || ':' || value FROM prefs"), stored);
  }
}

TEST_F(DataTest, TheGamesOwnValuesGiveNoWarning) {
  LogCapture log;
  data.SetCoins(std::numeric_limits<int>::min());
  data.SetMoneyReceivedOneTime(false);
  // Infinity is a legal float and must come back unchanged, unlike the 1e300 of the foreign
  // values, which is finite but beyond the range of a float.
  data.SetAchievementProgressData("Runner", -INFINITY);
  EXPECT_EQ(data.GetCoins(), std::numeric_limits<int>::min());
  EXPECT_FALSE(data.GetMoneyReceivedOneTime());
  EXPECT_EQ(data.GetAchievementProgressData("Runner"), -INFINITY);
  // This key was never written: absence gives the default silently, and only a value that is
  // present but unreadable earns a warning.
  EXPECT_EQ(data.GetSelectedGun(), 0);
  EXPECT_TRUE(log.Lines().empty());
}

// ---------------------------------------------------------------- the first-start gift

struct GiftCase {
  const char* name;
  // Fills the emptied store with the state found at start-up, before the gift is attempted.
  std::function<void(PrefsStore&)> before;
  bool pays;
  std::optional<int> coinsAfter;  // as the game reads them
};

// The gift is paid when the flag is missing or 0 and the balance is missing or a readable integer.
// A balance of 120 becomes 620, while one already at the largest int stays there instead of
// wrapping to a negative number, and the gift still counts as paid.
TEST_F(DataTest, TheGiftIsPaidOnlyOverValuesTheGameCanRead) {
  constexpr int kMax = std::numeric_limits<int>::max();
  const GiftCase cases[] = {
      {"Fresh", [](PrefsStore&) {}, true, 500},
      {"EarnedBefore", [](PrefsStore& s) { s.SetInt("coins", 120); }, true, 620},
      {"FlagZero", [](PrefsStore& s) { s.SetInt("OneTimeMoney", 0); }, true, 500},
      {"AtTheTop", [](PrefsStore& s) { s.SetInt("coins", kMax); }, true, kMax},
      {"AlreadyPaid",
       [](PrefsStore& s) {
         s.SetInt("OneTimeMoney", 1);
         s.SetInt("coins", 3);
       },
       false, 3},
      // A flag we cannot read may mean paid: paying again is the one thing that cannot be taken back.
      {"FlagTwo", [](PrefsStore& s) { s.SetInt("OneTimeMoney", 2); }, false, 0},
      {"FlagYes", [](PrefsStore& s) { s.SetString("OneTimeMoney", "yes"); }, false, 0},
      // A balance we cannot read would be replaced by the gift.
      {"CoinsAsText", [](PrefsStore& s) { s.SetString("coins", "900"); }, false, 0},
      {"CoinsAsReal", [](PrefsStore& s) { s.SetFloat("coins", 900.0f); }, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store->DeleteAll();
    c.before(*store);
    // Taken after the setup step, so that a refused gift can be shown to have changed nothing.
    const std::vector<PrefEntry> before = store->List();
    EXPECT_EQ(data.PayOneTimeMoney(500), c.pays);
    // Where the balance is unreadable the game sees 0, even though the original entry is still in
    // the store.
    EXPECT_EQ(data.GetCoins(), c.coinsAfter);
    if (c.pays) {
      EXPECT_EQ(store->GetInt("OneTimeMoney", -1), 1);
      // A second start pays nothing more.
      EXPECT_FALSE(data.PayOneTimeMoney(500));
      EXPECT_EQ(data.GetCoins(), c.coinsAfter);
    } else {
      // A refusal must write neither flag nor coins. Entries are compared by position, which
      // relies on List() keeping one order for the same keys; the size assertion keeps the index
      // within both vectors.
      const std::vector<PrefEntry> after = store->List();
      ASSERT_EQ(after.size(), before.size());
      for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].value, before[i].value) << after[i].key;
    }
  }
}

TEST_F(DataTest, TheGiftsFlagNeverReachesTheFileWithoutItsCoins) {
  TempFolder folder;
  const std::string path = folder.File("save.db");
  auto file = PrefsStore::Open(path);
  // The coins row has to exist beforehand, because the trigger fires on UPDATE and not on the
  // insertion of a new row.
  file->SetInt("coins", 120);
  RawSqlite other(path);
  // The file refuses the coins, as a full disk or a lock held too long would.
  other.Exec(
      "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'coins' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  PlayerPrefs::Use(file.get());
  LogCapture log;
  data.PayOneTimeMoney(500);
  // The trigger does not concern the flag's own row, so its absence shows that the flag is not
  // saved when the coins are refused. With the flag saved alone, the next start would take the
  // gift as paid and the player would lose it.
  EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'OneTimeMoney'"), "<none>");
  EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'coins'"), "120");
  // The session itself plays on with the gift; the next start pays it into the file.
  EXPECT_EQ(data.GetCoins(), 620);
  EXPECT_EQ(log.Count("cannot write"), 1);
  // The locals of this body are destroyed before TearDown runs, so PlayerPrefs has to leave the
  // file store here.
  PlayerPrefs::Use(store.get());
}

TEST_F(DataTest, AchievementProgressIsAFloatUnderTheBareName) {
  // The achievement's name is itself the key, so one named like another entry, such as "coins",
  // would share that entry. The claim flag stays apart from the progress through its prefix, as in
  // "isRunner".
  data.SetAchievementProgressData("Runner", 0.75f);
  EXPECT_EQ(store->TypeOf("Runner"), PrefType::Real);
  EXPECT_EQ(store->GetFloat("Runner"), 0.75f);
  EXPECT_EQ(data.GetAchievementProgressData("Runner"), 0.75f);
}

struct ListEncoding {
  std::vector<int> values;
  const char* base64;
};

// A list of n values takes 1 + 4n bytes before base64: the type byte, then each value with its low
// byte first, so {0, 3, 5} takes 13. An empty list still stores its type byte, which sets it apart
// from a string of zero bytes, which the reader reports as corrupt.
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
  // Each list gets a different value, so two accessors sharing a key would show up as a wrong
  // number.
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

// Damage is not treated like absence: a missing guns list reads as {0}, a damaged one as an empty
// list. The first message covers data that cannot be decoded or has an impossible length, the
// second a well-formed array of another type.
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
    // Each case overwrites the same key, even with a value of another type, so nothing has to be
    // cleared in between. The log capture starts afterwards and therefore counts only what the
    // read reports.
    c.store(*store);
    LogCapture log;
    EXPECT_EQ(data.GetPurchaseGunsList(), std::vector<int>{});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, c.logged);
  }
}

TEST_F(DataTest, DeleteDataRemovesExactlyTheFourKeys) {
  // The first four keys are the ones DeleteData removes; the last two, and the vehicle list
  // written below, must survive it.
  for (const char* key :
       {"coins", "Guns", "PurchasedItem", "Ammo", "selectedVehicle", "UnlockLevelModShoot"}) {
    store->SetInt(key, 5);
  }
  data.SetPurchaseVehicleList({0, 2});
  data.DeleteData();

  std::vector<std::string> left;
  for (const auto& entry : store->List()) left.push_back(entry.key);
  // The expected order is byte order, in which capitals come before lower case, so
  // "selectedVehicle" is last.
  EXPECT_EQ(left, (std::vector<std::string>{"PurchasedVehicle", "UnlockLevelModShoot", "selectedVehicle"}));
  EXPECT_EQ(data.GetPurchaseVehicleList(), (std::vector<int>{0, 2}));
  EXPECT_EQ(data.GetCoins(), 0);
}

}  // namespace
}  // namespace tc::test
