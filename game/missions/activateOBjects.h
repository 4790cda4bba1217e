#pragma once
// The shooting mode's man with watermelons on his head, who must not be hit. Two seconds into the level
// the effects come up, a second later the watermelons, half a second after that. He claps when the level
// is won. Once the camera's aim has hit him (isAlive false) the watermelons still in place drop off and
// fall, and 4 s later the failure object shows and the level is lost.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class Animator;
class GameObject;

class activateOBjects : public Behaviour {
  TC_COMPONENT(activateOBjects)

 public:
  static constexpr float kStartDelay = 2;     // s after creation before the show begins
  static constexpr float kEffectDelay = 1;    // s then to the effects
  static constexpr float kMelonDelay = 0.5f;  // s then to the watermelons
  static constexpr float kFailDelay = 4;      // s from the hit to the failure object

  std::vector<Ref<GameObject>> WatermelonObjects;  // on his head (designer)
  std::vector<Ref<GameObject>> effect;             // shown before the watermelons (designer)
  Ref<Animator> man;                               // his animation: bools "clap" and "die"
  Ref<GameObject> Missionfail;                     // the failure object (designer)
  bool isclapping = false;
  bool isAlive = true;  // cleared by the camera's aim when a shot hits him

  activateOBjects();
  void Start() override;
  void Update() override;

 private:
  void ShowUp();
  void ShowMissionFail();
  Routine Show();

  bool failScheduled_ = false;
};

}  // namespace tc
