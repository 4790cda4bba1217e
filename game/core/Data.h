#pragma once
// The only gateway between the game and the player's saved data. Its keys, value types, defaults and
// encodings are the save file's format, so names and spellings here never change.
//
// Nothing is cached: every getter reads PlayerPrefs and every setter writes it at once, so two callers never
// see different values. Encodings on top of the store's int, float and string values:
//   bool      int 1 (true) or 0 (false); reads true exactly when the stored int is 1.
//   int list  string: Base64 of a block made of the type byte 1 and then each element as a 32-bit two's
//             complement integer, least significant byte first. An empty list is the type byte alone.
// Key families append the number in decimal without leading zeros: gun 3 is "TotalWatchVideoGun3".
//
// Foreign values: only another tool writes a value of the wrong store type or range into one of these keys
// (coins as text or as a real, an integer beyond 32 bits, a bool other than 0 or 1). The getter names the key
// once in a warning and reads the default; the value stays in the file until the game writes that key for its
// own reasons (a reward, a purchase), never because it read a default there. Int lists keep their own lines
// (see DecodeIntList).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

class Data {
 public:
  // The owned-item lists, the only keys that hold int lists.
  static constexpr std::string_view kPurchasedVehicleKey = "PurchasedVehicle";
  static constexpr std::string_view kPurchasedGunsKey = "PurchasedGuns";
  static constexpr std::string_view kPurchasedCharacterKey = "PurchasedCharacter";
  static constexpr std::string_view kPurchasedCarKey = "PurchasedCar";
  static constexpr std::array<std::string_view, 4> kIntListKeys = {kPurchasedVehicleKey, kPurchasedGunsKey,
                                                                   kPurchasedCharacterKey, kPurchasedCarKey};
  // The type byte that marks a block of 32-bit integers.
  static constexpr unsigned char kInt32ArrayType = 1;

  static Data& Instance();

  static std::string EncodeIntList(const std::vector<int>& values);
  // Decodes a stored int list. A block whose length is not 1 + 4n (an empty block and text that is not Base64
  // included) logs "Corrupt preference file for <key>"; a block whose type byte is not 1 logs
  // "<key> is not a Int32 array". Both give an empty list, so every item of it reads as not owned until the
  // list is written again.
  static std::vector<int> DecodeIntList(std::string_view key, std::string_view encoded);
  // The same decoding without a log line: nullopt for text that is not an int list.
  static std::optional<std::vector<int>> TryDecodeIntList(std::string_view encoded);
  static bool IsIntListKey(std::string_view key);

  int GetCoins() const;
  void SetCoins(int coins);
  int getAmmo() const;
  void SetAmmo(int ammo);
  // Index of the last gun bought; nothing reads it back.
  void SetGuns(int gun);

  int GetSelectedVehicle() const;
  void SetSelectedVehicle(int vehicle);
  int GetSelectedCharacter() const;
  void SetSelectedCharacter(int character);
  int GetSelectedGun() const;
  void SetSelectedGun(int gun);
  // The hero's outfit numbers; the store writes them as a character is equipped.
  int GetSelectedSkin() const;
  void SetSelectedSkin(int skin);
  int GetSelectedShirts() const;
  void SetSelectedShirts(int shirt);
  int GetSelectedPents() const;
  void SetSelectedPents(int pents);

  // 0 low, 1 medium, 2 high.
  int GetQuailty() const;
  void SetQuailty(int quality);
  int GetFirestTimeRun() const;
  void SetFirstTimeRun(int value);
  int GetToutial() const;
  void SetToutial(int value);
  bool GetMoneyReceivedOneTime() const;
  void SetMoneyReceivedOneTime(bool received);
  // The first-start gift: adds coins to "coins" (saturating) and sets "OneTimeMoney", both in one write
  // group, so that a kill or a refused write between them can never keep the flag without the coins. Paid
  // once per installation; true when it paid now. A foreign value in either key means the gift is not paid
  // and neither key is written: a flag we cannot read may mean paid, and paying twice is the one outcome that
  // cannot be taken back; a balance we cannot read would be replaced by the gift. Once the file is put right,
  // the next start pays.
  bool PayOneTimeMoney(int coins);

  // Highest unlocked level index per mode.
  int GetUnlockLevelModeChase() const;
  void SetUnlockLevelModeChase(int level);
  int GetUnlockLevelModeShoot() const;
  void SetUnlockLevelModeShoot(int level);
  int GetUnlockLevelModeFight() const;
  void SetUnlockLevelModeFight(int level);
  int GetUnlockLevelModeStunt() const;
  void SetUnlockLevelModeStunt(int level);
  int GetUnlockLevelModeRace() const;

  // Videos watched toward each of the four video-store offers.
  int GetWatchVideo1() const;
  void SetWatchVideo1(int count);
  int GetWatchVideo2() const;
  void SetWatchVideo2(int count);
  int GetWatchVideo3() const;
  void SetWatchVideo3(int count);
  int GetWatchVideo4() const;
  void SetWatchVideo4(int count);

  // Achievements waiting to be claimed.
  int GetCalimAchivement() const;
  void SetCalimAchivement(int count);

  // Rewarded videos watched toward unlocking an item.
  int GetTotalWatchVideoVehicle(int index) const;
  void SetTotalWatchVideoVehicle(int index, int number);
  int GetTotalWatchVideoGuns(int index) const;
  void SetTotalWatchVideoGuns(int index, int number);
  int GetTotalWatchVideoCharacter(int index) const;
  void SetTotalWatchVideoCharacter(int index, int number);

  // Whether a tutorial guide point has already counted toward its achievements.
  bool GetAchivementPoint(int id) const;
  void SetAchivementPoint(int id, bool value);
  // Progress of the named achievement; stored under the name itself.
  float GetAchievementProgressData(std::string_view name) const;
  void SetAchievementProgressData(std::string_view name, float progress);
  bool GetAchievemenClaim(std::string_view name) const;
  void SetAchievemenClaim(std::string_view name, bool value);

  // Owned items in the order they were acquired. Vehicle 0, gun 0 and character 0 are owned from the start.
  std::vector<int> GetPurchaseVehicleList() const;
  void SetPurchaseVehicleList(const std::vector<int>& list);
  std::vector<int> GetPurchaseGunsList() const;
  void SetPurchaseGunsList(const std::vector<int>& list);
  std::vector<int> GetPurchaseCharacterList() const;
  void SetPurchaseCharacterList(const std::vector<int>& list);
  std::vector<int> GetPurchaseCarList() const;
  void SetPurchasedCarList(const std::vector<int>& list);

  // Start anew: removes "coins", "Guns", "PurchasedItem" and "Ammo" and nothing else.
  void DeleteData();

 private:
  Data() = default;

  enum class ListProblem { None, Corrupt, NotInt32 };
  static ListProblem Decode(std::string_view encoded, std::vector<int>& values);

  // An absent key reads as defaultLength zeros.
  static std::vector<int> ReadIntList(std::string_view key, size_t defaultLength);
};

}  // namespace tc
