#pragma once
// The on-foot camera. After all per-frame work it orbits the hero under look input, comes closer when it
// looks up, stays in front of whatever blocks the line of sight, and frames the hero in one of three ways:
// normal, shooting (while he aims) and flying (while he flies), re-chosen every frame from the shared state.
//
// It is also the gun's aim: every frame a ray goes straight through the screen centre, and a shot that has
// just left kills the human it finds (with the hit effect on him), breaks the shooting-mode target it finds,
// or, on the man with the watermelons, kills him and so loses the level; a car it finds loses health
// (VehicleDamage::HeroShot). A shot whose ray finds nothing is
// spent in that frame, so nobody who crosses the crosshair later dies of it. The crosshair is drawn over the
// screen (red with a human in front), and an underwater overlay shows while the camera is inside water.
//
// The camera follows the object tagged "Player" that exists when it starts; without one it never moves.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class GameObject;
class Transform;
struct Texture2D;

class PlayerCamera : public Behaviour {
  TC_COMPONENT(PlayerCamera)

 public:
  uint32_t lineOfSightMask = 0;   // layers that block the line of sight from the hero to the camera
  float smoothTime = 0.15f;       // s, orbit angles and camera position
  float smoothRotate = 0.1f;      // s, look-at point
  float xSpeed = 150;             // yaw gain of the look input, degrees per axis unit / 0.02
  float ySpeed = 150;             // pitch gain
  float yMinLimit = -40;          // degrees
  float yMaxLimit = 60;           // degrees
  float cameraDistance = 2.5f;    // m behind the look-at point
  Vector3 targetOffset{0, 0, 0};  // m: x sideways in camera space, y height of the look-at point
  bool visibleMouseCursor = true;
  float ShotingCameraDistanc = 0;              // m
  Vector3 ShootingtargetOffset{0, 0, 0};       // m
  float flyingCameraDistance = 0;              // m
  Vector3 FlyingCameraOffset{0, 0, 0};         // m
  std::shared_ptr<Texture2D> crosshairImage;   // nobody in front
  std::shared_ptr<Texture2D> crosshairImage2;  // a human in front
  std::vector<Ref<GameObject>> hiteEffect;  // entry 0: spawned from the weapon kit's pool on a killed human
  Ref<GameObject> waterImage;               // underwater overlay

  // Working state.
  Ref<Transform> target;
  float x = 0;          // degrees, wanted yaw
  float y = 0;          // degrees, wanted pitch (negative looks up)
  float xSmooth = 0;    // degrees
  float ySmooth = 0;    // degrees
  float xVelocity = 0;  // degrees/s
  float yVelocity = 0;  // degrees/s
  float xSmooth2 = 0;   // look-input sway, axis units / 5
  float ySmooth2 = 0;
  float xSmooth2Velocity = 0;
  float ySmooth2Velocity = 0;
  float distance = 10;           // m, current camera distance
  float distanceVelocity = 0;    // m/s
  Vector3 targetPos{0, 0, 0};    // m, smoothed look-at offset from the hero's position
  Vector3 posVelocity{0, 0, 0};  // m/s, the position smoothing
  // m/s, the look-at smoothing. Sharing posVelocity with the position spring makes the two springs feed
  // each other: at a run the camera fell ten metres behind and the hero could run past it.
  Vector3 targetPosVelocity{0, 0, 0};
  Quaternion rotation = glm::identity<Quaternion>();  // this frame's camera rotation
  float temp_CameraDistance = 0;                      // m, the normal framing saved at start
  Vector3 temp_offset{0, 0, 0};                       // m
  bool humanFront = false;

  void CameraShootingPos();
  void CameraFlyingPosition();
  void CameraNormalPos();
  static float ClampAngle(float angle, float min, float max);
  // Distance (m) free along the ray from origin, at most `distance`, against lineOfSightMask.
  float AdjustLineOfSight(const Vector3& origin, const Vector3& direction) const;
  // A sway of ±angle/2 (degrees) ping-ponging at speed (degrees/s).
  static float CameraMotion(float speed, float angle);

  // The hero's shot on a "Human": a bike's rider dies through his kill switch, anyone else at once.
  void KillShotHuman(GameObject& human);

  void Start() override;
  void LateUpdate() override;
  void OnGUI() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  static constexpr float kHitEffectTime = 1;  // s the hit effect stays on a killed human

  void AimRay();
  void ShowHitEffect(Transform& body);
  void KillTheMan(GameObject& man);
};

}  // namespace tc
