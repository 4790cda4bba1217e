/*
 * Fits a seated rider with a ragdoll, a kinematic hit box as his child, and a death controller
 * that links that box to the bike's status.
 */
#include "content/vehicles/BikeRider.h"

#include "content/characters/HumanoidRagdoll.h"
#include "content/characters/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/npc/StatusInGame.h"
#include "game/vehicles/BikeRiderDeathController.h"
#include "game/vehicles/CarComponents.h"

namespace tc {
namespace {

// m in the rider's space (his origin on the seat): from above the hull's top to his head.
const Vector3 kHitBoxCentre{0, 0.55f, 0.05f};
// Spans 0.2 to 0.9 m above the seat; with the seat at 0.82 m the bottom is at 1.02 m, 5 cm over
// the hull's top at 0.97 m.
const Vector3 kHitBoxSize{0.42f, 0.7f, 0.34f};

}  // namespace

// The bike needs its StatusInGame before this call, because the lookup happens once, here;
// BuildBike adds it before seating the rider.
void ArmBikeRider(GameObject& rider, const HumanoidRig& rig, CarComponents& bike) {
  HumanoidRagdoll::Add(rig);
  GameObject* box = GameObject::Create("HitBox", rider.transform());
  box->SetTag(kTagHuman);
  box->SetLayer(kLayerHumans);
  box->transform()->SetLocalPosition(kHitBoxCentre);
  box->AddComponent<BoxCollider>(kHitBoxSize);
  // Kinematic, so gravity and collisions don't pull the box off the rider.
  box->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* death = rider.AddComponent<BikeRiderDeathController>();
  death->status = bike.GetComponent<StatusInGame>();
  death->hitBox = box;
}

}  // namespace tc
