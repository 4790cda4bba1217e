#pragma once
// Keeping a damaged save file: it is renamed, never overwritten and never deleted, so that nothing the player
// had is lost and the file can be looked at later.
#include <string>
#include <string_view>

namespace tc {

// The files SQLite keeps beside a database; they belong to it and move with it.
inline constexpr std::string_view kSaveCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// "<path>.corrupt-<stamp>", or with "-1", "-2"... appended: the first name such that neither it nor any of
// its companion names exists yet.
std::string FreeAsidePath(const std::string& path, std::string_view stamp);

// Local time as YYYYMMDD-HHMMSS.
std::string AsideStamp();

struct AsideResult {
  std::string
      asidePath;      // where the main file went; empty when it could not be moved and stayed where it was
  std::string error;  // empty when the main file and every companion moved
};

// Moves path and its companions to FreeAsidePath(path, AsideStamp()).
AsideResult MoveSaveFileAside(const std::string& path);

}  // namespace tc
