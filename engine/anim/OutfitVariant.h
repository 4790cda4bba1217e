#pragma once
// One outfit model of a character: the colour of one material slot ("skin", "shirt", "trousers") while its
// object is active. A character holds every variant as a child object and shows one per slot (the outfit
// controller switches them on and off); the renderer colours a BoneShape by the active variant of its slot
// under the same character, or by its own default for the slot when none is active.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace tc {

class OutfitVariant final : public Component {
  TC_COMPONENT(OutfitVariant)

 public:
  OutfitVariant() = default;
  OutfitVariant(std::string slotName, Vector4 rgba) : slot(std::move(slotName)), color(rgba) {}

  std::string slot = "shirt";
  Vector4 color{1, 1, 1, 1};  // linear RGBA, 0..1
};

}  // namespace tc
