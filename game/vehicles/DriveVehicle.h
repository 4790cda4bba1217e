#pragma once
// On the hero: getting into and out of cars and bikes. Standing in a vehicle's entry zone ("HandleTrigger")
// shows the get-in button; the get-in command (key F held in the keyboard mode, the HUD's get-in button in
// the touch mode) starts a sequence run one step per frame and paced by the hero's own animation: walk to
// the door (3 m/s, 250 degrees/s), open it, climb in (the computer driver is thrown out), shut it, sit. While
// he sits the vehicle is his ("P_Vehicle", status Player), the driving camera replaces the on-foot one (the
// HUD follows the live camera) and his body, motor and walking controller are off. The get-out command runs
// the way back; a bike can only be left once the sitting animation has played through.
//
// When the bike he rides crashes (BikeControl's crash mode: ridden into a vehicle or a building above its
// crash speed, 30 units) he is thrown forward; he lands, lies and gets up after 3 s (at the latest 5 s after
// landing).
//
// The steps live in three files: DriveVehicle.cpp (zone, command, switching the hero's parts and cameras),
// DriveVehicleCar.cpp (the car's steps) and DriveVehicleBike.cpp (the bike's steps and the crash).
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "game/vehicles/CarEntryMoves.h"

namespace tc {

class AIVehicle;
class Animator;
class BikeControl;
class CarComponents;
class Collider;
class GameObject;
class NavMeshObstacle;
class Rigidbody;
class SoundManger;
class ThirdPersonCharacter;
class ThirdPersonUserControl;
class Transform;
class VehicleControl;

// The car sequence's step; the hero's "CarStatus" animation parameter carries the same numbers.
enum class PlayerCarStatus : int32_t {
  Idle = 0,
  OpenDoor = 1,
  inCar = 2,
  RollDoor = 3,
  Sit = 4,
  OutCar = 5,
  CloseDoor = 6
};

// The bike sequence's step; "BikeStatus" carries the same numbers.
enum class PlayerBikeStatus : int32_t { Idle = 0, GettingOn = 1, Sit = 2, GettingOff = 3 };

class DriveVehicle : public Behaviour {
  TC_COMPONENT(DriveVehicle)

 public:
  // The hero's own parts that are off while he is in a vehicle.
  struct CharacterComponents {
    Ref<Rigidbody> rigidbody;
    Ref<Collider> collider;
    Ref<NavMeshObstacle> navObstacle;  // optional
    Ref<ThirdPersonCharacter> motor;
    Ref<ThirdPersonUserControl> myThirdPersonUserControl;
  };

  static constexpr float kWalkSpeed = CarEntryMoves::kWalkSpeed;  // m/s toward the door or the seat
  static constexpr float kTurnSpeed = CarEntryMoves::kTurnSpeed;  // degrees/s while walking
  static constexpr float kThrowSpeed = 50;                        // m/s given forward in a bike crash
  static constexpr float kGroundProbe = 0.5f;                     // m of ray under the thrown hero
  static constexpr float kRecoverDelay = 3;                       // s from landing to getting up
  static constexpr float kLateToFallDelay = 5;  // s from landing: gets him up if Recover never ran

  DriveVehicle();

  CharacterComponents characterComponents;  // found on the hero when left empty
  PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;
  PlayerBikeStatus playerBikeStatus = PlayerBikeStatus::Idle;
  Ref<Animator> jetAnim;  // the jet pack's state machine: "Close" on the way in, "Open" on the way out
  bool gettingOnCar = false;
  bool gettingOnBike = false;
  Ref<CarComponents> carComponents;      // the vehicle being entered (a bike carries the same points)
  Ref<AIVehicle> m_AIVehicle;            // its status record
  Ref<VehicleControl> m_VehicleControl;  // a car's drive train: its door sounds
  Ref<BikeControl> m_BikeControl;        // a bike's handling: its crash mode throws the hero off
  Ref<GameObject> handleTrigger;         // where the hero stands to open the door
  Ref<GameObject> door;                  // the door that swings; bikes have none
  Ref<GameObject> sitPoint;              // the seat
  Ref<SoundManger> soundMangaer;
  // The root of the vehicle being entered, whose tag says who drives it. Taken afresh for every vehicle:
  // keeping the first one would retag that car while the hero drives another.
  Ref<GameObject> TopParent;
  bool isGround = true;    // false while he flies off a crashed bike
  bool isRecover = false;  // he has got up after the crash

  // One step of either sequence; Update runs the live one.
  void GetinCar();
  void GetinBike();
  // Enables or disables the hero's walking parts; his body goes kinematic while they are off.
  void ComponentsStatus(bool active);
  void PlayerHit();
  void Recover();
  void LateToFall();
  void incarSoundPlay();

  // The vehicle the hero is in (from the door opening to getting out), or null on foot.
  GameObject* DrivenVehicle() const;
  // A vehicle's body speed in speed units (m/s x 2.7); 0 without a body.
  static float SpeedOf(const GameObject& vehicle);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  bool GetInCommand() const;
  bool GetOutCommand() const;
  void ShowGetInButton(bool shown) const;
  void TakeVehicle(GameObject& vehicle);
  void DriveCamera(bool on);
  void SetHeadLook(bool on) const;
  void SetTopParentTag(const char* tag) const;
  void PlayDoorSound(bool open) const;
  // Moves the hero toward a pose by at most kWalkSpeed and kTurnSpeed this frame; true once he is there.
  bool WalkTo(const Vector3& position, const Quaternion& rotation) const;
  bool WalkTo(const Transform& target) const;
  // Where he stands to open the door: the floor of the entry zone (its volume is centred above it), facing
  // as the zone faces.
  bool WalkToEntry() const;
  void TurnDoor(float degrees, float speed) const;
  float StateTime() const;  // normalised time of the hero's animation state on layer 0
  void RestartState() const;
  void SetAnimFloat(const char* name, float value) const;
  void SetAnimBool(const char* name, bool value) const;
  void LeaveVehicle();  // un-parents him upright, his parts back on

  Ref<Animator> anim_;
  Ref<Transform> parentOnFoot_;  // where the hero hangs in the scene while on foot
  int bikeCrashesSeen_ = 0;      // the ridden bike's crash count when he got on
};

}  // namespace tc
