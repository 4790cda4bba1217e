#include "content/prefabs/PassengerPrefab.h"

#include "content/characters/AnimatorControllers.h"
#include "content/prefabs/PedestrianPrefab.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/AIPassenger.h"
#include "kits/motor/ThirdPersonCharacter.h"

namespace tc {

AIPassenger* PassengerPrefab::Build(const Vector3& position, float yaw, int look, Transform* parent) {
  GameObject* person = PedestrianPrefab::Build(CharacterAction::Other, look, position, yaw, parent);
  person->SetName("Passenger");
  // His steps are the sequence's: no wandering decisions, no motor turning him toward the agent's way.
  // Switched off at once, so that neither starts before the removal at the end of the frame.
  for (Behaviour* own : {static_cast<Behaviour*>(person->GetComponent<AICharacterControl>()),
                         static_cast<Behaviour*>(person->GetComponent<ThirdPersonCharacter>())}) {
    if (own == nullptr) continue;
    own->SetEnabled(false);
    Destroy(own);
  }
  if (auto* animator = person->GetComponent<Animator>()) {
    animator->SetController(AnimatorControllers::Load("passenger"));
    animator->applyRootMotion = false;
  }
  if (auto* agent = person->GetComponent<NavMeshAgent>()) {
    agent->SetSpeed(kWalkSpeed);
    agent->SetStoppingDistance(0);
    agent->SetUpdatePosition(true);
    agent->SetUpdateRotation(true);
    agent->SetEnabled(false);  // on when the guide sends him
  }
  auto* passenger = person->AddComponent<AIPassenger>();
  passenger->SetEnabled(false);
  return passenger;
}

}  // namespace tc
