#include "content/textures/RopeTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList2D.h"

namespace tc {

namespace {

constexpr int kStrands = 3;
constexpr float kPi = 3.14159265f;
// Hemp, from the groove between strands to a strand's lit crest.
constexpr float kGroove[3] = {52, 36, 20};
constexpr float kCrest[3] = {196, 160, 104};

}  // namespace

std::shared_ptr<Texture2D> RopeTexture::Make() {
  auto texture = std::make_shared<Texture2D>();
  texture->image = Image(kWidth, kHeight);
  for (int py = 0; py < kHeight; ++py) {
    // Across the rope: -1 at one edge, +1 at the other; a round rope darkens toward both.
    const float across = (static_cast<float>(py) + 0.5f) / kHeight * 2 - 1;
    const float roundness = std::sqrt(std::max(0.0f, 1 - across * across));
    for (int px = 0; px < kWidth; ++px) {
      // Strands run diagonally: a point's phase along the twist moves with u and with v.
      const float u = (static_cast<float>(px) + 0.5f) / kWidth;
      const float phase = (u + (across + 1) * 0.5f / kStrands) * kStrands;
      const float within = phase - std::floor(phase);  // 0..1 across one strand
      const float crest = std::sin(within * kPi);      // 0 in the groove, 1 on the crest
      // Fine fibres along each strand keep it from looking like plastic.
      const float fibre = 0.9f + 0.1f * std::sin(within * kPi * 9 + static_cast<float>(py));
      const float light =
          std::clamp((0.35f + 0.65f * crest) * (0.45f + 0.55f * roundness) * fibre, 0.0f, 1.0f);
      Color32 c{};
      c.r = static_cast<uint8_t>(kGroove[0] + (kCrest[0] - kGroove[0]) * light);
      c.g = static_cast<uint8_t>(kGroove[1] + (kCrest[1] - kGroove[1]) * light);
      c.b = static_cast<uint8_t>(kGroove[2] + (kCrest[2] - kGroove[2]) * light);
      c.a = 255;
      texture->image.Set(px, py, c);
    }
  }
  return texture;
}

}  // namespace tc
