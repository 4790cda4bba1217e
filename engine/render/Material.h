#pragma once
// How a surface looks: a colour, an optional texture (tiled and offset), lit or unlit, opaque or blended.
// Materials are shared by the renderers that use them; MeshRenderer::material() makes a private copy for
// per-object changes (a rope's tiling, a car's paint).
#include <memory>

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList2D.h"

namespace tc {

enum class BlendMode {
  Opaque,       // writes depth; alpha ignored
  Transparent,  // alpha blended over what is behind, drawn after opaque surfaces, far to near
  Additive,     // adds its colour times alpha (glows, sparks); no depth write
};

struct Material {
  Color color = Color::White();
  std::shared_ptr<Texture2D> mainTexture;  // null: colour only
  Vector2 mainTextureScale{1.0f, 1.0f};    // repeats of the texture across 0..1 of the texture coordinates
  Vector2 mainTextureOffset{0.0f, 0.0f};
  BlendMode blend = BlendMode::Opaque;
  bool lit = true;            // false: colour as given, no light or shadow (lines, particles, map icons)
  bool cullBackFaces = true;  // false: both sides drawn (thin sheets)
  Color emission = Color::Black();  // added after lighting (lamp glass, brake lights)

  static std::shared_ptr<Material> Create(Color color, BlendMode blend = BlendMode::Opaque) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->blend = blend;
    return m;
  }
};

using MaterialPtr = std::shared_ptr<Material>;

// Which material a component copied for itself. Copies of the component (Instantiate) forget it, so a clone
// makes its own copy too instead of changing its original's.
class OwnedMaterial {
 public:
  OwnedMaterial() = default;
  OwnedMaterial(const OwnedMaterial&) {}
  OwnedMaterial& operator=(const OwnedMaterial&) { return *this; }

  // The component's own material: `shared` is replaced by a private copy unless it already is one.
  Material& From(MaterialPtr& shared) {
    if (!shared || shared.get() != copy_) {
      shared = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
      copy_ = shared.get();
    }
    return *shared;
  }

 private:
  const Material* copy_ = nullptr;
};

}  // namespace tc
