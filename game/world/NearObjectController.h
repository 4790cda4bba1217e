#pragma once
// Makes the people near the hero flee when he fires or runs someone over: every 0.2 s it lists the people
// within radius of areaCenterPoint, and while GlobalConstant::runOnFire (a shot) or policeManActive (a
// hit-and-run) is set, every listed person whose decisions are on reacts (AICharacterControl::RunOnFire)
// and comes off the list; the flag is then cleared. A shot with nobody in reach stays pending until
// someone comes within reach; a person whose decisions are off stays listed and does not react.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class AICharacterControl;
class Transform;

class NearObjectController : public Behaviour {
  TC_COMPONENT(NearObjectController)

 public:
  static constexpr float kCheckInterval = 0.2f;  // s between looks

  float radius = 30;                                 // m, reach of the check
  Ref<Transform> areaCenterPoint;                    // its own placement when not set
  std::vector<Ref<AICharacterControl>> nearObjects;  // the people in reach at the last look

  // One look: who is in reach, then the pending reactions.
  void Check();
  void IsFire();
  void PoliceManFire();

  void Awake() override;
  void OnEnable() override;

 private:
  Routine CheckLoop();
  void Scare();
};

}  // namespace tc
