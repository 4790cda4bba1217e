/*
 * Gives each bone's box the colour of its outfit slot. Attach builds the boxes under the bones,
 * Awake collects them together with the character's outfit variants, and LateUpdate polls which
 * variants are active. Materials are assigned again only when one of those flags has changed, and
 * they come from a cache shared by all characters.
 */
#include "engine/anim/BoneShapeRenderer.h"

#include <map>
#include <tuple>

#include "engine/anim/BoneShape.h"
#include "engine/anim/OutfitVariant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace tc {
namespace {

// One material per colour for the whole process: every character's shirt of the same blue batches together.
MaterialPtr SharedMaterial(const Vector4& rgba) {
  static std::map<std::tuple<float, float, float, float>, MaterialPtr> cache;
  // The key is the exact float values, so colours that differ in the last bit get separate
  // materials. A first request inserts an empty slot, which is then filled through the reference.
  auto& slot = cache[{rgba.x, rgba.y, rgba.z, rgba.w}];
  if (!slot) slot = Material::Create(Color(rgba.x, rgba.y, rgba.z, rgba.w));
  return slot;
}

MeshPtr UnitBox() {
  static MeshPtr box = MeshFactory::Box();
  return box;
}

}  // namespace

Vector4 BoneShapeRenderer::DefaultSlotColor(const std::string& slot) {
  if (slot == "skin") return {0.80f, 0.62f, 0.50f, 1};
  if (slot == "shirt") return {0.55f, 0.55f, 0.58f, 1};
  if (slot == "trousers") return {0.18f, 0.18f, 0.22f, 1};
  if (slot == "shoes") return {0.12f, 0.09f, 0.07f, 1};
  return {0.35f, 0.36f, 0.38f, 1};  // gear and anything else
}

BoneShapeRenderer* BoneShapeRenderer::Attach(Transform* character) {
  GameObject* owner = character->gameObject();
  for (BoneShape* shape : owner->GetComponentsInChildren<BoneShape>(true)) {
    GameObject* box = GameObject::Create("Shape", shape->transform());
    box->SetLayer(shape->gameObject()->layer());
    // Centre and size go on the child's transform, so the shared mesh serves every box and the
    // bone's own scale stays untouched.
    box->transform()->SetLocalPosition(shape->center);
    box->transform()->SetLocalScale(shape->size);
    box->AddComponent<MeshRenderer>(UnitBox(), SharedMaterial(DefaultSlotColor(shape->material)));
  }
  // Added after the boxes, so that Awake finds them whenever it runs.
  return owner->AddComponent<BoneShapeRenderer>();
}

void BoneShapeRenderer::Awake() {
  boxes_.clear();
  for (BoneShape* shape : gameObject()->GetComponentsInChildren<BoneShape>(true)) {
    for (int i = 0; i < shape->transform()->childCount(); ++i) {
      Transform* child = shape->transform()->GetChild(i);
      // The name given in Attach is the only link to the boxes; renaming it in one place would
      // leave them uncoloured.
      if (child->gameObject()->name() != "Shape") continue;
      if (auto* renderer = child->gameObject()->GetComponent<MeshRenderer>()) {
        // Copied here only: changing castShadows after Awake does not reach the boxes.
        renderer->castShadows = castShadows;
        boxes_.push_back({renderer, shape->material});
      }
    }
  }
  variants_.clear();
  for (OutfitVariant* variant : gameObject()->GetComponentsInChildren<OutfitVariant>(true)) {
    variants_.emplace_back(variant);
  }
  variantActive_.assign(variants_.size(), 2);  // neither true nor false: the first pass always colours
  Recolor(true);
}

void BoneShapeRenderer::LateUpdate() { Recolor(false); }

Vector4 BoneShapeRenderer::SlotColor(const std::string& slot) const {
  for (const Ref<OutfitVariant>& variant : variants_) {
    // With two active variants of one slot, the first one collected wins.
    if (variant && variant->slot == slot && variant->gameObject()->activeInHierarchy()) return variant->color;
  }
  return DefaultSlotColor(slot);
}

void BoneShapeRenderer::Recolor(bool force) {
  bool changed = force;
  // Runs through to the end even after a change is found, because every flag must be brought up to
  // date or the next frame would recolour again. Only activity is compared: a new colour on a
  // variant that stays active shows at the next switch.
  for (size_t i = 0; i < variants_.size(); ++i) {
    const char active = variants_[i] && variants_[i]->gameObject()->activeInHierarchy() ? 1 : 0;
    if (active != variantActive_[i]) {
      variantActive_[i] = active;
      changed = true;
    }
  }
  if (!changed) return;
  for (Box& box : boxes_) {
    if (box.renderer) box.renderer->sharedMaterial = SharedMaterial(SlotColor(box.slot));
  }
}

}  // namespace tc
