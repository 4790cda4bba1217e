#pragma once
// The scene's one tyre-mark renderer. Every sliding wheel appends sections to a ring of the newest maxMarks
// (1024); consecutive sections of one wheel are linked through lastIndex, so a slide leaves a continuous
// strip whose darkness follows the amount of slide, and a wheel that stops sliding starts a new strip next
// time. After all per-frame work the mesh is rebuilt from the ring, but only in frames in which something was
// added: one quad per section whose predecessor is still in the ring, so the oldest quad of a long strip
// vanishes first once the ring wraps. Vertices are world positions: the object stands at the origin.
//
// Create() builds the renderer object (mesh, transparent material, no shadows). The game-play scene points
// GameControl::manager->skidmark at it, which is where each wheel's WheelSkidmarks finds it.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Mesh.h"

namespace tc {

class Transform;

class Skidmarks : public Behaviour {
  TC_COMPONENT(Skidmarks)

 public:
  static constexpr int kMaxMarks = 1024;

  // One ring entry.
  struct markSection {
    Vector3 pos{0, 0, 0};     // m, world: the centre of the section, lifted off the road
    Vector3 normal{0, 0, 0};  // ground normal
    Vector4 tangent{0, 0, 0, 0};
    Vector3 posl{0, 0, 0};  // m, world: left edge
    Vector3 posr{0, 0, 0};  // m, world: right edge
    float intensity = 0;    // 0..1, alpha of the mark
    int lastIndex = -1;     // numMarks of the previous section of the strip; -1 starts a strip
  };

  const int maxMarks = kMaxMarks;  // ring capacity in sections
  float groundOffset = 0.02f;      // m a section is lifted along the ground normal
  int numMarks = 0;                // sections added since the scene started; never wraps
  bool updated = false;            // a section was added since the last rebuild
  MeshPtr mesh;                    // the displayed mesh, shared with the object's renderer

  // The renderer object at the world origin, under parent (may be null).
  static Skidmarks* Create(Transform* parent);

  // Appends one section and returns its number, to pass as lastIndex with the wheel's next section; -1 (and
  // nothing added) when intensity is negative. intensity is capped at 1; width in m.
  int AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity, float width, int lastIndex);

  const markSection& Section(int number) const { return skidmarks_[static_cast<size_t>(number % kMaxMarks)]; }
  int rebuildCount() const { return rebuildCount_; }  // times the mesh was rebuilt

  void Start() override;
  void LateUpdate() override;
  // The mesh from the ring as it stands; LateUpdate calls it when something was added.
  void Rebuild();

 private:
  markSection& Slot(int number) { return skidmarks_[static_cast<size_t>(number % kMaxMarks)]; }

  std::array<markSection, kMaxMarks> skidmarks_{};
  int rebuildCount_ = 0;
};

}  // namespace tc
