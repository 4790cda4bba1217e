#include "engine/render/SkyDome.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tc {
namespace {

constexpr int kRings = 12;    // per half, from the horizon to a pole
constexpr int kColumns = 24;  // around

}  // namespace

SkyDome::SkyDome() : mesh_(std::make_shared<Mesh>("SkyDome")) {
  // Rings are spaced so that the square root of their height (how the gradient runs) steps evenly; the
  // gradient changes fastest near the horizon, and so do the rings.
  std::vector<float> heights;
  for (int k = -kRings; k <= kRings; ++k) {
    const float t = static_cast<float>(k) / kRings;
    heights.push_back(t * std::abs(t));
  }
  std::vector<Vector3> vertices;
  for (const float y : heights) {
    const float r = std::sqrt(std::max(0.0f, 1 - y * y));
    for (int j = 0; j < kColumns; ++j) {
      const float a = static_cast<float>(j) / kColumns * 2 * kPi;
      vertices.emplace_back(r * std::sin(a), y, r * std::cos(a));
    }
  }
  std::vector<uint32_t> triangles;
  for (uint32_t i = 0; i + 1 < heights.size(); ++i) {
    for (uint32_t j = 0; j < kColumns; ++j) {
      const uint32_t a = i * kColumns + j, b = i * kColumns + (j + 1) % kColumns;
      const uint32_t c = a + kColumns, d = b + kColumns;
      for (uint32_t v : {a, b, d, a, d, c}) triangles.push_back(v);
    }
  }
  mesh_->SetVertices(std::move(vertices));
  mesh_->SetTriangles(std::move(triangles));
}

Color SkyDome::ColourAt(float y, const RenderSettings& s, bool haze) {
  y = std::clamp(y, -1.0f, 1.0f);
  const Color c = y >= 0 ? Color::Lerp(s.skyHorizonColor, s.skyTopColor, std::sqrt(y))
                         : Color::Lerp(s.skyHorizonColor, s.skyGroundColor, std::sqrt(-y));
  // Fogged air hides the horizon the way it hides distant buildings.
  return haze ? Color::Lerp(c, s.fogColor, std::exp(-std::abs(y) * 10)) : c;
}

void SkyDome::Update(const RenderSettings& s, bool haze) {
  if (coloured_ && top_ == s.skyTopColor && horizon_ == s.skyHorizonColor && ground_ == s.skyGroundColor &&
      haze_ == haze && (!haze || fog_ == s.fogColor)) {
    return;
  }
  coloured_ = true;
  top_ = s.skyTopColor;
  horizon_ = s.skyHorizonColor;
  ground_ = s.skyGroundColor;
  fog_ = s.fogColor;
  haze_ = haze;
  std::vector<Color32> colours;
  colours.reserve(mesh_->vertices().size());
  for (const Vector3& v : mesh_->vertices()) colours.push_back(ColourAt(v.y, s, haze).ToColor32());
  mesh_->SetColors(std::move(colours));
}

}  // namespace tc
