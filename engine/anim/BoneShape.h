#pragma once
// What a bone looks like: a box in the bone's own frame and the name of the material to draw it with.
// Characters are drawn as one shaped box per bone, so the renderer only needs these and the bones' world
// placements. Material names are slots, not colours: "skin", "shirt", "trousers", "shoes", and "gear" for
// props worn on the body; the character's active OutfitVariant of a slot gives its colour.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace tc {

class BoneShape final : public Component {
  TC_COMPONENT(BoneShape)

 public:
  BoneShape() = default;
  BoneShape(Vector3 boxSize, Vector3 boxCenter, std::string materialName)
      : size(boxSize), center(boxCenter), material(std::move(materialName)) {}

  Vector3 size{0.1f, 0.1f, 0.1f};  // m, full extent along the bone's x, y, z
  Vector3 center{0, 0, 0};         // m, box centre in the bone's frame (a limb hangs below its joint)
  std::string material = "skin";
};

}  // namespace tc
