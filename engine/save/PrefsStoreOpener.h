#pragma once
// Opening a save file: checks it, moves a damaged one aside, migrates older formats, loads the values, and
// decides whether the session can write to it. Every way this can end is described in PrefsStore.h; this
// class keeps the store's own file free of that sequence.
#include <memory>
#include <string>

#include "engine/save/PrefsStore.h"

namespace tc {

class PrefsStoreOpener {
 public:
  static std::unique_ptr<PrefsStore> Open(const std::string& path);

 private:
  enum class Verdict {
    Ready,        // open for writing
    Damaged,      // not a database, failed the check, or a prefs table of another layout: move it aside
    Unavailable,  // locked, unwritable, or an I/O error: memory-only, file untouched
    Newer,        // a newer game's file: values read, memory-only
  };
  struct Attempt {
    Verdict verdict = Verdict::Ready;
    std::string reason;
    int fileVersion = 0;
  };

  explicit PrefsStoreOpener(PrefsStore& store) : store_(store) {}

  Attempt TryOpen();
  Attempt CheckIntegrity();
  Attempt CheckLayout(bool& hasTable);
  Attempt LoadValues();
  Attempt MakeWritable(int fileVersion);
  Attempt PrepareWrites();
  // Classifies a failed SQLite call: damage is moved aside, anything else leaves the file alone.
  Attempt Failure(int rc, const std::string& what) const;

  PrefsStore& store_;
};

}  // namespace tc
