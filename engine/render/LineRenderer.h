#pragma once
// A line through a list of points, drawn as a strip that faces the camera (a rope, a laser, a guide path).
// The material's texture runs along the line as textureMode says, then the material's texture scale and
// offset apply, so a rope whose material tiles (2 x length, 1) shows its pattern twice per metre.
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/render/EffectMesh.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace tc {

enum class LineTextureMode {
  Stretch,           // u runs 0..1 over the whole line
  Tile,              // u is the distance along the line in metres
  RepeatPerSegment,  // u counts the points: 0, 1, 2...
};

class LineRenderer : public Behaviour {
  TC_COMPONENT(LineRenderer)

 public:
  std::vector<Vector3> positions;  // m, world (or the object's own space without useWorldSpace)
  bool useWorldSpace = true;
  bool loop = false;        // join the last point back to the first
  float startWidth = 0.1f;  // m
  float endWidth = 0.1f;    // m
  Color startColor = Color::White();
  Color endColor = Color::White();
  LineTextureMode textureMode = LineTextureMode::Stretch;
  MaterialPtr sharedMaterial;  // null: plain unlit white

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);
  // Out-of-range indices are ignored.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::span<const Vector3> points);
  Material& material();

  // Texture coordinate along the line at each point, for the given mode.
  static std::vector<float> TexCoords(std::span<const Vector3> points, LineTextureMode mode);
  // The line's strip as seen from view, appended to out.
  void BuildGeometry(const EffectView& view, EffectMesh& out) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  RegistrySlot slot_;
  OwnedMaterial ownMaterial_;
};

}  // namespace tc
