#pragma once
// The spawner that keeps pedestrians around the hero: a round every InstantiateTime seconds, each trying
// one random template of the traffic manager's humansTemplates at a random point within
// humanInstantiateRaduis of the spawner's centre, taken down to the nearest navmesh point within 100 m.
// A person is spawned only while the manager's currentHumans is below maxHumans; the count goes up for
// that very person, and its DestroyFarObject brings it down again when the person is gone.
//
// A scene whose people cannot be copied (their ragdoll's bodies live outside their own tree) hands the
// spawner a builder instead: each round then builds a fresh person of a random variant.
//
// The spawned people go under the spawner's parent, so switching that root off takes them with it.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/nav/NavArea.h"

namespace tc {

class AIContoller;
class GameObject;
class Transform;

class CreateAI : public Behaviour {
  TC_COMPONENT(CreateAI)

 public:
  static constexpr float kNavSearchDistance = 100;  // m from the random point to the mesh

  float InstantiateTime = 2;  // s between spawn rounds
  float humanTimer = 0;       // s to the next pedestrian round
  bool createHumans = true;
  Ref<AIContoller> AICScript;          // AIContoller::manager, taken on creation
  float humanInstantiateRaduis = 200;  // m around the centre
  int humanAreaMask = kNavAllAreas;    // navmesh areas a person may be spawned on
  Ref<Transform> center;               // what the spawner moves with (the hero); its own placement if unset

  // Builds a person of the variant (any number) standing at a point (m), facing yaw (degrees), under parent.
  using HumanBuilder =
      std::function<GameObject*(int variant, const Vector3& at, float yaw, Transform* parent)>;
  HumanBuilder buildHuman;  // when set, used instead of copying the manager's humansTemplates

  // Spawns a person near the centre when there is room under the cap and a mesh point: a copy of the
  // template, or a built one when there is a builder (the template may then be null). The person, or null.
  GameObject* CeateAIHuman(const GameObject* humanTemplate);

  void Awake() override;
  void Update() override;
};

}  // namespace tc
