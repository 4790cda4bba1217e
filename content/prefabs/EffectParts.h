#pragma once
// What the game's effects (magic, wrecks) are made of: unlit materials, one of each for the whole game so
// every glow and every haze batches with the others (white: each particle or piece brings its colour), a
// placed node, and a particle emitter set up from a look.
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace tc {

class GameObject;
class ParticleSystem;
class Transform;

namespace EffectParts {

// A new unlit material, for an effect that needs a texture of its own.
MaterialPtr Unlit(BlendMode blend);
const MaterialPtr& Glow();  // additive: fire, sparks, flashes, magic
const MaterialPtr& Haze();  // blended over what lies behind: smoke, dust

// An empty object under parent at a local position (m).
GameObject* Node(const char* name, Transform* parent, const Vector3& localPosition = Vector3(0));

// How a stream of particles looks over a life: colour, tint and alpha at its end, size and growth, speed.
struct ParticleLook {
  Color color;
  Color endTint = Color::White();
  float endAlpha = 0;
  float size = 0.5f;  // m
  float endSizeFactor = 1;
  float lifetime = 1;  // s
  float speed = 2;     // m/s
};

// An emitter of the look that emits nothing until told (no rate, no burst), its particles fading out within
// cameraFade (m) of the camera.
ParticleSystem* Emitter(const char* name, Transform* parent, const ParticleLook& look,
                        const MaterialPtr& material, float cameraFade,
                        const Vector3& localPosition = Vector3(0));

}  // namespace EffectParts
}  // namespace tc
