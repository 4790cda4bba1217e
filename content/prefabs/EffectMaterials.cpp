/*
 * Makes white, unlit, two-sided materials; Glow and Haze build theirs on first call and hand out
 * that same one afterwards.
 */
#include "content/prefabs/EffectMaterials.h"

namespace tc::EffectMaterials {

MaterialPtr Unlit(BlendMode blend) {
  auto m = Material::Create(Color::White(), blend);
  m->lit = false;
  m->cullBackFaces = false;
  return m;
}

const MaterialPtr& Glow() {
  static const MaterialPtr m = Unlit(BlendMode::Additive);
  return m;
}

const MaterialPtr& Haze() {
  static const MaterialPtr m = Unlit(BlendMode::Transparent);
  return m;
}

}  // namespace tc::EffectMaterials
