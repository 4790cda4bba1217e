#pragma once
// The layer rule as a check over source text: app -> content -> game -> kits -> engine, each layer may
// include its own folder and those below it. Link errors catch an upward call into a .cpp, but a header-only
// upward include compiles and links, so the rule is read off the #include lines themselves.
#include <filesystem>
#include <string>
#include <vector>

namespace tc::test {

struct UpwardInclude {
  std::string file;  // path from the root, e.g. "engine/core/Engine.h"
  int line = 0;      // 1-based
  std::string included;
};

// Rank of a top-level folder in the layer order, or -1 for folders outside the layers (tests, bench, ...).
int LayerRank(const std::string& topFolder);

// Every include under root's layer folders that names a file of a higher layer, whether written from the root
// ("game/core/X.h", <game/core/X.h>) or relative to the including file ("../../game/core/X.h").
std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& root);

}  // namespace tc::test
