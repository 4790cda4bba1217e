#pragma once
// The drive train and handling of every motorbike, the hero's and traffic's. It shares the car's model: the
// engine-efficiency table and gear ratios, the engine-speed feedback with its rev limiter, the torque
// formula, speed limits, gear-change rules and the boost's charge cycle. What makes it a bike:
// - two wheels on the bike's centre line with soft tyres; the back wheel drives, the front one steers;
// - the physics body's roll is locked and snapped back upright every frame (held at 180 degrees once it is
//   upside down), while a separate visible body (MainBody) leans into turns and lifts its nose for a wheelie
//   while boosting;
// - the hand-brake brakes and loosens the back wheel only, and does not light the brake lights;
// - crash mode: the wheel physics off, the wheel models' own colliders on, rotation unlocked and the centre
//   of mass at the origin, so the bike falls freely and lies where it lands.
//
// Who drives: AIVehicle::vehicleStatus. Player reads the keyboard and the engine's axes in the simple control
// mode and GameControl's on-screen inputs in the touch mode; AI reads AIAccel / AISteer / AIBrake; EmptyOn
// releases everything; EmptyOff and ChasePlayer leave the last request standing (a bike never chases).
//
// Crash mode for the rider logic: crash says the bike has crashed. The bike switches it on itself when the
// hero rides it into another vehicle or a building faster than crashSpeed (speed units); Crash() and
// Recover() switch it from outside (Recover stands the bike back on its wheels). crashCount counts the
// crashes, so a caller polling once a frame never misses one.
//
// Speeds are speed units: body speed in m/s x 2.7. Angles are degrees.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace tc {

class AIVehicle;
class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class Light;
class ParticleSystem;
class Rigidbody;
class Transform;
class WheelCollider;
class WheelSkidmarks;

class BikeControl : public Behaviour {
  TC_COMPONENT(BikeControl)

 public:
  static constexpr int kEfficiencySteps = 22;
  static constexpr std::array<float, kEfficiencySteps> kEfficiencyTable = {
      0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f, 1.0f, 0.95f, 0.8f,
      0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f,  0.05f};
  static constexpr float kEfficiencyTableStep = 250;  // RPM per table entry
  static constexpr float kSpeedUnitsPerMetre = 2.7f;  // speed units per m/s
  static constexpr const char* kWheelSuffix = "_WheelCollider";

  struct ConnectWheel {
    Ref<Transform> wheelFront, wheelBack;  // the visible wheels, rolled about their X axis
    Ref<Transform> AxleFront, AxleBack;    // what carries each wheel up and down with the suspension
  };
  struct WheelSetting {
    float Radius = 0.3f;    // m
    float Weight = 1000;    // kg, wheel mass
    float Distance = 0.2f;  // m of suspension travel
  };
  struct BikeWheels {
    ConnectWheel wheels;
    WheelSetting setting;
  };
  struct BikeLights {
    std::vector<Ref<Light>> brakeLights;
  };
  struct BikeSounds {
    Ref<AudioSource> IdleEngine, horn, crash, nitro, breakSound;
  };
  struct BikeParticles {
    Ref<GameObject> brakeParticleTemplate;               // the wheel smoke, copied per wheel on first contact
    Ref<ParticleSystem> shiftParticle1, shiftParticle2;  // boost exhaust
  };
  struct HitGround {
    std::string tag = "street";  // the surface's tag
    bool grounded = false;       // this surface raises dust while rolling fast
    std::shared_ptr<AudioClip> brakeSound, groundSound;
    Color brakeColor{0.8f, 0.8f, 0.8f, 0.6f};  // smoke colour on this surface
  };
  struct BikeSetting {
    std::vector<HitGround> hitGround;
    Ref<Transform> MainBody;                // the visible body that leans and lifts
    Ref<Transform> bikeSteer;               // the handlebar (and fork); optional
    float maxWheelie = 40;                  // degrees
    float speedWheelie = 30;                // degrees per second
    float slipBrake = 3;                    // tyre looseness under the hand-brake with the throttle open
    float springs = 35000;                  // N/m
    float dampers = 4000;                   // N·s/m
    float bikePower = 120;                  // N·m, normal engine torque
    float shiftPower = 150;                 // N·m, engine torque while boosting
    float brakePower = 8000;                // N·m
    Vector3 shiftCentre{0, -0.6f, 0};       // m, centre of mass in the bike's space; follows the throttle
    Vector3 shiftCenterAccel{0, -0.6f, 0};  // m, with the throttle open
    Vector3 shiftCenterBreak{0, -0.6f, 0};  // m, otherwise
    float maxSteerAngle = 30;               // degrees; also the speed scale of steering reduction
    float maxTurn = 1.5f;                   // degrees of body lean per degree of handlebar
    float shiftDownRPM = 1500;
    float shiftUpRPM = 4000;
    float idleRPM = 700;
    float stiffness = 1;  // base tyre friction stiffness
    bool automaticGear = true;
    std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};  // index 0 is reverse
    float LimitBackwardSpeed = 60;                       // speed units
    float LimitForwardSpeed = 220;                       // speed units
  };
  struct WheelComponent {
    Ref<Transform> wheel, axle;
    Ref<WheelCollider> collider;
    Ref<WheelSkidmarks> skidmarks;
    Ref<GameObject> smoke;      // this wheel's smoke, made on first contact
    Vector3 startPos{0, 0, 0};  // m, the axle's local position at set-up
    float rotation = 0;         // degrees of roll
    float maxSteer = 0;         // degrees
    bool drive = false;
    float pos_y = 0;  // m, the wheel physics object's local height at set-up
  };

  // --- designer set-up ---
  BikeWheels bikeWheels;
  BikeLights bikeLights;
  BikeSounds bikeSounds;
  BikeParticles bikeParticles;
  BikeSetting bikeSetting;
  float crashSpeed = 30;  // speed units: riding into a vehicle or a building faster than this crashes

  // --- working state ---
  Ref<AIVehicle> AIVScript;
  std::array<WheelComponent, 2> wheels;  // front, back
  bool grounded = true;                  // the last wheel examined touched ground
  float MotorRotation = 0;               // degrees, current body lean
  bool crash = false;                    // crash mode
  int crashCount = 0;                    // crashes since creation
  float steer = 0;                       // -1..1
  bool brake = false;                    // hand-brake
  float slip = 1;                        // back-tyre looseness
  bool Backward = false;
  float steer2 = 0;        // degrees, the handlebar as shown
  float accel = 0;         // -1..1
  bool shifmotor = true;   // boost armed
  float curTorque = 100;   // N·m
  float powerShift = 100;  // boost charge, 0..100
  bool shift = false;      // boost requested
  float flipRotate = 0;    // 0 or 180 degrees
  float speed = 0;         // speed units
  float shiftDelay = 0;    // s of level time before the next gear change
  float shiftTime = 0;
  bool bikeOff = true;
  int currentGear = 0;
  bool NeutralGear = true;
  float motorRPM = 0;
  float wantedRPM = 0;
  float w_rotate = 0;     // degrees, the roll angle a braking wheel is held at
  bool shifting = false;  // boosting this step
  float Wheelie = 0;      // degrees

  void ShiftUp();
  void ShiftDown();
  // Builds one wheel's physics object beside the bike's own: named after the wheel with kWheelSuffix, at
  // the wheel's position with the bike's rotation, with a WheelCollider and a WheelSkidmarks.
  WheelComponent SetWheelComponent(Transform* wheel, Transform* axle, bool drive, float maxSteer);

  void Crash();
  void Recover();
  bool crashed() const { return crash; }
  // hp at or below 0: no drive, both wheels braked.
  bool wrecked() const;

  Rigidbody* body() const;
  // The engine efficiency at the current motorRPM.
  float Efficiency() const;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void SetUp();
  void GatherRequest();
  void BrakeLights();
  void AutomaticGearbox();
  void Reverse();
  void WheelPass(WheelComponent& w, bool isBack, float& feedback, int& contributions);
  void Boost(float dt);
  void GroundContact(WheelComponent& w, bool isBack, float dt);
  void Smoke(WheelComponent& w, bool isBack, const class WheelHit& hit, float dt);
  void DriveWheels(float torque);
  void EngineSound();
  void ApplyCrashMode();

  bool setUp_ = false;
  bool waterBound_ = false;  // sinking in the harbour, removed shortly
  Ref<Rigidbody> body_;
  Quaternion SteerRotation{1, 0, 0, 0};
  float angularDragWanted_ = 10;
};

}  // namespace tc
