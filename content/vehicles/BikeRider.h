#pragma once
// What makes a bike's computer rider mortal: the ragdoll he falls into, the hit box the hero's aim finds
// him by (a "Human" box over his torso, clear of the bike's hull so the two never push each other), and
// his kill switch (BikeRiderDeathController) on the bike's health.
namespace tc {

class CarComponents;
class GameObject;
struct HumanoidRig;

void ArmBikeRider(GameObject& rider, const HumanoidRig& rig, CarComponents& bike);

}  // namespace tc
