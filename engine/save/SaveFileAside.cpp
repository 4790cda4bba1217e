/*
 * Renames a damaged save and its companions to a name that is free for all of them. The name is
 * settled before anything moves; then the main file goes, then each companion that exists. If the
 * main file cannot move, the companions stay with it.
 */
#include "engine/save/SaveFileAside.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace tc {
namespace {

bool Exists(const std::string& path) {
  std::error_code ec;
  // A dangling link still takes the name.
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

bool NameIsFree(const std::string& candidate) {
  if (Exists(candidate)) return false;
  for (std::string_view suffix : kSaveCompanionSuffixes) {
    if (Exists(candidate + std::string(suffix))) return false;
  }
  return true;
}

}  // namespace

std::string FreeAsidePath(const std::string& path, std::string_view stamp) {
  std::string base = path + ".corrupt-" + std::string(stamp);
  if (NameIsFree(base)) return base;
  // Moves within the same second share a stamp: the first takes the plain name, the second "-1",
  // the third "-2".
  for (int n = 1;; ++n) {
    std::string candidate = base + "-" + std::to_string(n);
    if (NameIsFree(candidate)) return candidate;
  }
}

std::string AsideStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The stamp takes 15 characters and a terminator.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

AsideResult MoveSaveFileAside(const std::string& path) {
  AsideResult result;
  const std::string aside = FreeAsidePath(path, AsideStamp());
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    result.error = ec.message();
    return result;
  }
  // Set before the companions move, so asidePath and error both filled means a partial move.
  result.asidePath = aside;
  for (std::string_view suffix : kSaveCompanionSuffixes) {
    const std::string companion = path + std::string(suffix);
    if (!Exists(companion)) continue;
    // A failure does not end the loop: the remaining companions still move, and the first error is
    // reported.
    std::filesystem::rename(companion, aside + std::string(suffix), ec);
    // The caller must not start a fresh file then: SQLite would replay the stale log into it.
    if (ec && result.error.empty()) result.error = "cannot move " + companion + ": " + ec.message();
  }
  return result;
}

}  // namespace tc
