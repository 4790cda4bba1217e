/*
 * Builds a humanoid on the car's seat, poses it at the wheel, adds ragdoll and voice, and then
 * records it on the car. The car holds the driver, the driving flag and the cries, so code that
 * has only the car can reach all three.
 */
#include "content/vehicles/SeatedDriver.h"

#include "content/characters/AnimatorControllers.h"
#include "content/characters/HumanoidRagdoll.h"
#include "content/characters/HumanoidRig.h"
#include "content/sounds/VoiceSounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/vehicles/CarComponents.h"

namespace tc {
namespace {

constexpr float kSteeringPose = 4;  // "CarStatus" of the hero's controller whose clip holds the wheel

}  // namespace

GameObject* SeatDriver(CarComponents& car, const DriverLook& look) {
  // A car with no seat point gets its driver at the car's own origin.
  Transform* seat = car.sitPoint ? car.sitPoint->transform() : car.transform();
  GameObject* driver = GameObject::Create("Driver", seat);
  driver->SetTag(kTagHuman);
  driver->SetLayer(kLayerHumans);
  HumanoidRigOptions looks;
  looks.skins = {look.skin};
  looks.shirts = {look.shirt};
  looks.trousers = {look.trousers};
  const HumanoidRig rig = HumanoidRig::Build(driver->transform(), looks);
  auto* animator = driver->AddComponent<Animator>(AnimatorControllers::Load("hero"));
  // Both parameters are set before the state is played, so the steering pose is already selected
  // when it starts.
  animator->SetFloat("CarStatus", kSteeringPose);
  animator->SetBool("DriveCar", true);
  animator->Play("Drive Car", 0, 0);
  HumanoidRagdoll::Add(rig);
  auto* voice = driver->AddComponent<AudioSource>();
  voice->SetPlayOnAwake(false);
  voice->SetSpatialBlend(1);
  // Replaces any clips the car already had.
  car.deathSoundClips = {VoiceSounds::CrowdScream(), VoiceSounds::HandsUpCry()};
  car.driver = driver;
  car.driving = true;
  return driver;
}

}  // namespace tc
