#include "game/player/RopeThrowController.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameInput.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/core/TouchZones.h"
#include "game/missions/GameController.h"
#include "game/npc/StatusInGame.h"
#include "game/player/HealthController.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/vehicles/VehicleControl.h"
#include "kits/touch/TouchButtonZone.h"
#include "kits/touch/TouchControls.h"

namespace tc {

namespace {

using G = GlobalConstant;

constexpr float kRopeCheckDelay = 0.2f;    // s of hover before the rope flight starts
constexpr float kNearBand = 0.6f;          // m: nearer than this the flight eases in
constexpr float kFarBand = 50;             // m: farther than this the flight closes a share per second
constexpr float kBandShare = 0.4f;         // share of the remaining distance per second outside the band
constexpr float kArrival = 0.5f;           // m from hitPoint: he is on the wall
constexpr float kTrailsOff = 10;           // m from hitPoint: the trails stop
constexpr float kRopeTilesPerMetre = 2;    // rope texture repeats
constexpr float kGetRotationDelay = 0.5f;  // s after arrival before the alignment may latch
constexpr float kPullDrawDelay = 0.7f;     // s from the throw until the rope reaches the target
constexpr float kPullStartDelay = 1.7f;    // s from the throw until the pull
constexpr float kPullStopDelay = 0.3f;     // s of pull
constexpr float kPullCooldown = 1;         // s before the next pull may schedule its timers
constexpr float kWheelsOffTime = 1.5f;     // s a pulled vehicle spends without wheels
constexpr float kHumanPullSpeed = 30;      // m/s toward the hero
constexpr float kVehiclePullSpeed = 50;    // m/s toward the camera
constexpr float kWallProbeLength = 10;     // m
constexpr float kWallGap = 0.2f;           // m between the forward probe and the wall he keeps
constexpr float kApproachRate = 5;         // share of the gap closed per second
constexpr float kStick = 0.1f;             // stick travel that counts as a push on a wall
constexpr float kAlignSlack = 0.1f;        // m of side-probe difference that needs no turn
constexpr float kAlignStep = 0.2f;         // the alignment's step, turned at kAlignRate per second
constexpr float kAlignRate = 50;           // degrees per second per unit of step: 10 degrees/s
constexpr float kClimbUpReach = 3.5f;      // m: climbing closes on a point this far above him
constexpr float kClimbUpRate = 0.8f;       // share per second: 2.8 m/s up
constexpr float kClimbDownReach = 1.5f;    // m below
constexpr float kClimbDownRate = 0.5f;     // share per second: 0.75 m/s down
constexpr float kSidewaysSpeed = 1.5f;     // m/s
constexpr float kOverTopSpeed = 10.5f;     // m/s forward, per probe that misses
constexpr float kMoveUpDelay = 0.2f;       // s into the "MoveUp" clip before the lift
constexpr float kMoveUpHeight = 2;         // m
constexpr float kFlyProbeLength = 100;     // m
constexpr float kFlyWallHit = 2.5f;        // m ahead: the flight hits the wall
constexpr float kFlyGroundLand = 3.5f;     // m below: the stick held back lands him
constexpr float kFlyLandStick = -0.15f;    // stick back beyond this lands near the ground
constexpr float kFlyClimbStick = 0.05f;    // stick forward beyond this climbs
constexpr float kFlyDiveStick = -0.3f;     // stick back beyond this descends
constexpr float kFlyTurnStick = 0.1f;      // stick sideways beyond this turns
constexpr float kFlyTurnRate = 4;          // degrees per second per unit of speed
constexpr float kGetHitLandDelay = 0.2f;   // s from hitting a wall to landing
constexpr float kFlyYawOffset = 10;        // degrees right of the camera's yaw, as when aiming
constexpr float kFlyTurnInRate = 100;      // slerp share per second: at once
constexpr int kHitSparks = 40;             // particles burst when the flight hits a wall

bool IsSurfaceLayer(int layer) { return layer == kLayerBuilding || layer == kLayerRopeSurface; }
bool IsPullLayer(int layer) { return layer == kLayerHumans || layer == kLayerVehicles; }

Routine MoveUpAfterDelay(Ref<Transform> hero) {
  co_await WaitForSeconds{kMoveUpDelay};
  if (hero) hero->SetPosition(hero->position() + hero->up() * kMoveUpHeight);
}

}  // namespace

RopeThrowController::RopeThrowController() {
  RegisterMethod("RopeThrowCheck", &RopeThrowController::RopeThrowCheck);
  RegisterMethod("StartRopeDrawPulling", &RopeThrowController::StartRopeDrawPulling);
  RegisterMethod("StartPulling", &RopeThrowController::StartPulling);
  RegisterMethod("StopPulling", &RopeThrowController::StopPulling);
  RegisterMethod("AtOnce", &RopeThrowController::AtOnce);
  RegisterMethod("ActiveWheelCollider", &RopeThrowController::ActiveWheelCollider);
  RegisterMethod("GetRotation", &RopeThrowController::GetRotation);
  RegisterMethod("JumpToGround", &RopeThrowController::JumpToGround);
  RegisterMethod("SpawningDelayBall", &RopeThrowController::SpawningDelayBall);
  RegisterMethod("SpawningDelayArea", &RopeThrowController::SpawningDelayArea);
}

void RopeThrowController::Awake() {
  anim = GetComponent<Animator>();
  asource = GetComponent<AudioSource>();
  SetTrails(false);
}

void RopeThrowController::Start() {
  HideRope();
  // The buttons are read through GameInput by their touch names; the zones are kept for whoever shows them.
  if (auto* touch = FindObjectOfType<TouchControls>()) {
    RayCasterBtn = touch->zone(kTouchZoneFly);
    jumpToGroundBtn = touch->zone(kTouchZoneLand);
    areaMagicBtn = touch->zone(kTouchZoneAreaMagic);
    laserMAgicBtn = touch->zone(kTouchZoneLaserMagic);
  }
}

Rigidbody* RopeThrowController::Body() { return GetComponent<Rigidbody>(); }

void RopeThrowController::HoldBody() {
  Rigidbody* body = Body();
  if (body != nullptr && !body->isKinematic()) body->SetVelocity(Vector3(0));
}

void RopeThrowController::SetTrails(bool shown) {
  if (Trails) Trails->SetActive(shown);
}

void RopeThrowController::HideRope() {
  if (!lineRender) return;
  lineRender->SetPositionCount(2);
  lineRender->SetPosition(0, Vector3(0));
  lineRender->SetPosition(1, Vector3(0));
}

void RopeThrowController::DrawRope(const Vector3& to) {
  if (!lineRender) return;
  lineRender->SetPositionCount(2);
  lineRender->SetPosition(0, throwPoint ? throwPoint->position() : transform()->position());
  lineRender->SetPosition(1, to);
}

void RopeThrowController::LookAtPoint(const Vector3& point) {
  if (glm::length(point - transform()->position()) > 1e-4f) transform()->LookAt(point);
}

void RopeThrowController::LevelHero() {
  const float yaw = Quat::EulerAngles(transform()->rotation()).y;
  transform()->SetRotation(Quat::Euler(0, yaw, 0));
}

void RopeThrowController::EnableDisableScrips(bool isEnable) {
  // Damage taken while he flies or hangs on a wall counts once he is back on his feet.
  if (auto* health = GetComponent<HealthController>()) health->SetEnabled(isEnable);
  if (Rigidbody* body = Body()) body->SetUseGravity(isEnable);
  if (auto* walking = GetComponent<ThirdPersonUserControl>()) walking->SetEnabled(isEnable);
}

bool RopeThrowController::AimRay(RaycastHit& hit) const {
  const Camera* aim = cam ? cam.Get() : Camera::main();
  if (aim == nullptr) return false;
  const Transform* view = aim->transform();
  return Physics::Raycast(view->position(), view->forward(), hit, Physics::kInfinity, layer);
}

void RopeThrowController::ReadInput() {
  x = GameInput::Axis("Horizontal");
  y = GameInput::Axis("Vertical");
  if (GameInput::Pressed(GameAction::Fly)) StartFly();
  if (GameInput::Pressed(GameAction::Land)) JumpToGround();
  if (GameInput::Pressed(GameAction::AreaMagic)) AreaMagicThrow();
  if (GameInput::Pressed(GameAction::LaserMagic)) LaserOrBallThrow();
}

void RopeThrowController::Update() {
  ReadInput();
  // In the air and on a wall this controller alone moves him: what a brush with a wall would give the
  // body (with gravity off, nothing takes it away again) is dropped.
  if (isFly || isOnWall || isStartFly) HoldBody();
  RaycastHit hit;
  ableToThrow = AimRay(hit);
  // The rope button is read after the aim, so a press throws at what the centre shows this frame.
  if (GameInput::Pressed(GameAction::Rope)) ThrowRope();

  if (isRopeThrow) RopeStep();
  if (isOnWall) WallStep();
  if (isStartFly) FlyStep();
}

void RopeThrowController::ThrowRope() {
  if (!ableToThrow) return;
  RaycastHit hit;
  if (AimRay(hit)) {
    hitPoint = hit.point;
    Transform* struck = hit.transform();
    GameObject* object = struck->gameObject();
    const int struckLayer = object->layer();
    if (IsSurfaceLayer(struckLayer)) {
      if (currentTransform.Get() != struck) {
        isRopeThrow = true;
        currentTransform = struck;
      }
    } else if (IsPullLayer(struckLayer)) {
      if (hitObjTemplate) {
        GameObject* marker = Instantiate(hitObjTemplate.Get(), hitPoint, glm::identity<Quaternion>());
        marker->SetActive(true);
        marker->transform()->SetParent(struck, true);
        hitPointObject = marker;
      } else {
        hitPointObject = object;
      }
      hittedObject = object;
      isPullObject = true;
      isRopeThrow = true;
    }
  }
  if (!isRopeThrow) return;
  if (asource && RopeThrowSnd) asource->PlayOneShot(RopeThrowSnd);
  if (isPullObject) {
    if (anim) anim->SetTrigger("RopeThrow");
  } else {
    if (anim) anim->SetTrigger("FlyHeroIdle");
    Invoke("RopeThrowCheck", kRopeCheckDelay);
  }
  LookAtPoint(hitPoint);
}

void RopeThrowController::RopeThrowCheck() {
  if (Rigidbody* body = Body()) {
    // On and straight off again: the body keeps its place and loses its speed.
    body->SetKinematic(true);
    body->SetKinematic(false);
  }
  if (anim) anim->SetTrigger("Fly");
  isFly = true;
  isOnWall = false;
  SetTrails(true);
  EnableDisableScrips(false);
}

void RopeThrowController::RopeStep() {
  LookAtPoint(hitPoint);
  if (isFly && !startPulling) DrawRope(hitPoint);
  const Vector3 here = transform()->position();
  distance = glm::length(hitPoint - here);

  if (isPullObject) {
    PullStep();
    return;
  }
  if (!isFly) return;
  if (lineRender) lineRender->material().mainTextureScale = Vector2(distance * kRopeTilesPerMetre, 1);
  const float dt = Time::deltaTime();
  const bool inBand = distance > kNearBand && distance < kFarBand;
  // In the band a constant speed; outside it a share of what is left, so a far throw starts fast and the
  // last half metre eases in. A slow frame never carries him past the point.
  const float share = std::min(1.0f, inBand ? dt * deltaTimeMultiplier / distance : dt * kBandShare);
  transform()->SetPosition(here + (hitPoint - here) * share);
  if (distance <= kTrailsOff) SetTrails(false);
  if (distance <= kArrival) {
    isRopeThrow = false;
    isFly = false;
    isOnWall = true;
    HideRope();
    if (anim) anim->SetTrigger("IdleOnWall");
    Invoke("GetRotation", kGetRotationDelay);
  }
}

void RopeThrowController::PullStep() {
  if (startPulling) {
    if (hitPointObject) DrawRope(hitPointObject->transform()->position());
    if (hittedObject) LookAtPoint(hittedObject->transform()->position());
  }
  LevelHero();
  if (atOnce) {
    Invoke("StartRopeDrawPulling", kPullDrawDelay);
    Invoke("StartPulling", kPullStartDelay);
    atOnce = false;
  }
}

void RopeThrowController::StartRopeDrawPulling() {
  startPulling = true;
  // The car's drive train would hold it on its brakes against the pull.
  if (GameObject* target = hittedObject.Get()) {
    if (auto* car = target->GetComponent<VehicleControl>()) car->SetEnabled(false);
  }
}

void RopeThrowController::StartPulling() { Invoke("StopPulling", kPullStopDelay); }

void RopeThrowController::StopPulling() {
  HideRope();
  if (anim) anim->SetTrigger("IsGrounding");
  EnableDisableScrips(true);
  if (GameObject* target = hittedObject.Get()) {
    const Vector3 hero = transform()->position();
    if (target->layer() == kLayerHumans) {
      if (auto* status = target->GetComponent<StatusInGame>()) status->hp = 0;
      for (Rigidbody* part : target->GetComponentsInChildren<Rigidbody>(true)) {
        const Vector3 away = part->position() - hero;
        if (glm::length(away) < 1e-4f) continue;
        part->AddForce(-glm::normalize(away) * kHumanPullSpeed, ForceMode::VelocityChange);
      }
    } else {
      const std::vector<WheelCollider*> wheels = target->GetComponentsInChildren<WheelCollider>(true);
      wColliders.clear();
      for (WheelCollider* wheel : wheels) {
        wColliders.emplace_back(wheel->gameObject());
        wheel->gameObject()->SetActive(false);
      }
      if (auto* body = target->GetComponent<Rigidbody>()) {
        const GameController* game = GameController::Instance.Get();
        const Camera* main = Camera::main();
        const Vector3 toward = game && game->camera ? game->camera->transform()->position()
                               : main != nullptr    ? main->transform()->position()
                                                    : hero;
        const Vector3 line = toward - body->position();
        if (glm::length(line) > 1e-4f)
          body->AddForce(glm::normalize(line) * kVehiclePullSpeed, ForceMode::VelocityChange);
      }
      if (auto* car = target->GetComponent<VehicleControl>()) car->SetEnabled(true);
      if (!wheels.empty()) Invoke("ActiveWheelCollider", kWheelsOffTime);
    }
  }
  isPullObject = false;
  isRopeThrow = false;
  startPulling = false;
  Invoke("AtOnce", kPullCooldown);
  CancelInvoke("StopPulling");
}

void RopeThrowController::AtOnce() { atOnce = true; }

void RopeThrowController::ActiveWheelCollider() {
  for (const Ref<GameObject>& wheel : wColliders) {
    if (wheel) wheel->SetActive(true);
  }
  wColliders.clear();
  hittedObject = Ref<GameObject>();
}

void RopeThrowController::GetRotation() { isGetRotation = true; }

void RopeThrowController::ClimbOverTop() {
  transform()->SetPosition(transform()->position() +
                           transform()->forward() * Time::deltaTime() * kOverTopSpeed);
  EnableDisableScrips(true);
  if (anim) anim->SetTrigger("RoofClimb");
  isOnWall = false;
}

void RopeThrowController::WallStep() {
  const float dt = Time::deltaTime();
  LevelHero();
  EnableDisableScrips(false);

  RaycastHit hit;
  if (wallDistaneChecker) {
    const Transform* probe = wallDistaneChecker.Get();
    if (Physics::Raycast(probe->position(), probe->forward(), hit, kWallProbeLength, layer)) {
      hitPointDistance = hit.distance;
      if (hitPointDistance > kWallGap && !isGetRotation) {
        // Along the wall's normal, by the share of the gap: any wall, whichever way it faces.
        const Vector3 here = transform()->position();
        const Vector3 gap = hit.normal * glm::dot(hit.point - probe->position(), hit.normal);
        transform()->SetPosition(here + gap * std::min(1.0f, dt * kApproachRate));
      }
    } else if (y > kStick) {
      ClimbOverTop();
    }
  }
  if (leftRaycaster) {
    if (Physics::Raycast(leftRaycaster->position(), leftRaycaster->forward(), hit, kWallProbeLength, layer)) {
      leftDistance = hit.distance;
    } else {
      ClimbOverTop();
    }
  }
  if (rightRaycaster) {
    if (Physics::Raycast(rightRaycaster->position(), rightRaycaster->forward(), hit, kWallProbeLength,
                         layer)) {
      rightDistance = hit.distance;
    } else {
      ClimbOverTop();
    }
  }

  if (!isRayDrawen) {
    if (leftDistance != rightDistance) {
      isLeft = leftDistance > rightDistance;
      isRight = leftDistance < rightDistance;
    }
    isRayDrawen = true;
  }

  // The nearer side turns toward the wall: about his own up axis, so the rotation stays a rotation.
  float h = 0;
  if (rightDistance < leftDistance - kAlignSlack && isLeft) {
    h = kAlignStep;
  } else if (leftDistance < rightDistance - kAlignSlack && isRight) {
    h = -kAlignStep;
  }
  if (h != 0) transform()->Rotate(Quat::AngleAxis(h * kAlignRate * dt, Vector3(0, 1, 0)));

  if (anim) {
    anim->SetFloat("WallForward", y);
    anim->SetFloat("WallTurn", x);
  }

  Vector3 local = transform()->localPosition();
  if (y > kStick) {
    local.y += kClimbUpReach * std::min(1.0f, dt * kClimbUpRate);
  } else if (y < -kStick) {
    local.y -= kClimbDownReach * std::min(1.0f, dt * kClimbDownRate);
  }
  transform()->SetLocalPosition(local);
  if (x > kStick) {
    transform()->SetPosition(transform()->position() + transform()->right() * kSidewaysSpeed * dt);
  } else if (x < -kStick) {
    transform()->SetPosition(transform()->position() - transform()->right() * kSidewaysSpeed * dt);
  }

  if (y > kStick || x > kStick || y < -kStick || x < -kStick) {
    isGetRotation = false;
    isRayDrawen = false;
  }
  if (y == 0 || x == 0) {
    isGetRotation = true;
    isRayDrawen = true;
  }
}

void RopeThrowController::MoveUp() {
  if (!isOnWall) return;
  if (anim) anim->SetTrigger("MoveUp");
  StartCoroutine(MoveUpAfterDelay(Ref<Transform>(transform())));
}

void RopeThrowController::PutOffIsOnWall() { isOnWall = false; }

void RopeThrowController::StartFly() {
  isStartFly = true;
  if (Rigidbody* body = Body()) {
    body->SetKinematic(true);
    body->SetKinematic(false);
  }
  if (anim) anim->SetTrigger("Fly");
  isOnWall = false;
  SetTrails(true);
  EnableDisableScrips(false);
  G::FlyingPos = true;
  const Camera* view = cam ? cam.Get() : Camera::main();
  if (view != nullptr) {
    const float yaw = Quat::EulerAngles(view->transform()->rotation()).y;
    const Quaternion heading = Quat::Euler(0, yaw + kFlyYawOffset, 0);
    transform()->SetRotation(
        Quat::Slerp(transform()->rotation(), heading, std::min(1.0f, Time::deltaTime() * kFlyTurnInRate)));
  }
}

void RopeThrowController::GetHit() {
  if (hitParticle) {
    hitParticle->SetActive(true);
    if (auto* sparks = hitParticle->GetComponent<ParticleSystem>()) sparks->Emit(kHitSparks);
  }
  if (anim) anim->SetTrigger("GetHit");
  CancelInvoke("JumpToGround");
  Invoke("JumpToGround", kGetHitLandDelay);
}

void RopeThrowController::FlyStep() {
  const float dt = Time::deltaTime();
  RaycastHit hit;
  if (wallDistaneChecker) {
    const Transform* probe = wallDistaneChecker.Get();
    if (Physics::Raycast(probe->position(), probe->forward(), hit, kFlyProbeLength, layer)) {
      hitPointDistance = hit.distance;
      if (hitPointDistance <= kFlyWallHit) {
        if (!getHitOnWall) GetHit();
        getHitOnWall = true;
      } else {
        getHitOnWall = false;
      }
    }
    if (Physics::Raycast(probe->position(), -probe->up(), hit, kFlyProbeLength, layer)) {
      groundDistance = hit.distance;
      if (groundDistance <= kFlyGroundLand && y < kFlyLandStick) {
        JumpToGround();
        return;
      }
    }
  }
  if (anim) {
    anim->SetFloat("FlyTurn", x);
    anim->SetFloat("FlyForward", y);
  }
  if (getHitOnWall || isTopLimitExceed || isSideLimitExceed) return;

  Transform* hero = transform();
  Vector3 move(0);
  if (y > kFlyClimbStick) {
    move += hero->forward() * (dt * speed * 3) + hero->up() * (dt * speed / 2);
  } else if (y < kFlyDiveStick) {
    move += hero->forward() * (dt * speed / 3) - hero->up() * (dt * speed);
  }
  float turn = 0;
  if (x > kFlyTurnStick) {
    turn = 1;
  } else if (x < -kFlyTurnStick) {
    turn = -1;
  }
  if (turn != 0) {
    hero->Rotate(Quat::AngleAxis(turn * dt * speed * kFlyTurnRate, Vector3(0, 1, 0)));
    move += hero->forward() * (dt * speed);
  }
  hero->SetPosition(hero->position() + move);
}

void RopeThrowController::JumpToGround() {
  EnableDisableScrips(true);
  isOnWall = false;
  isRopeThrow = false;
  isFly = false;
  if (isStartFly) {
    isStartFly = false;
    getHitOnWall = false;
    isSideLimitExceed = false;
    isTopLimitExceed = false;
  }
  G::FlyingPos = false;
  if (anim) {
    anim->SetTrigger("IsGrounding");
    anim->SetBool("Flying", false);
  }
  SetTrails(false);
  LevelHero();
  HideRope();
}

void RopeThrowController::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(kTagFlyingStopper)) isTopLimitExceed = true;
  if (other.CompareTag(kTagFlyingStopperRoof)) isSideLimitExceed = true;
}

}  // namespace tc
