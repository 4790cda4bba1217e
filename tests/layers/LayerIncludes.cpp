/*
 * Scans the source files in the layer folders and reports includes that point into a higher layer.
 * FindUpwardIncludes reads each file line by line, IncludedFile pulls out the included name, and
 * IncludedRank turns it into a rank to compare with that of the folder being scanned. Folders
 * outside the layers rank -1, below every layer, so system and library headers are never reported.
 */
#include "tests/layers/LayerIncludes.h"

#include <array>
#include <fstream>
#include <optional>
#include <string_view>

namespace tc::test {
namespace {

// Lowest layer first: the index is the rank, so the order of this list is the rule itself.
constexpr std::array<const char*, 5> kLayers = {"engine", "kits", "game", "content", "app"};

std::string TopFolder(const std::filesystem::path& relative) {
  // An empty path has no first element to read; the empty name it gives ranks -1.
  return relative.empty() ? std::string() : relative.begin()->string();
}

bool IsSource(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  // Only the last suffix counts, so a template such as "Config.h.in" is matched by ".in".
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl" || ext == ".in";
}

// The layer an include points into: a relative include that resolves inside root counts by where it lands,
// anything else by its own first folder.
int IncludedRank(const std::filesystem::path& root, const std::filesystem::path& fileFolder,
                 const std::string& included) {
  const std::filesystem::path beside = (fileFolder / included).lexically_normal();
  const std::filesystem::path fromRoot = beside.lexically_relative(root);
  // From engine/core, "../../game/core/B.h" lands on game/core/B.h and ranks 2. A path that climbs
  // out of root still begins with ".." and falls through to rank -1.
  if (included.starts_with("..") && !fromRoot.empty() && !fromRoot.begin()->string().starts_with("..")) {
    return LayerRank(TopFolder(fromRoot));
  }
  return LayerRank(TopFolder(std::filesystem::path(included).lexically_normal()));
}

// The file named by an #include line ("#  include <a/b.h>", leading blanks allowed), or nothing for any
// other line. Read by hand: std::regex trips GCC 12's maybe-uninitialized warning in sanitizer builds.
std::optional<std::string> IncludedFile(std::string_view line) {
  auto skipBlanks = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipBlanks();
  if (!line.starts_with('#')) return std::nullopt;
  line.remove_prefix(1);
  skipBlanks();
  if (!line.starts_with("include")) return std::nullopt;
  // Drops the seven letters of "include". For "#include_next" the rest starts with "_", which the
  // quote check below turns away.
  line.remove_prefix(7);
  skipBlanks();
  if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
  const char close = line.front() == '"' ? '"' : '>';
  line.remove_prefix(1);
  const size_t end = line.find(close);
  if (end == std::string_view::npos || end == 0) return std::nullopt;
  // Copied out because the view points into the caller's line buffer, which the next getline
  // overwrites.
  return std::string(line.substr(0, end));
}

}  // namespace

int LayerRank(const std::string& topFolder) {
  for (size_t i = 0; i < kLayers.size(); ++i) {
    if (topFolder == kLayers[i]) return static_cast<int>(i);
  }
  return -1;
}

std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& root) {
  std::vector<UpwardInclude> found;
  for (const char* layer : kLayers) {
    const std::filesystem::path folder = root / layer;
    // A tree may lack some layers, and the directory iterator would throw on a missing folder.
    if (!std::filesystem::is_directory(folder)) continue;
    const int rank = LayerRank(layer);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      std::ifstream in(entry.path());
      std::string text;
      int lineNumber = 0;
      while (std::getline(in, text)) {
        ++lineNumber;
        const std::optional<std::string> included = IncludedFile(text);
        // Strictly greater, so a layer may include itself: game (2) to game passes, engine (0) to
        // game is reported.
        if (included && IncludedRank(root, entry.path().parent_path(), *included) > rank) {
          found.push_back({entry.path().lexically_relative(root).generic_string(), lineNumber, *included});
        }
      }
    }
  }
  return found;
}

}  // namespace tc::test
