#pragma once
// The game's way to its save data: static calls on the store the app opened at start.
//   PlayerPrefs::SetInt("coins", PlayerPrefs::GetInt("coins") + 10);
// The app hands over its store with Use(); until then (in tests, tools) a memory-only store is made on first
// use, so game code never has to ask whether saving is set up. Writes that belong together share a Batch:
//   { PlayerPrefs::Batch gift; PlayerPrefs::SetInt("OneTimeMoney", 1); PlayerPrefs::SetInt("coins", 500); }
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/save/PrefsStore.h"

namespace tc {

class PlayerPrefs {
 public:
  // Not owned: the caller keeps the store alive while it is in use. Use(nullptr) goes back to the memory-only
  // store (made on first use, then kept for the rest of the process).
  static void Use(PrefsStore* store);
  static PrefsStore& Current();

  // A group of writes to the store in use, reaching the file together or not at all (see PrefsStore::Batch).
  // The store must not change with Use() while a group is open.
  class Batch : public PrefsStore::Batch {
   public:
    Batch() : PrefsStore::Batch(Current()) {}
  };

  static int GetInt(std::string_view key, int defaultValue = 0) {
    return Current().GetInt(key, defaultValue);
  }
  static float GetFloat(std::string_view key, float defaultValue = 0) {
    return Current().GetFloat(key, defaultValue);
  }
  static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
    return Current().GetString(key, defaultValue);
  }
  static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
  static bool HasKey(std::string_view key) { return Current().HasKey(key); }
  static std::optional<PrefType> TypeOf(std::string_view key) { return Current().TypeOf(key); }
  static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
  static void DeleteAll() { Current().DeleteAll(); }
  static std::vector<PrefEntry> List() { return Current().List(); }
  static void Flush() { Current().Flush(); }
};

}  // namespace tc
