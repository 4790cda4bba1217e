/*
 * Resolves the store behind the static calls: the one given to Use, or a lazily made memory-only
 * one.
 */
#include "engine/save/PlayerPrefs.h"

#include <memory>

namespace tc {
namespace {

PrefsStore* current = nullptr;

PrefsStore& Fallback() {
  static std::unique_ptr<PrefsStore> fallback = PrefsStore::OpenInMemory();
  return *fallback;
}

}  // namespace

void PlayerPrefs::Use(PrefsStore* store) { current = store; }

PrefsStore& PlayerPrefs::Current() { return current ? *current : Fallback(); }

}  // namespace tc
