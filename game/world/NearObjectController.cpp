/*
 * Makes people near a centre point run when one of two global alarm flags is set. While the object
 * is on, a looping routine rebuilds the list of people in range at each check, then passes it to
 * the handler of each raised flag, which scares them and lowers the flag.
 */
#include "game/world/NearObjectController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AICharacterControl.h"

namespace tc {

void NearObjectController::Awake() { GlobalConstant::runOnFire = false; }

// Routines end when the object is switched off, so the looking starts again each time it comes back on.
void NearObjectController::OnEnable() { StartCoroutine(CheckLoop()); }

Routine NearObjectController::CheckLoop() {
  for (;;) {
    Check();
    co_await WaitForSeconds{kCheckInterval};
  }
}

void NearObjectController::Check() {
  const Transform* center = areaCenterPoint ? areaCenterPoint.Get() : transform();
  nearObjects.clear();
  for (Collider* c : Physics::OverlapSphere(center->position(), radius)) {
    auto* person = c->GetComponent<AICharacterControl>();
    if (!person) continue;
    const bool listed = std::any_of(nearObjects.begin(), nearObjects.end(),
                                    [person](const Ref<AICharacterControl>& p) { return p.Get() == person; });
    if (!listed) nearObjects.emplace_back(person);
  }
  // With nobody in range both flags stay raised, so the alarm waits for the first check that finds
  // someone.
  if (nearObjects.empty()) return;
  if (GlobalConstant::runOnFire) IsFire();
  if (GlobalConstant::policeManActive) PoliceManFire();
}

void NearObjectController::Scare() {
  // Disabled people stay listed without running, while the rest are dropped once told, so a second
  // alarm in the same check does not scare them twice.
  std::erase_if(nearObjects, [](const Ref<AICharacterControl>& person) {
    if (!person) return true;
    if (!person->enabled()) return false;
    person->RunOnFire();
    return true;
  });
}

void NearObjectController::IsFire() {
  Scare();
  GlobalConstant::runOnFire = false;
}

void NearObjectController::PoliceManFire() {
  Scare();
  GlobalConstant::policeManActive = false;
}

}  // namespace tc
