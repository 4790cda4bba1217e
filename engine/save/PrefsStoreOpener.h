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
  static std::unique_ptr<PrefsStore> OpenReadOnly(const std::string& path);

 private:
  enum class Verdict {
    Ready,        // open for writing (or, for TryRead, values read)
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
  // Reads the values through a connection that cannot change anything on disk.
  Attempt TryRead();
  Attempt Connect(const std::string& name, int flags);
  // Version, integrity, layout and values, in that order; a newer file skips the layout.
  Attempt ReadAll(int& fileVersion, bool& hasTable);
  Attempt ReadVersion(int& fileVersion);
  Attempt CheckIntegrity();
  Attempt CheckLayout(bool& hasTable);
  // Replaces the mirror only when every row was read.
  Attempt LoadValues();
  Attempt MakeWritable(int fileVersion);
  Attempt PrepareWrites();
  // Classifies a failed SQLite call: damage is moved aside, anything else leaves the file alone.
  Attempt Failure(int rc, const std::string& what) const;

  PrefsStore& store_;
  bool loaded_ = false;         // the mirror holds the file's values
  bool reportedBlobs_ = false;  // the warning about values of no store type is given once per open
  bool logSkipped_ = false;     // TryRead could read the main file only, without its log
};

}  // namespace tc
