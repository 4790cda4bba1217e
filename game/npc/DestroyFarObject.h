#pragma once
// The clean-up every spawned or placed character and car carries: once the player's placement (the player
// camera's, AIContoller::player) is more than clearDistance away, its root leaves the scene; and whenever
// that root goes, for whatever reason (distance, a death that removes the body, a fall out of the world,
// the level ending), the live counts the spawner raised for it come down again.
//
// Only the spawner's own counts come down. A placed character or car may carry the human, vehicle or
// PoliceChase flags (they say what kind of object it is), but nobody counted it on the way in, so taking
// it off on the way out would let the spawner overfill the streets. The spawner marks what it counted
// with Counted(); a chase car is counted as a chase car only, so it lowers only that count. No count
// ever drops below 0.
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
  bool human = false;         // a pedestrian: counted in AIContoller::currentHumans when spawned
  bool vehicle = false;       // a traffic car: counted in AIContoller::currentVehicles when spawned
  bool PoliceChase = false;   // a chase car: counted in AIContoller::currentCahseVehicles when spawned
  bool isAuto = false;        // no distance clean-up at all
  Ref<GameObject> mapIcon;    // the object's minimap item, hidden with it (optional)

  // The object that leaves the scene with this one.
  GameObject* Root() const;
  // The spawner raised these counts for this very object; they come down when it goes.
  void Counted(bool inHumans, bool inVehicles, bool inChaseVehicles);
  bool countedInHumans() const { return countedHumans_; }

  void Update() override;
  void OnDestroy() override;

 private:
  bool countedHumans_ = false;
  bool countedVehicles_ = false;
  bool countedChase_ = false;
};

}  // namespace tc
