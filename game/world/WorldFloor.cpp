/*
 * Sweeps the physics bodies at intervals for those below floorY and sorts them into two cases.
 * HeroOf climbs from a body to the hero or his car, which PutBack moves to safePlace; other bodies
 * lead to a Destroy of their object or their clean-up's root.
 */
#include "game/world/WorldFloor.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameTags.h"
#include "game/npc/DestroyFarObject.h"

namespace tc {

void WorldFloor::FixedUpdate() {
  sinceLook_ += Time::deltaTime();
  if (sinceLook_ < kCheckInterval) return;
  sinceLook_ = 0;
  Sweep();
}

void WorldFloor::Sweep() {
  std::vector<GameObject*> removed;
  for (Rigidbody* body : PhysicsWorld::Get().Bodies()) {
    if (body->transform()->position().y >= floorY) continue;
    if (GameObject* hero = HeroOf(body)) {
      PutBack(hero);
      continue;
    }
    // A body's own object is what falls; its clean-up knows when a larger root goes with it.
    const auto* cleanUp = body->GetComponentInParent<DestroyFarObject>();
    GameObject* gone = cleanUp ? cleanUp->Root() : body->gameObject();
    // Several bodies can share one root, and each would otherwise ask for its removal again in the
    // same sweep.
    if (std::find(removed.begin(), removed.end(), gone) != removed.end()) continue;
    removed.push_back(gone);
    Destroy(gone);
  }
}

GameObject* WorldFloor::HeroOf(Rigidbody* body) {
  // The outermost one: the hero seated in his car goes back with the car.
  GameObject* hero = nullptr;
  // Starting at the body's own object and climbing lets a body on a child part count as the
  // hero's.
  for (Transform* t = body->transform(); t; t = t->parent()) {
    if (t->gameObject()->CompareTag(kTagPlayer) || t->gameObject()->CompareTag(kTagPlayerVehicle))
      hero = t->gameObject();
  }
  return hero;
}

void WorldFloor::PutBack(GameObject* hero) {
  // Without a safe place he stays below the floor and later looks find him again, hence the single
  // warning.
  if (!safePlace) {
    if (!warned_)
      Log::Warning("world floor: ", hero->name(), " fell out of the world and there is no safe place");
    warned_ = true;
    return;
  }
  hero->transform()->SetPositionAndRotation(safePlace->position(), safePlace->rotation());
  // Moving the transform does not stop a body, so the speed gathered in the fall is cleared on the
  // child bodies too.
  for (Rigidbody* body : hero->GetComponentsInChildren<Rigidbody>()) {
    body->SetVelocity(Vector3(0));
    body->SetAngularVelocity(Vector3(0));
  }
}

}  // namespace tc
