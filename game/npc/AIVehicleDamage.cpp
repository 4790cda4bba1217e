// AIVehicle: damage and its effects, and the contacts that hurt or stop a car.
//
// A car smokes once its health drops into the smoke band, burns below kFireBelow and explodes kBurnTime
// later (or at once when a blow takes it to 0). Only the car the hero drives ends the game: his body is
// hidden, the driving camera gives way to the car's LastCamera and the game is over 2 s later. Any other
// car, whoever drives it or whether anybody does, leaves its burnt model in the street and goes, and the
// game goes on.
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameModes.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/missions/GameController.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/VehicleDamage.h"
#include "game/player/FightController.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/VehicleCamera.h"

namespace tc {
namespace {

using G = GlobalConstant;
using D = VehicleDamage;

// The delayed steps run by name; a car registers them the first time it needs one.
void Schedule(AIVehicle& car, const char* name, void (AIVehicle::*method)(), float delay) {
  if (car.FindMethod(name) < 0) car.RegisterMethod(name, method);
  car.Invoke(name, delay);
}

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The hero's own object: the one the traffic logic was given, else the scene's player, else the tagged one.
GameObject* Hero(const Ref<Transform>& given) {
  if (given) return given->gameObject();
  if (const GameController* game = GameController::Instance.Get(); game && game->MainPlayer) {
    return game->MainPlayer->gameObject();
  }
  return GameObject::FindWithTag(kTagPlayer);
}

// The other party of a crash is a vehicle or a building when its collider, its body or the root it hangs
// from says so: a car's colliders sit on children of the object that carries its tag.
bool IsCrashTarget(const Collision& collision) {
  const GameObject* other = collision.gameObject;
  if (other == nullptr) return false;
  const GameObject* body = collision.rigidbody != nullptr ? collision.rigidbody->gameObject() : nullptr;
  const GameObject* root = other->transform()->root()->gameObject();
  for (const GameObject* o : {other, body, root}) {
    if (o == nullptr) continue;
    if (o->CompareTag(kTagBuilding) || o->CompareTag(kTagVehicle)) return true;
  }
  return other->GetComponentInParent<AIVehicle>() != nullptr;
}

}  // namespace

void AIVehicle::DamageStep() {
  StatusInGame* health = status.Get();
  if (health == nullptr) return;
  const float hp = health->hp;
  if (hp <= 0) Show(fire, false);
  if (!isBike && !isExplosion) {
    if (hp > D::kFireBelow && hp <= D::kSmokeFrom && !isSmoke) {
      isSmoke = true;
      Show(Smoke, true);
    }
    // Scheduled once: while the fuse burns nothing is added, and at 0 the explosion takes over.
    if (hp > 0 && hp < D::kFireBelow && !IsInvoking("FireTimeOut")) {
      Show(fire, true);
      Schedule(*this, "FireTimeOut", &AIVehicle::FireTimeOut, D::kBurnTime);
    }
  }
  // A bike has no wreck to leave: at 0 it stays where it fell, as its drive train's rule has it.
  if (hp > 0 || G::isGameOver || isExplosion || isBike) return;
  isExplosion = true;
  CancelInvoke("FireTimeOut");
  Show(fire, false);
  Show(Smoke, false);
  Transform* self = transform();
  if (explosion) {
    GameObject* blast = Instantiate(explosion.Get(), self->position(), self->rotation());
    blast->SetActive(true);
  }
  if (explosionCarObj) {
    explosionCarObj->transform()->SetParent(nullptr, true);
    explosionCarObj->SetActive(true);
  }
  GameObject* hero = Hero(playerObj);
  if (vehicleStatus == VehicleStatus::Player) {
    Show(carBody, false);
    // In the chase the hero's object is the car itself, and the chase keeps it.
    if (hero != nullptr && hero != gameObject() && G::Mode != kModeChase) hero->SetActive(false);
    if (const AIContoller* traffic = AIContoller::manager.Get(); traffic && traffic->vehicleCamera) {
      traffic->vehicleCamera->SetEnabled(false);
    }
    Show(LastCamera, true);
    Schedule(*this, "GameOverCall", &AIVehicle::GameOverCall, D::kGameOverDelay);
    return;
  }
  // Whoever sits in a car that goes (the hero climbing in) stays in the world.
  if (hero != nullptr && hero != gameObject() && hero->transform()->IsChildOf(self)) {
    hero->transform()->SetParent(nullptr, true);
  }
  Destroy(gameObject());
}

void AIVehicle::OnTriggerEnter(Collider& other) {
  GameObject* volume = other.gameObject();
  if (other.CompareTag(kTagCoin)) {
    Destroy(volume);
    return;
  }
  if (other.CompareTag(kTagWin)) {
    if (IsInvoking("StuntComplete")) return;  // the car's other colliders crossing the same line
    if (GameUI* hud = GameUI::Instance.Get()) Show(hud->panels.mainPannel, false);
    Schedule(*this, "StuntComplete", &AIVehicle::StuntComplete, D::kStuntFinishDelay);
    return;
  }
  StatusInGame* health = status.Get();
  // The hero does not hurt the car he sits in, and a wreck takes no more blows.
  if (health == nullptr || vehicleStatus == VehicleStatus::Player || isExplosion) return;
  const bool kick = other.CompareTag(kTagKick);
  if (!kick && !(other.CompareTag(kTagFightingOrgan) && G::isAttack)) return;
  const FightController* fighter = other.GetComponentInParent<FightController>();
  if (fighter == nullptr || !fighter->isPress) return;
  // During a kick his fists and feet touch the car too: the kick's own volume is what counts.
  if (!kick && fighter->KickCollider && fighter->KickCollider->enabled()) return;
  const float now = Time::time();
  if (now - lastBlowTime < D::kBlowGap) return;
  lastBlowTime = now;
  health->hp -= kick ? D::kKickDamage : D::kPunchDamage;
  if (!kick) return;
  const GameController* game = GameController::Instance.Get();
  Rigidbody* body = GetComponent<Rigidbody>();
  if (game == nullptr || !game->camera || body == nullptr) return;
  const Vector3 away = transform()->position() - game->camera->transform()->position();
  if (glm::length(away) > 1e-4f)
    body->AddForce(glm::normalize(away) * D::kKickPush, ForceMode::VelocityChange);
}

void AIVehicle::OnTriggerStay(Collider& other) {
  if (other.CompareTag(kTagPlayer)) AIBrake = false;
}

void AIVehicle::OnCollisionEnter(const Collision& collision) {
  if (vehicleStatus != VehicleStatus::Player || isBike || !status || !IsCrashTarget(collision)) return;
  const float now = Time::time();
  if (now - lastCrashTime < D::kCrashGap) return;
  lastCrashTime = now;
  status->hp -= D::kCrashDamage;
}

void AIVehicle::StuntComplete() {
  if (GameUI* hud = GameUI::Instance.Get()) hud->GameEndStuntMode();
  Time::SetTimeScale(0);
}

void AIVehicle::FireTimeOut() {
  if (status) status->hp = 0;
}

void AIVehicle::GameOverCall() { G::isGameOver = true; }

}  // namespace tc
