#pragma once
// The clean-up every spawned or placed character and car carries: once the player's placement is more
// than clearDistance away, its root leaves the scene; and whenever that root goes, for whatever reason
// (distance, a death that removes the body, a fall out of the world, the level ending), the traffic
// manager's live count it was counted in goes down by one.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;

class DestroyFarObject : public Behaviour {
  TC_COMPONENT(DestroyFarObject)

 public:
  float clearDistance = 150;  // m from the player's placement
  Ref<GameObject> myRoot;     // what is removed; its own object when not set
  bool isStaticMan = false;   // never removed for its distance
  bool human = false;         // counted in AIContoller::currentHumans
  bool vehicle = false;       // counted in AIContoller::currentVehicles
  bool PoliceChase = false;   // counted in AIContoller::currentCahseVehicles
  bool isAuto = false;        // no distance clean-up at all

  // The object that leaves the scene with this one.
  GameObject* Root() const;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace tc
