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
// The car rounds: every InstantiateTime seconds the spawner looks for the traffic way points within
// kVehicleSearchRadius of its centre that the main camera cannot see, and sets a traffic car down on each
// one that has no vehicle within vehicleInstantiateRaduis (parked cars count too) while currentVehicles is
// below maxVehicles; in a chase, every kChaseRound seconds, chase cars the same way within
// vehicleChaseInstantiateRaduis, each with no vehicle within kChaseClearance, under maxChaseVehicles.
// A car stands 0.5 m over the road found by a ray straight down from the way point; where that ray finds
// nothing, nothing is spawned from that way point this round. The counts work as the people's do.
//
// The spawned people go under the spawner's parent, so switching that root off takes them with it; the
// cars stand at the top of the scene, each its own root, which is what the crash and tag rules look at.
#include <cstdint>
#include <functional>
#include <vector>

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
  static constexpr float kNavSearchDistance = 100;    // m from the random point to the mesh
  static constexpr float kVehicleSearchRadius = 100;  // m around the centre searched for traffic way points
  static constexpr float kChaseClearance = 15;        // m a chase car's spot must be free of vehicles
  static constexpr float kChaseRound = 0.1f;          // s between chase rounds
  static constexpr float kSpawnLift = 0.5f;           // m over the road a car is set down
  static constexpr float kGroundRay = 50;             // m the ray down from a way point looks for the road

  float InstantiateTime = 2;    // s between spawn rounds
  float humanTimer = 0;         // s to the next pedestrian round
  float vehicleTimer = 0;       // s to the next traffic round
  float vehicleChaseTimer = 0;  // s to the next chase round
  bool createVehicles = true;
  bool createChaseVehicles = false;  // set by the chase mode
  bool createHumans = true;
  uint32_t nodeMask = ~0u;                   // layers searched for way points
  float vehicleInstantiateRaduis = 70;       // m a traffic car's spot must be free of vehicles
  float vehicleChaseInstantiateRaduis = 70;  // m around the centre searched for chase way points
  Ref<GameObject> AiVehicleCreated;          // the last car spawned
  Ref<AIContoller> AICScript;                // AIContoller::manager, taken on creation
  float humanInstantiateRaduis = 200;        // m around the centre
  int humanAreaMask = kNavAllAreas;          // navmesh areas a person may be spawned on
  Ref<Transform> center;  // what the spawner moves with (the hero); its own placement if unset

  // Builds a person of the variant (any number) standing at a point (m), facing yaw (degrees), under parent.
  using HumanBuilder =
      std::function<GameObject*(int variant, const Vector3& at, float yaw, Transform* parent)>;
  HumanBuilder buildHuman;  // when set, used instead of copying the manager's humansTemplates

  // Builds a car of the variant (any number) at a point (m) with a rotation, under parent, its status set
  // (AI for traffic, ChasePlayer for chase cars) and switched off: the spawner sets it on its lane first.
  using VehicleBuilder = std::function<GameObject*(int variant, const Vector3& at, const Quaternion& rotation,
                                                   Transform* parent)>;
  VehicleBuilder buildVehicle;       // when set, used instead of copying vehiclesTemplates
  VehicleBuilder buildChaseVehicle;  // when set, used instead of copying vehiclesChaseTemplates

  // Spawns a person near the centre when there is room under the cap and a mesh point: a copy of the
  // template, or a built one when there is a builder (the template may then be null). The person, or null.
  GameObject* CeateAIHuman(const GameObject* humanTemplate);
  // A traffic car on the way point node when its spot is free, there is room under the cap and a road
  // under it; the car, or null.
  GameObject* InstantiateVehicle(GameObject* node);
  // The same for a chase car.
  GameObject* InstantiateChaseVehicle(GameObject* node);
  // Where a car is set down for the way point at node (m): kSpawnLift over the road straight below it.
  // False when there is no road below.
  static bool SpotUnder(const Vector3& node, Vector3& spot);

  void Awake() override;
  void Update() override;

 private:
  void HumanRound(AIContoller& manager);
  // The way points within radius of the centre that the main camera cannot see.
  std::vector<GameObject*> UnseenNodes(float radius) const;
  bool VehicleWithin(const Vector3& at, float radius) const;
  GameObject* SpawnCar(GameObject* node, bool chase);

  std::vector<Vector3> roundSpawns_;  // m, the cars set down this round (their colliders join next step)
};

}  // namespace tc
