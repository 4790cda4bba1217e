#include "game/ui/MenuLook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/render/DrawList2D.h"

namespace tc::look {

const Vector4* FindColor(std::string_view name) {
  for (const NamedColor& c : kPalette) {
    if (c.name == name) return &c.rgba;
  }
  return nullptr;
}

const float* FindSize(std::string_view name) {
  for (const NamedSize& s : kTypeScale) {
    if (s.name == name) return &s.size;
  }
  return nullptr;
}

std::shared_ptr<Texture2D> RoundedFace(Vector2 size) {
  // Half the canvas resolution is plenty for a soft edge and keeps big panels' pictures small.
  const int w = std::clamp(static_cast<int>(size.x * 0.5f), 8, 1024);
  const int h = std::clamp(static_cast<int>(size.y * 0.5f), 8, 1024);
  static std::map<std::pair<int, int>, std::shared_ptr<Texture2D>> faces;
  std::shared_ptr<Texture2D>& face = faces[{w, h}];
  if (face) return face;
  face = std::make_shared<Texture2D>();
  face->image = Image(w, h);
  const float r = std::min({kCornerRadius * 0.5f, w * 0.5f, h * 0.5f});
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Distance outside the rectangle shrunk by the radius, then the radius: a rounded box's edge.
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      const float dx = std::max({r - px, px - (static_cast<float>(w) - r), 0.0f});
      const float dy = std::max({r - py, py - (static_cast<float>(h) - r), 0.0f});
      const float edge = std::sqrt(dx * dx + dy * dy) - r;
      const float coverage = std::clamp(0.5f - edge, 0.0f, 1.0f);
      face->image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(coverage * 255.0f)});
    }
  }
  return face;
}

}  // namespace tc::look
