#pragma once
// The materials effects draw with: unlit, seen from both sides, white (each particle or piece brings its
// colour). One of each for the whole game, so every glow and every haze batches with the others.
#include "engine/render/Material.h"

namespace tc::EffectMaterials {

// A new one, for an effect that needs a texture of its own.
MaterialPtr Unlit(BlendMode blend);
const MaterialPtr& Glow();  // additive: fire, sparks, flashes, magic
const MaterialPtr& Haze();  // blended over what lies behind: smoke, dust

}  // namespace tc::EffectMaterials
