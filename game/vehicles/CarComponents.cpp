/*
 * Does two jobs every frame: it eases the distance the driving camera follows at, and it watches
 * for a driver who has lost the wheel. Start stores the designed distance before Update changes
 * it, and that copy is the only way back. Whoever takes the vehicle clears driving; the next
 * Update throws the man out once, because ThrowDriverOut empties driver.
 */
#include "game/vehicles/CarComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Ragdoll.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GlobalConstant.h"
#include "game/economy/AchievementNames.h"
#include "game/economy/AchievementUpdater.h"

namespace tc {

void CarComponents::Start() { temDistnce = cameraViewSetting.distance; }

void CarComponents::Update() {
  float& distance = cameraViewSetting.distance;
  if (GlobalConstant::isPowerShifting) {
    // The goal is measured from the current distance, so the camera draws back at a steady 0.3 x 3
    // = 0.9 m/s while the boost lasts.
    distance = Mathf::Lerp(distance, distance + kBoostBackOff, kBoostEase * Time::deltaTime());
  } else if (distance != temDistnce) {
    // MoveTowards lands exactly on the target, which lets the plain != test above end the return.
    distance = Mathf::MoveTowards(distance, temDistnce, kDistanceReturn * Time::deltaTime());
  }
  if (driver && !driving) ThrowDriverOut();
}

void CarComponents::ThrowDriverOut() {
  GameObject* man = driver.Get();
  Transform* body = man->transform();
  if (handleTrigger) {
    body->SetPositionAndRotation(handleTrigger->transform()->position(),
                                 handleTrigger->transform()->rotation());
  }
  body->SetParent(nullptr, true);
  // Outward from the car, a little up: he is pulled out, not launched.
  Vector3 away = body->position() - transform()->position();
  away.y = 0;
  // Directly above the car's origin there is no outward direction, and normalising a zero vector
  // gives no usable one, so the car's right side stands in.
  const Vector3 push =
      (glm::length(away) > 1e-3f ? glm::normalize(away) : transform()->right()) * kDriverThrowSpeed +
      Vector3(0, 1, 0);
  if (auto* ragdoll = man->GetComponent<Ragdoll>()) {
    if (auto* animator = man->GetComponent<Animator>()) animator->SetEnabled(false);
    ragdoll->SetRagdoll(true);
    // The bones moved with the teleport to the door this frame; that is no motion of his own.
    for (int i = 0; i < ragdoll->bodyCount(); ++i) {
      if (Rigidbody* part = ragdoll->body(i)) part->SetVelocity(push);
    }
  }
  for (Rigidbody* part : man->GetComponentsInChildren<Rigidbody>(true)) {
    part->SetKinematic(false);
    part->SetVelocity(push);
  }
  for (Collider* part : man->GetComponentsInChildren<Collider>(true)) part->SetEnabled(true);
  if (!deathSoundClips.empty()) {
    if (auto* voice = man->GetComponent<AudioSource>()) {
      voice->PlayOneShot(
          deathSoundClips[static_cast<size_t>(Random::Range(0, static_cast<int>(deathSoundClips.size())))]);
    }
  }
  if (taxi || van) AchievementUpdater::Instance().Add(kAchievementStealVehicle, 1);
  Destroy(man, kDriverRemoval);
  // The man still exists for the removal delay; emptying the reference now keeps Update from
  // throwing him again next frame.
  driver = Ref<GameObject>();
}

}  // namespace tc
