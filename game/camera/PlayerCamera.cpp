#include "game/camera/PlayerCamera.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Gui.h"
#include "game/core/GameInput.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/missions/BottleEffectController.h"
#include "game/missions/activateOBjects.h"
#include "game/npc/StatusInGame.h"
#include "game/npc/VehicleDamage.h"
#include "game/vehicles/BikeRiderDeathController.h"
#include "kits/weapons/ObjectPool.h"

namespace tc {

namespace {

using G = GlobalConstant;

constexpr float kLookGain = 0.02f;           // the look gains are per frame, as tuned at 50 frames/s
constexpr float kSwayDivisor = 5;            // look axis units per unit of sway
constexpr float kSwaySmoothTime = 0.1f;      // s
constexpr float kDistanceSmoothTime = 0.2f;  // s
constexpr float kPitchPerCloserMetre = 30;   // degrees of looking up per metre the camera comes closer
constexpr float kSwayLimitX = 0.4f;          // m
constexpr float kSwayLimitY = 0.2f;          // m
constexpr float kCameraLead = 0.1f;          // m the camera sits ahead of its orbit point
constexpr float kWallMargin = 0.25f;  // m kept between the camera and a wall that blocks its sight line
// Everything but the volumes the aim is meant to pass through.
constexpr uint32_t kAimRayLayers = ~LayerMask::Of(kLayerIgnoreRaycast);

// Pitch in (-180, 180], so a camera placed looking up starts looking up.
float SignedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

bool IsWater(const Collider& other) { return other.CompareTag(kTagWater) || other.CompareTag(kTagPool); }

}  // namespace

void PlayerCamera::CameraShootingPos() {
  cameraDistance = ShotingCameraDistanc;
  targetOffset = ShootingtargetOffset;
}

void PlayerCamera::CameraFlyingPosition() {
  cameraDistance = flyingCameraDistance;
  targetOffset = FlyingCameraOffset;
}

void PlayerCamera::CameraNormalPos() {
  cameraDistance = temp_CameraDistance;
  targetOffset = temp_offset;
}

float PlayerCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Mathf::Clamp(angle, min, max);
}

float PlayerCamera::AdjustLineOfSight(const Vector3& origin, const Vector3& direction) const {
  RaycastHit hit;
  if (Physics::Raycast(origin, direction, hit, distance, lineOfSightMask)) return hit.distance;
  return distance;
}

float PlayerCamera::CameraMotion(float speed, float angle) {
  return Mathf::PingPong(Time::time() * speed, angle) - angle / 2;
}

void PlayerCamera::Start() {
  G::isPause = false;
  temp_CameraDistance = cameraDistance;
  temp_offset = targetOffset;
  if (GameObject* hero = GameObject::FindWithTag(kTagPlayer)) target = hero->transform();
  // visibleMouseCursor is kept for the platform layer: the engine has no cursor switch to hand it to yet.
  const Vector3 angles = Quat::EulerAngles(transform()->rotation());
  x = angles.y;
  y = SignedAngle(angles.x);
}

void PlayerCamera::LateUpdate() {
  if (G::isGameOver || G::isPause || !target) return;
  const float dt = Time::deltaTime();

  if (G::shootPos) {
    CameraShootingPos();
  } else if (G::FlyingPos) {
    CameraFlyingPosition();
  } else {
    CameraNormalPos();
  }

  const float mouseX = GameInput::Axis("Mouse X");
  const float mouseY = GameInput::Axis("Mouse Y");
  x += mouseX * xSpeed * kLookGain;
  y -= mouseY * ySpeed * kLookGain;
  if (!GameInput::TouchMode()) {  // the mouse sways the view; a finger on the look area does not
    xSmooth2 = Mathf::SmoothDamp(xSmooth2, mouseX / kSwayDivisor, xSmooth2Velocity, kSwaySmoothTime, dt);
    ySmooth2 = Mathf::SmoothDamp(ySmooth2, mouseY / kSwayDivisor, ySmooth2Velocity, kSwaySmoothTime, dt);
  }

  AimRay();

  y = ClampAngle(y, yMinLimit, yMaxLimit);
  distance = Mathf::SmoothDamp(distance, cameraDistance + Mathf::Clamp(y / kPitchPerCloserMetre, -100, 0),
                               distanceVelocity, kDistanceSmoothTime, dt);
  xSmooth = Mathf::SmoothDamp(xSmooth, x, xVelocity, smoothTime, dt);
  ySmooth = Mathf::SmoothDamp(ySmooth, y, yVelocity, smoothTime, dt);
  rotation = Quat::Euler(ySmooth, xSmooth, 0);

  // The sideways sway turns with last frame's view, so it lags the turn as a hand-held camera would.
  const Vector3 sway =
      transform()->TransformDirection(Vector3(Mathf::Clamp(xSmooth2, -kSwayLimitX, kSwayLimitX), 0, 0));
  const Vector3 lift(0, targetOffset.y - Mathf::Clamp(ySmooth2, -kSwayLimitY, kSwayLimitY), 0);
  targetPos = Vec3::SmoothDamp(targetPos, sway + lift, targetPosVelocity, smoothRotate, dt);

  const Vector3 hero = target->position();
  const Vector3 back = Quat::Rotate(rotation, Vector3(0, 0, -1));
  // The sight line is cast from the shoulder the camera hangs over, not from the look-at point: from there a
  // wall beside the hero would pass between the ray and the camera's sideways offset. Where a wall does
  // block it, the camera stops short of it so its near plane does not cut into the wall.
  const Vector3 shoulder = hero + targetPos + Quat::Rotate(rotation, Vector3(targetOffset.x, 0, kCameraLead));
  float freeDistance = AdjustLineOfSight(shoulder, back);
  if (freeDistance < distance) freeDistance = std::max(0.0f, freeDistance - kWallMargin);
  transform()->SetRotation(rotation);
  const Vector3 wanted = shoulder + back * freeDistance;
  transform()->SetPosition(Vec3::SmoothDamp(transform()->position(), wanted, posVelocity, smoothTime, dt));
}

void PlayerCamera::AimRay() {
  const Camera* main = Camera::main();
  const Vector3 forward = main != nullptr ? main->transform()->forward() : transform()->forward();
  RaycastHit hit;
  if (!Physics::Raycast(transform()->position(), forward, hit, Physics::kInfinity, kAimRayLayers)) {
    // A shot into empty sky is spent now: it must not kill whoever crosses the centre later.
    G::isFireing = false;
    return;
  }
  Transform* body = hit.transform();
  GameObject* object = body->gameObject();
  if (object->CompareTag(kTagHuman)) {
    humanFront = true;
    if (G::isFireing) {
      G::isFireing = false;
      KillShotHuman(*object);
      ShowHitEffect(*body);
    }
  } else if (object->CompareTag(kTagBottle)) {
    if (G::isFireing) {
      G::isFireing = false;
      if (auto* bottle = object->GetComponent<BottleEffectController>()) bottle->BottleBlast();
    }
  } else {
    // Only a shot kills the man: merely aiming across him must not.
    if (G::isFireing && object->CompareTag(kTagMan)) KillTheMan(*object);
    if (G::isFireing) VehicleDamage::HeroShot(*object, target ? target->gameObject() : nullptr);
    G::isFireing = false;
    humanFront = false;
  }
}

void PlayerCamera::KillShotHuman(GameObject& human) {
  // A bike's rider is hit on his hit box, under him: the shot takes the bike's health through him.
  if (auto* rider = human.GetComponentInParent<BikeRiderDeathController>()) {
    rider->isDead = true;
    if (rider->status) rider->status->hp = 0;
    return;
  }
  if (auto* status = human.GetComponent<StatusInGame>()) status->hp = 0;
}

void PlayerCamera::ShowHitEffect(Transform& body) {
  ObjectPool* pool = ObjectPool::Instance();
  if (pool == nullptr || hiteEffect.empty() || !hiteEffect[0] || body.childCount() == 0) return;
  const Transform* spot = body.GetChild(0);
  pool->Spawn(hiteEffect[0].Get(), spot->position(), spot->rotation(), kHitEffectTime, &body);
}

void PlayerCamera::KillTheMan(GameObject& man) {
  if (auto* animator = man.GetComponent<Animator>()) animator->SetBool("die", true);
  if (auto* show = FindObjectOfType<activateOBjects>()) show->isAlive = false;
}

void PlayerCamera::OnGUI() {
  if (G::isGameOver || G::isOnGunShopingPoint || G::isPause || G::isguide || G::isGameSuccess) return;
  const std::shared_ptr<Texture2D>& picture = humanFront ? crosshairImage2 : crosshairImage;
  if (!picture) return;
  const int w = picture->image.width;
  const int hgt = picture->image.height;
  const UiRect rect{static_cast<float>(Gui::screenWidth() / 2 - w / 2),
                    static_cast<float>(Gui::screenHeight() / 2 - hgt / 2), static_cast<float>(w),
                    static_cast<float>(hgt)};
  Gui::DrawTexture(rect, picture);
}

void PlayerCamera::OnTriggerEnter(Collider& other) {
  if (IsWater(other) && waterImage) waterImage->SetActive(true);
}

void PlayerCamera::OnTriggerExit(Collider& other) {
  if (IsWater(other) && waterImage) waterImage->SetActive(false);
}

}  // namespace tc
