/*
 * Brings people and cars into the scene around a centre, on timers that Update runs down. A person
 * gets a random navmesh point, a car a way point outside the camera's view. Each spawn is held to
 * the manager's cap, raises a live count there, and marks the new object's DestroyFarObject so
 * that its removal lowers the same count. A builder that returns null has the count taken back at
 * once. Traffic and chase rounds share SpawnCar and the list roundSpawns_, which is emptied before
 * each car round.
 */
#include "game/npc/CreateAI.h"

#include <array>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/GeometryUtility.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/DestroyFarObject.h"
#include "game/npc/Node.h"

namespace tc {

void CreateAI::Awake() { AICScript = AIContoller::manager; }

namespace {

constexpr int kVariants = 1 << 16;
// What a car may be set down on: anything but people and vehicles.
constexpr uint32_t kGroundMask =
    ~(LayerMask::Of(kLayerHumans) | LayerMask::Of(kLayerVehicles) | LayerMask::Of(kLayerPlayer));

}  // namespace

void CreateAI::Update() {
  if (!AICScript) AICScript = AIContoller::manager;  // the manager may wake after the spawner
  AIContoller* manager = AICScript.Get();
  if (!manager) return;
  HumanRound(*manager);
  const float dt = Time::deltaTime();
  if (createVehicles) {
    if (vehicleTimer <= 0) {
      // Spots from an earlier round must go, or they would still block way points after their cars
      // had driven off.
      roundSpawns_.clear();
      for (GameObject* node : UnseenNodes(kVehicleSearchRadius)) {
        InstantiateVehicle(node);
        // Set inside the loop: when no unseen way point is found, the timer stays at or below zero
        // and the search runs again next frame. When some are found, the wait restarts even if no
        // car could be set down.
        vehicleTimer = InstantiateTime;
      }
    } else {
      vehicleTimer -= dt;
    }
  }
  if (createChaseVehicles) {
    if (vehicleChaseTimer <= 0) {
      roundSpawns_.clear();
      for (GameObject* node : UnseenNodes(vehicleChaseInstantiateRaduis)) {
        InstantiateChaseVehicle(node);
        vehicleChaseTimer = kChaseRound;
      }
    } else {
      vehicleChaseTimer -= dt;
    }
  }
}

std::vector<GameObject*> CreateAI::UnseenNodes(float radius) const {
  const Transform* from = center ? center.Get() : transform();
  std::vector<GameObject*> nodes;
  const Camera* camera = Camera::main();
  std::array<Plane, 6> planes{};
  // Projection times view gives the planes in world space, where the collider bounds are. Without
  // a main camera no way point is filtered out.
  if (camera)
    planes = GeometryUtility::CalculateFrustumPlanes(camera->ProjectionMatrix(camera->aspect()) *
                                                     camera->ViewMatrix());
  for (Collider* c : Physics::OverlapSphere(from->position(), radius, nodeMask)) {
    GameObject* o = c->gameObject();
    if (!o->GetComponent<Node>()) continue;
    // Only the view volume is tested, not what blocks the view: a way point behind a wall but
    // inside the frustum counts as seen.
    if (camera && GeometryUtility::TestPlanesAABB(planes, c->bounds())) continue;
    nodes.push_back(o);
  }
  return nodes;
}

// Any collider of a vehicle tagged "Vehicle" (a car's colliders sit on its parts, the tag on its root),
// parked ones included; and the cars this round has already set down.
bool CreateAI::VehicleWithin(const Vector3& at, float radius) const {
  // At the default clearance of 70 m, two way points 40 m apart on a level road get one car
  // between them, because the first car's spot is listed before the second is tested.
  for (const Vector3& p : roundSpawns_) {
    if (glm::distance(p, at) < radius) return true;
  }
  for (Collider* c : Physics::OverlapSphere(at, radius)) {
    if (c->CompareTag(kTagVehicle) || c->transform()->root()->gameObject()->CompareTag(kTagVehicle))
      return true;
  }
  return false;
}

bool CreateAI::SpotUnder(const Vector3& node, Vector3& spot) {
  RaycastHit ground;
  // The ray starts at the way point, so the road must lie below it, within kGroundRay. The mask
  // skips people and vehicles, which keeps a car from being set down on another's roof. A hit at
  // height 2 gives a spot at height 2.5.
  if (!Physics::Raycast(node, Vector3(0, -1, 0), ground, kGroundRay, kGroundMask)) return false;
  spot = ground.point + Vector3(0, kSpawnLift, 0);
  return true;
}

GameObject* CreateAI::InstantiateVehicle(GameObject* node) { return SpawnCar(node, false); }

GameObject* CreateAI::InstantiateChaseVehicle(GameObject* node) { return SpawnCar(node, true); }

GameObject* CreateAI::SpawnCar(GameObject* node, bool chase) {
  AIContoller* manager = AICScript.Get();
  if (!manager || !node) return nullptr;
  const VehicleBuilder& build = chase ? buildChaseVehicle : buildVehicle;
  const auto& templates = chase ? manager->vehiclesChaseTemplates : manager->vehiclesTemplates;
  if (!build && templates.empty()) return nullptr;
  // A reference, so that raising and lowering it below changes the manager's own count and not a
  // copy.
  int& count = chase ? manager->currentCahseVehicles : manager->currentVehicles;
  const int cap = chase ? manager->maxChaseVehicles : manager->maxVehicles;
  const Vector3 at = node->transform()->position();
  if (count >= cap || VehicleWithin(at, chase ? kChaseClearance : vehicleInstantiateRaduis)) return nullptr;
  Vector3 spot;
  if (!SpotUnder(at, spot)) return nullptr;
  count += 1;
  GameObject* car = nullptr;
  if (build) {
    car = build(Random::Range(0, kVariants), spot, Quat::Identity(), nullptr);
  } else {
    const GameObject* t =
        templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))].Get();
    if (t) car = Instantiate(t, spot, Quat::Identity(), nullptr);
  }
  // A builder may return null and a template reference may be empty. The count raised above is
  // then given back; otherwise each failure would use up a place under the cap for good.
  if (!car) {
    count -= 1;
    return nullptr;
  }
  car->SetName(chase ? "AIChaseVehicle" : "AIVehicle");
  if (auto* ai = car->GetComponent<AIVehicle>()) {
    // For a copied template this is what makes it a chase car; a traffic copy keeps the status its
    // template has.
    if (chase) ai->vehicleStatus = VehicleStatus::ChasePlayer;
    ai->PlaceOnNode(node);
  }
  // The car's own clean-up, on its root: a part of it may carry one of its own (the wreck it leaves).
  auto* cleanUp = car->GetComponent<DestroyFarObject>();
  if (!cleanUp) cleanUp = car->AddComponent<DestroyFarObject>();
  if (chase) {
    // The kind flag and the Counted mark belong together: OnDestroy lowers a count only when both
    // are set, so leaving one out would keep the place taken after the car is gone.
    cleanUp->PoliceChase = true;
    cleanUp->Counted(false, false, true);
  } else {
    cleanUp->vehicle = true;
    cleanUp->Counted(false, true, false);
  }
  roundSpawns_.push_back(spot);
  AiVehicleCreated = car;
  // Switched on last, because a built car arrives switched off and should start only when it is on
  // its lane and its clean-up is marked.
  car->SetActive(true);
  return car;
}

void CreateAI::HumanRound(AIContoller& manager) {
  // This also protects the random pick below: without a builder, the template list has at least
  // one entry to index.
  if (!createHumans || (!buildHuman && manager.humansTemplates.empty())) return;
  if (humanTimer <= 0) {
    const auto& templates = manager.humansTemplates;
    CeateAIHuman(
        buildHuman
            ? nullptr
            : templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))].Get());
    // Restarts whether or not a person appeared, so a full street or a missed mesh point costs one
    // whole interval.
    humanTimer = InstantiateTime;
  } else {
    humanTimer -= Time::deltaTime();
  }
}

GameObject* CreateAI::CeateAIHuman(const GameObject* humanTemplate) {
  AIContoller* manager = AICScript.Get();
  if ((!humanTemplate && !buildHuman) || !manager) return nullptr;
  const Transform* from = center ? center.Get() : transform();
  // The point lies anywhere in a ball around the centre, so it can be in the air or under the
  // ground. SamplePosition moves it onto the mesh, and the attempt ends without a person when no
  // mesh is near enough.
  const Vector3 point = from->position() + Random::insideUnitSphere() * humanInstantiateRaduis;
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(point, hit, kNavSearchDistance, humanAreaMask)) return nullptr;
  if (manager->currentHumans >= manager->maxHumans) return nullptr;
  manager->currentHumans += 1;
  const float yaw = Random::Range(0.0f, 360.0f);
  GameObject* person = nullptr;
  if (buildHuman) {
    person = buildHuman(Random::Range(0, kVariants), hit.position, yaw, transform()->parent());
    // The count was raised before building, so a refusal has to lower it again.
    if (!person) {
      manager->currentHumans -= 1;
      return nullptr;
    }
  } else {
    person = Instantiate(humanTemplate, hit.position, Quat::Euler(0, yaw, 0), transform()->parent());
  }
  // Whatever takes the person away must give the count back, so a template without a clean-up gets one.
  auto* cleanUp = person->GetComponentInChildren<DestroyFarObject>(true);
  if (!cleanUp) cleanUp = person->AddComponent<DestroyFarObject>();
  cleanUp->human = true;
  cleanUp->Counted(true, false, false);
  person->SetActive(true);
  return person;
}

}  // namespace tc
