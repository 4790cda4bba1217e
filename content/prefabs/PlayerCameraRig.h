#pragma once
// The main camera as the hero on foot sees the city: Camera, AudioListener, the orbit camera with its
// framings and crosshairs, the underwater overlay, a small trigger so water volumes reach it, and the
// vehicle camera (switched off) that takes over on the same object while the hero drives; the shake of
// each gun shot and the hit effect the aim puts on a shot human (from the weapon kit).
#include <memory>

namespace tc {

class GameObject;
class Transform;
struct Texture2D;

class PlayerCameraRig {
 public:
  // Framings (m): normal, aiming over the shoulder, and the wider view of free flight.
  static constexpr float kNormalDistance = 3.2f;
  static constexpr float kShootingDistance = 1.8f;
  static constexpr float kFlyingDistance = 6.0f;
  static constexpr int kCrosshairSize = 32;      // px
  static constexpr float kTriggerRadius = 0.2f;  // m
  static constexpr float kDetailDistance = 160;  // m the detail layer is drawn to

  // Builds the camera object, tagged "MainCamera". The objects wake once everything is set.
  static GameObject* Build(Transform* parent = nullptr);

  // A cross of crosshairSize px with a gap in the middle: white, or red with a ring (a human in front).
  static std::shared_ptr<Texture2D> MakeCrosshair(bool humanInFront);
};

}  // namespace tc
