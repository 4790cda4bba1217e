/*
 * Maps each saved item to a PlayerPrefs key and checks stored type and range when a number or flag
 * is read. Those getters go through StoredInt, StoredBool or StoredFloat, whose Stored result
 * keeps an absent key apart from an unreadable one; ReadInt and ReadBool then fold both into a
 * default. The gift payment uses the Stored results directly, because there the difference decides
 * whether coins are paid. The owned-item lists take their own path, through EncodeIntList and
 * Decode. The object holds no state, so no call has to come before another.
 */
#include "game/core/Data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/math/SaturatingAdd.h"
#include "engine/save/Base64.h"
#include "engine/save/PlayerPrefs.h"

namespace tc {
namespace {

std::string KeyOf(std::string_view prefix, int number) {
  return std::string(prefix) + std::to_string(number);
}

// Both parts are views, so the prefix is copied into an owned string first; the returned key does
// not depend on how long either argument lives.
std::string KeyOf(std::string_view prefix, std::string_view name) {
  std::string key(prefix);
  key += name;
  return key;
}

// What a key holds for the game: nothing, a value it can read, or a foreign one (reported once).
template <class T>
struct Stored {
  std::optional<T> value;
  // True only together with an empty value. It marks a key that is present but unreadable, which
  // value_or alone would treat like an absent one.
  bool foreign = false;
};

// No argument reveals T, so each caller names it, as in Foreign<int>.
template <class T>
Stored<T> Foreign(std::string_view key, std::string_view expected) {
  PlayerPrefs::Current().ReportForeign(key, expected);
  return {std::nullopt, true};
}

Stored<int> StoredInt(std::string_view key) {
  const PrefValue* value = PlayerPrefs::Current().Find(key);
  if (!value) return {};
  const auto* stored = std::get_if<std::int64_t>(value);
  // The range is tested before the cast because narrowing would silently change the number:
  // 4294967301 would come out as 5.
  if (!stored || *stored < std::numeric_limits<int>::min() || *stored > std::numeric_limits<int>::max()) {
    return Foreign<int>(key, "a 32-bit integer");
  }
  return {static_cast<int>(*stored)};
}

Stored<bool> StoredBool(std::string_view key) {
  const PrefValue* value = PlayerPrefs::Current().Find(key);
  if (!value) return {};
  const auto* stored = std::get_if<std::int64_t>(value);
  // Any integer but 0 and 1 is foreign here, so a stored 2 does not count as true.
  if (!stored || (*stored != 0 && *stored != 1)) return Foreign<bool>(key, "a bool (the integer 0 or 1)");
  return {*stored == 1};
}

Stored<float> StoredFloat(std::string_view key) {
  const PrefValue* value = PlayerPrefs::Current().Find(key);
  if (!value) return {};
  // The type must match exactly: a whole number stored as an integer is foreign here, even though
  // a float could hold it.
  const auto* stored = std::get_if<double>(value);
  // The game stores floats, infinities included; a finite double beyond them only another tool writes.
  if (!stored || (std::isfinite(*stored) && std::abs(*stored) > std::numeric_limits<float>::max())) {
    return Foreign<float>(key, "a 32-bit real");
  }
  return {static_cast<float>(*stored)};
}

// Absent and foreign keys both give defaultValue. A caller that must tell them apart has to use
// StoredInt, as PayOneTimeMoney does.
int ReadInt(std::string_view key, int defaultValue = 0) {
  return StoredInt(key).value.value_or(defaultValue);
}

bool ReadBool(std::string_view key) { return StoredBool(key).value.value_or(false); }

void WriteBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

}  // namespace

// The instance is built on the first call, and the language guarantees that this happens once even
// when threads race for it.
Data& Data::Instance() {
  static Data instance;
  return instance;
}

// One type byte plus four bytes per element: the list {258} becomes the bytes 1, 2, 1, 0, 0 and is
// stored as "AQIBAAA=". Decode must change together with this layout, or existing saves stop
// loading.
std::string Data::EncodeIntList(const std::vector<int>& values) {
  std::vector<std::uint8_t> block;
  block.reserve(1 + values.size() * 4);
  block.push_back(kInt32ArrayType);
  for (const int value : values) {
    // Least significant byte first on every device, whatever its own byte order.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<std::uint8_t>(bits >> shift));
  }
  return Base64Encode(block);
}

// Clears values first and fills it only after both checks pass, so any result but None leaves it
// empty. DecodeIntList and TryDecodeIntList share this and differ only in how they report a
// failure.
Data::ListProblem Data::Decode(std::string_view encoded, std::vector<int>& values) {
  values.clear();
  const auto block = Base64Decode(encoded);
  // (length - 1) must be a multiple of 4; an empty block has no type byte and fails this as well.
  if (!block || block->empty() || (block->size() - 1) % 4 != 0) return ListProblem::Corrupt;
  // Reading byte 0 relies on the check above having ruled out an empty block. A block with a bad
  // length and a wrong type byte therefore counts as Corrupt.
  if ((*block)[0] != kInt32ArrayType) return ListProblem::NotInt32;
  values.reserve((block->size() - 1) / 4);
  for (size_t i = 1; i < block->size(); i += 4) {
    std::uint32_t bits = 0;
    // Each byte is widened to 32 unsigned bits before the shift; a plain byte would promote to
    // signed int, and a top byte of 128 or more would land in the sign bit. The bytes 2, 1, 0, 0
    // give 2 + 256 = 258.
    for (int b = 0; b < 4; ++b) bits |= std::uint32_t{(*block)[i + static_cast<size_t>(b)]} << (8 * b);
    values.push_back(static_cast<int>(bits));
  }
  return ListProblem::None;
}

// The key serves only the log text. Both failures leave the switch normally and return the empty
// list.
std::vector<int> Data::DecodeIntList(std::string_view key, std::string_view encoded) {
  std::vector<int> values;
  switch (Decode(encoded, values)) {
    case ListProblem::None:
      break;
    case ListProblem::Corrupt:
      Log::Error("Corrupt preference file for ", key);
      break;
    case ListProblem::NotInt32:
      Log::Error(key, " is not a ", "Int32", " array");
      break;
  }
  return values;
}

// An encoded empty list gives an engaged optional holding no elements, which differs from nullopt.
std::optional<std::vector<int>> Data::TryDecodeIntList(std::string_view encoded) {
  std::vector<int> values;
  if (Decode(encoded, values) != ListProblem::None) return std::nullopt;
  return values;
}

bool Data::IsIntListKey(std::string_view key) {
  return std::find(kIntListKeys.begin(), kIntListKeys.end(), key) != kIntListKeys.end();
}

std::vector<int> Data::ReadIntList(std::string_view key, size_t defaultLength) {
  // A default length of 1 yields {0}, meaning item 0 is owned, while 0 yields an empty list. The
  // default applies only to an absent key and is not written back; a corrupt list comes back
  // empty, without item 0.
  if (!PlayerPrefs::HasKey(key)) return std::vector<int>(defaultLength, 0);
  // A value of another store type reads as the empty string, which the decoder reports as corrupt.
  return DecodeIntList(key, PlayerPrefs::GetString(key));
}

int Data::GetCoins() const { return ReadInt("coins", 0); }
void Data::SetCoins(int coins) { PlayerPrefs::SetInt("coins", coins); }
int Data::getAmmo() const { return ReadInt("Ammo", 0); }
void Data::SetAmmo(int ammo) { PlayerPrefs::SetInt("Ammo", ammo); }
void Data::SetGuns(int gun) { PlayerPrefs::SetInt("Guns", gun); }

int Data::GetSelectedVehicle() const { return ReadInt("selectedVehicle", 0); }
void Data::SetSelectedVehicle(int vehicle) { PlayerPrefs::SetInt("selectedVehicle", vehicle); }
int Data::GetSelectedCharacter() const { return ReadInt("selectedCharacter", 0); }
void Data::SetSelectedCharacter(int character) { PlayerPrefs::SetInt("selectedCharacter", character); }
int Data::GetSelectedGun() const { return ReadInt("selectedGun", 0); }
void Data::SetSelectedGun(int gun) { PlayerPrefs::SetInt("selectedGun", gun); }
// The key is spelled "selectedSkine" here and in SetSelectedSkin; the two must stay identical, or
// the saved choice is no longer found.
int Data::GetSelectedSkin() const { return ReadInt("selectedSkine", 0); }
int Data::GetSelectedShirts() const { return ReadInt("selectedShirt", 0); }
int Data::GetSelectedPents() const { return ReadInt("selectedPent", 0); }
void Data::SetSelectedSkin(int skin) { PlayerPrefs::SetInt("selectedSkine", skin); }
void Data::SetSelectedShirts(int shirt) { PlayerPrefs::SetInt("selectedShirt", shirt); }
void Data::SetSelectedPents(int pents) { PlayerPrefs::SetInt("selectedPent", pents); }

int Data::GetQuailty() const { return ReadInt("qualitySetting", 0); }
void Data::SetQuailty(int quality) { PlayerPrefs::SetInt("qualitySetting", quality); }
int Data::GetFirestTimeRun() const { return ReadInt("isFirstTimeRun", 0); }
void Data::SetFirstTimeRun(int value) { PlayerPrefs::SetInt("isFirstTimeRun", value); }
int Data::GetToutial() const { return ReadInt("Toturial", 0); }
void Data::SetToutial(int value) { PlayerPrefs::SetInt("Toturial", value); }
bool Data::GetMoneyReceivedOneTime() const { return ReadBool("OneTimeMoney"); }
void Data::SetMoneyReceivedOneTime(bool received) { WriteBool("OneTimeMoney", received); }

bool Data::PayOneTimeMoney(int coins) {
  const Stored<bool> received = StoredBool("OneTimeMoney");
  const Stored<int> balance = StoredInt("coins");
  // A foreign flag has no value and would read as not paid, so foreign needs its own test. An
  // absent balance passes and counts as 0.
  if (received.value.value_or(false) || received.foreign || balance.foreign) return false;
  // Opened only after the refusals above and kept alive until the return, so it spans both
  // setters. Moving either call out of its scope would break the pairing of flag and coins.
  PlayerPrefs::Batch gift;
  SetMoneyReceivedOneTime(true);
  // The sum stops at the int limit instead of wrapping: 2147483600 plus 100 gives 2147483647.
  SetCoins(SaturatingAdd(balance.value.value_or(0), coins));
  return true;
}

int Data::GetUnlockLevelModeChase() const { return ReadInt("UnlockLevelModeChase", 0); }
void Data::SetUnlockLevelModeChase(int level) { PlayerPrefs::SetInt("UnlockLevelModeChase", level); }
// The shoot, fight and stunt keys say "Mod" where chase and race say "Mode", so a key cannot be
// built from the method's name.
int Data::GetUnlockLevelModeShoot() const { return ReadInt("UnlockLevelModShoot", 0); }
void Data::SetUnlockLevelModeShoot(int level) { PlayerPrefs::SetInt("UnlockLevelModShoot", level); }
int Data::GetUnlockLevelModeFight() const { return ReadInt("UnlockLevelModFight", 0); }
void Data::SetUnlockLevelModeFight(int level) { PlayerPrefs::SetInt("UnlockLevelModFight", level); }
int Data::GetUnlockLevelModeStunt() const { return ReadInt("UnlockLevelModStunt", 0); }
void Data::SetUnlockLevelModeStunt(int level) { PlayerPrefs::SetInt("UnlockLevelModStunt", level); }
int Data::GetUnlockLevelModeRace() const { return ReadInt("UnlockLevelModeRace", 0); }

int Data::GetWatchVideo1() const { return ReadInt("GetWatchVideo1", 0); }
void Data::SetWatchVideo1(int count) { PlayerPrefs::SetInt("GetWatchVideo1", count); }
int Data::GetWatchVideo2() const { return ReadInt("GetWatchVideo2", 0); }
void Data::SetWatchVideo2(int count) { PlayerPrefs::SetInt("GetWatchVideo2", count); }
int Data::GetWatchVideo3() const { return ReadInt("GetWatchVideo3", 0); }
void Data::SetWatchVideo3(int count) { PlayerPrefs::SetInt("GetWatchVideo3", count); }
int Data::GetWatchVideo4() const { return ReadInt("GetWatchVideo4", 0); }
void Data::SetWatchVideo4(int count) { PlayerPrefs::SetInt("GetWatchVideo4", count); }

int Data::GetCalimAchivement() const { return ReadInt("claimAchivement", 0); }
void Data::SetCalimAchivement(int count) { PlayerPrefs::SetInt("claimAchivement", count); }

int Data::GetTotalWatchVideoVehicle(int index) const {
  return ReadInt(KeyOf("TotalWatchVideoVehicle", index), 0);
}
void Data::SetTotalWatchVideoVehicle(int index, int number) {
  PlayerPrefs::SetInt(KeyOf("TotalWatchVideoVehicle", index), number);
}
int Data::GetTotalWatchVideoGuns(int index) const { return ReadInt(KeyOf("TotalWatchVideoGun", index), 0); }
void Data::SetTotalWatchVideoGuns(int index, int number) {
  PlayerPrefs::SetInt(KeyOf("TotalWatchVideoGun", index), number);
}
int Data::GetTotalWatchVideoCharacter(int index) const {
  return ReadInt(KeyOf("TotalWatchVideoCharacter", index), 0);
}
void Data::SetTotalWatchVideoCharacter(int index, int number) {
  PlayerPrefs::SetInt(KeyOf("TotalWatchVideoCharacter", index), number);
}

bool Data::GetAchivementPoint(int id) const { return ReadBool(KeyOf("pointAchivement", id)); }
void Data::SetAchivementPoint(int id, bool value) { WriteBool(KeyOf("pointAchivement", id), value); }
// The name is the entire key, with no prefix, so an achievement must not be named like another
// key, such as "coins".
float Data::GetAchievementProgressData(std::string_view name) const {
  return StoredFloat(name).value.value_or(0.0f);
}
void Data::SetAchievementProgressData(std::string_view name, float progress) {
  PlayerPrefs::SetFloat(name, progress);
}
// The prefix keeps the claim flag apart from the progress value: for a name "Driver", progress is
// under "Driver" and the flag under "isDriver".
bool Data::GetAchievemenClaim(std::string_view name) const { return ReadBool(KeyOf("is", name)); }
void Data::SetAchievemenClaim(std::string_view name, bool value) { WriteBool(KeyOf("is", name), value); }

std::vector<int> Data::GetPurchaseVehicleList() const { return ReadIntList(kPurchasedVehicleKey, 1); }
void Data::SetPurchaseVehicleList(const std::vector<int>& list) {
  PlayerPrefs::SetString(kPurchasedVehicleKey, EncodeIntList(list));
}
std::vector<int> Data::GetPurchaseGunsList() const { return ReadIntList(kPurchasedGunsKey, 1); }
void Data::SetPurchaseGunsList(const std::vector<int>& list) {
  PlayerPrefs::SetString(kPurchasedGunsKey, EncodeIntList(list));
}
std::vector<int> Data::GetPurchaseCharacterList() const { return ReadIntList(kPurchasedCharacterKey, 1); }
void Data::SetPurchaseCharacterList(const std::vector<int>& list) {
  PlayerPrefs::SetString(kPurchasedCharacterKey, EncodeIntList(list));
}
// Cars start with none owned, hence length 0 where the other three lists use 1.
std::vector<int> Data::GetPurchaseCarList() const { return ReadIntList(kPurchasedCarKey, 0); }
void Data::SetPurchasedCarList(const std::vector<int>& list) {
  PlayerPrefs::SetString(kPurchasedCarKey, EncodeIntList(list));
}

// "OneTimeMoney" stays, so a player who already had the gift restarts at 0 coins and is not paid
// again. The owned-item lists and unlocked levels survive as well.
void Data::DeleteData() {
  for (const char* key : {"coins", "Guns", "PurchasedItem", "Ammo"}) PlayerPrefs::DeleteKey(key);
}

}  // namespace tc
