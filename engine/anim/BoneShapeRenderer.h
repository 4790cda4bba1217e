#pragma once
// Draws a character's BoneShapes: one box per bone on a child "Shape" object of the bone, so the box follows
// the animated (or ragdoll-driven) bone without any per-frame copying. Each box takes the colour of the
// active OutfitVariant of its slot under the character, or the slot's default; switching outfits recolours
// the boxes at the next LateUpdate. Boxes of the same colour share one material, so a crowd draws as a few
// instanced batches.
//
// Attach builds the boxes once, in prefab code; copies made by Instantiate carry them along.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class MeshRenderer;
class OutfitVariant;
class Transform;

class BoneShapeRenderer : public Behaviour {
  TC_COMPONENT(BoneShapeRenderer)

 public:
  // Adds a box child to every BoneShape under character and a BoneShapeRenderer on it (returned).
  static BoneShapeRenderer* Attach(Transform* character);
  // Colour of a slot no active variant covers (linear RGBA).
  static Vector4 DefaultSlotColor(const std::string& slot);

  bool castShadows = true;

  void Awake() override;
  void LateUpdate() override;

 private:
  struct Box {
    Ref<MeshRenderer> renderer;
    std::string slot;
  };
  void Recolor(bool force);
  Vector4 SlotColor(const std::string& slot) const;

  std::vector<Box> boxes_;
  std::vector<Ref<OutfitVariant>> variants_;
  std::vector<char> variantActive_;  // last seen activeInHierarchy of each variant
};

}  // namespace tc
