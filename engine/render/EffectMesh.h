#pragma once
// Geometry that faces the camera and is rebuilt for every view: line and trail ribbons, particle quads.
// Built on the CPU in world space, drawn unlit with the effect's material.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace tc {

struct EffectVertex {
  Vector3 position;  // m, world
  Vector2 uv;
  Color32 color;
};

// One point along a ribbon.
struct RibbonPoint {
  Vector3 position;  // m, world
  float width;       // m
  Color color;
  float u;  // texture coordinate along the ribbon
};

// Where the ribbons and quads are seen from.
struct EffectView {
  Vector3 eye{0.0f};         // m, world
  Vector3 forward{0, 0, 1};  // the camera's looking direction
  Vector3 up{0, 1, 0};
  bool orthographic = false;  // then every point faces along -forward
};

struct EffectMesh {
  std::vector<EffectVertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // A strip through the points, turned about its own line to face the eye; v runs 0..1 across it.
  // Fewer than two points add nothing.
  void AddRibbon(std::span<const RibbonPoint> points, const EffectView& view);
  // A square of side size (m) at centre facing the eye, turned by rotation (radians) in the view plane.
  void AddBillboard(const Vector3& centre, float size, float rotation, Color32 color, const EffectView& view);
};

}  // namespace tc
