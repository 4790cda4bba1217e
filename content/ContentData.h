#pragma once
// The designers' data files under content/data/ (tuning, catalogues, controllers, layouts). They are read
// from the source tree the game was built from, or from TITANCITY_DATA when that is set (an installed game).
#include <optional>
#include <string>
#include <string_view>

namespace tc {

class ContentData {
 public:
  // The folder the files are read from.
  static std::string Directory();
  // The text of content/data/<relativePath>; nullopt (and one error line) when it cannot be read.
  static std::optional<std::string> Read(std::string_view relativePath);
};

}  // namespace tc
