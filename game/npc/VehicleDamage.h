#pragma once
// What hurts a car and how much, and the health bands its wreck effects follow (AIVehicleDamage.cpp).
//
// Every car starts at kHealth, above the smoke band, so a smoking car is a damaged one. What one hit costs,
// and so how many a fresh car takes before it explodes:
//   the hero's car hitting a building or a vehicle   kCrashDamage         120 crashes
//   a punch of the hero's                            kPunchDamage          12 punches
//   a kick of the hero's                             kKickDamage            3 kicks
//   a shot of the hero's pistol, rifle or SMG        HpDecRatioEnemy       12 shots
//   a shot of the hero's shotgun (8 pellets)         8 x HpDecRatioEnemy    2 shots
//   a police or gunman's bullet                      HpDecRatioEnemy       12 bullets
//   a magic attack                                   2000 per collider      1
// Below kFireBelow it burns, and kBurnTime later it explodes however it got there.
namespace tc {

class GameObject;

class VehicleDamage {
 public:
  static constexpr float kHealth = 1200;         // hp of a fresh car
  static constexpr float kSmokeFrom = 1000;      // hp: at or below it (and above kFireBelow) the car smokes
  static constexpr float kFireBelow = 20;        // hp: below it the car burns
  static constexpr float kBurnTime = 7;          // s from catching fire to the explosion
  static constexpr float kGameOverDelay = 2;     // s from the hero's car exploding to the game over
  static constexpr float kStuntFinishDelay = 4;  // s from the stunt course's finish to its success
  static constexpr float kCrashDamage = 10;      // hp per crash of the hero's car
  static constexpr float kCrashGap = 0.25f;      // s: contacts closer together than this are one crash
  static constexpr float kKickDamage = 500;      // hp per kick
  static constexpr float kKickPush = 50;      // m/s, the velocity change a kick gives, away from the camera
  static constexpr float kPunchDamage = 100;  // hp per punch
  static constexpr float kBlowGap = 0.9f;     // s: the shortest attack; contacts closer are one blow

  // A shot of the hero's gun struck this object (the aim ray's hit): the car it belongs to loses
  // HpDecRatioEnemy for each projectile of his current gun. False, and nothing lost, when it is no car.
  static bool HeroShot(GameObject& struck, const GameObject* hero);
};

}  // namespace tc
