/*
 * Supplies the building blocks of effects: materials, placed nodes, and emitters that put a
 * ParticleLook onto a node made by Node.
 */
#include "content/prefabs/EffectParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace tc::EffectParts {

MaterialPtr Unlit(BlendMode blend) {
  auto m = Material::Create(Color::White(), blend);
  m->lit = false;
  m->cullBackFaces = false;
  return m;
}

const MaterialPtr& Glow() {
  // Built once, on the first call. Every caller shares it, so a texture or colour set on it would
  // show in all of their effects; use Unlit for a private one.
  static const MaterialPtr m = Unlit(BlendMode::Additive);
  return m;
}

const MaterialPtr& Haze() {
  static const MaterialPtr m = Unlit(BlendMode::Transparent);
  return m;
}

GameObject* Node(const char* name, Transform* parent, const Vector3& localPosition) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetLocalPosition(localPosition);
  return o;
}

ParticleSystem* Emitter(const char* name, Transform* parent, const ParticleLook& look,
                        const MaterialPtr& material, float cameraFade, const Vector3& localPosition) {
  auto* p = Node(name, parent, localPosition)->AddComponent<ParticleSystem>();
  p->sharedMaterial = material;
  p->startColor = look.color;
  p->endTint = look.endTint;
  p->endAlpha = look.endAlpha;
  p->startSize = look.size;
  p->endSizeFactor = look.endSizeFactor;
  p->startLifetime = look.lifetime;
  p->startSpeed = look.speed;
  // The look carries no rate: the caller sets a rate or a burst on the returned system.
  p->emissionRate = 0;
  p->cameraFadeDistance = cameraFade;
  return p;
}

}  // namespace tc::EffectParts
