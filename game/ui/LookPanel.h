#pragma once
// Loads a front-end panel file in the shared look (MenuLook.h): the palette's names may stand for any
// colour, the type scale's names ("heading", "body"...) for any "fontSize" or "labelSize", and every
// button, and every image marked "rounded": true, gets a rounded face. The file's own "colors" win over the
// palette. An unknown size name fails like any other bad field: one error line, nothing built.
#include <string>
#include <string_view>

#include "engine/ui/LoadResult.h"
#include "engine/ui/PanelLayout.h"

namespace tc {

class Transform;

class LookPanel {
 public:
  static LoadResult<PanelLayout> Load(std::string_view text, const std::string& source, Transform* parent);
};

}  // namespace tc
