#pragma once
// The game's object tags. Collisions, triggers and look-ups carry the other party's tag, and the rules react
// to it by name, so each is spelt here once, exactly as the game's rules and its data use it. The engine
// keeps its own spelling of "Untagged" and "MainCamera" (it cannot see the game); kTagUntagged and
// kTagMainCamera are the same words for the game's side.

namespace tc {

inline constexpr const char* kTagUntagged = "Untagged";  // the engine's default
inline constexpr const char* kTagMainCamera =
    "MainCamera";  // Camera::main() picks the first camera so tagged

// The hero and the vehicles.
inline constexpr const char* kTagPlayer = "Player";                     // the hero; the camera follows it
inline constexpr const char* kTagVehicle = "Vehicle";                   // a vehicle the hero does not drive
inline constexpr const char* kTagPlayerVehicle = "P_Vehicle";           // the vehicle the hero drives
inline constexpr const char* kTagVehicleCollider = "vehicle_collider";  // a car's lower body collider
inline constexpr const char* kTagHandleTrigger = "HandleTrigger";       // a car door's entry zone
inline constexpr const char* kTagPassengerSitPoint = "passengerSitPoint";

// People and fighting.
inline constexpr const char* kTagHuman = "Human";  // a pedestrian, or a human target of the shooting mode
inline constexpr const char* kTagMan = "man";      // the shooting mode's man with watermelons: never hit him
inline constexpr const char* kTagFightingOrgan = "fightingOrgan";            // the hero's fists and feet
inline constexpr const char* kTagEnemyFightingOrgan = "EnemyfightingOrgan";  // an enemy's fists and feet
inline constexpr const char* kTagKick = "Kick";

// Water, from shallow to deep.
inline constexpr const char* kTagWater = "water";         // the pond: splashing feet, the underwater view
inline constexpr const char* kTagPool = "pool";           // deep water: the hero swims and drowns
inline constexpr const char* kTagHarbourWater = "Water";  // the harbour: a vehicle driven in sinks

// The city.
inline constexpr const char* kTagStreet = "street";  // road slabs
inline constexpr const char* kTagGround = "ground";  // sidewalks, lots, parks, floors and sea beds
inline constexpr const char* kTagBuilding = "building";
inline constexpr const char* kTagProps = "Props";
inline constexpr const char* kTagNode = "Node";                            // a traffic or race way point
inline constexpr const char* kTagFlyingStopper = "FlyingStopper";          // the walls round the city
inline constexpr const char* kTagFlyingStopperRoof = "FlyingStopperRoof";  // the ceiling over it
inline constexpr const char* kTagGunShopingPoint = "GunShopingPoint";      // the gun shop's counter

// Pick-ups, targets and goals.
inline constexpr const char* kTagBottle = "Bottle";  // a shooting-mode target that breaks
inline constexpr const char* kTagHealthBag = "healthBag";
inline constexpr const char* kTagMoney = "money";
inline constexpr const char* kTagCoin = "coin";
inline constexpr const char* kTagFinishPoint = "finishPoint";  // the end of a chase, mega-ramp or race course
inline constexpr const char* kTagWin = "win";                  // the end of a stunt course

}  // namespace tc
