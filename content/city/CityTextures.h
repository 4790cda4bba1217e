#pragma once
// Procedural pictures for the city's surfaces.
#include <memory>

#include "engine/math/MathTypes.h"
#include "engine/render/DrawList2D.h"

namespace tc {

// One tile of the window texture covers four bays and four floors of a facade.
inline constexpr Vector2 kCityWindowTile{14.0f, 12.8f};  // m wide, m tall

class CityTextures {
 public:
  // Window panes on a white wall (the wall takes the building's vertex colour), varied pane by pane: some
  // dark, some catching the sky, some with blinds drawn.
  static std::shared_ptr<Texture2D> Windows();
};

}  // namespace tc
