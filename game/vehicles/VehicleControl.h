#pragma once
// The car's drive train over our wheel model, one per car (the hero's, traffic, police). Each physics step
// it gathers one DriveRequest from whoever drives (AIVehicle::vehicleStatus: the player's input when Player,
// the traffic pedals when AI or ChasePlayer, nothing when empty) and turns it into motor torque, brake
// torque, steering and tyre friction, with an automatic or manual gearbox, an engine-speed model with a rev
// limiter, a boost that drains and re-arms, lights, the engine and tyre sounds and the wheel smoke.
//
// Order of work:
//   Start        builds the four wheel physics objects beside the wheel models (SetWheelComponent), hands
//                the horn to AIVehicle, switches the lights off on a parked car.
//   Update       engine mute by status, AIVehicle's AIActive and its gearbox mirrors, manual gear keys.
//   FixedUpdate  the drive train (VehicleControlDrive.cpp), then lights, sounds and smoke
//                (VehicleControlEffects.cpp).
//
// Rules kept on purpose:
//   - A wreck (StatusInGame::hp <= 0) gets no more drive requests: motor torque 0 and full brake on every
//     wheel, so it stops where it is instead of driving on with its last pedals.
//   - Only the car the hero drives (status Player) restarts the level when it touches "Water"; any other car
//     there is removed after kWaterRemoveDelay.
//   - The tyre softeners slip and slip2 divide the friction stiffness; their sum is kept at kMinSlip or more
//     (both start at 0).
//   - The boost is evaluated in every wheel's pass, four times a step on a car: its drain and recharge rates
//     are tuned for that.
// Speeds are in speed units (body speed in m/s × kSpeedUnitsPerMetre).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"
#include "game/npc/VehicleStatus.h"
#include "game/vehicles/DriveRequest.h"

namespace tc {

class AIVehicle;
class AudioClip;
class AudioSource;
class GameObject;
class Light;
class ParticleSystem;
class Rigidbody;
class StatusInGame;
class Transform;
class WheelCollider;
struct WheelHit;

class VehicleControl : public Behaviour {
  TC_COMPONENT(VehicleControl)

 public:
  static constexpr float kSpeedUnitsPerMetre = 2.7f;  // speed units per m/s
  static constexpr float kWaterRemoveDelay = 3;       // s before a car lost in the water disappears
  static constexpr float kMinSlip = 0.1f;             // smallest tyre softener the friction divides by
  static constexpr float kRevLimit = 5500;            // rpm: above it the engine drops back to kRevDrop
  static constexpr float kRevDrop = 5200;             // rpm
  static constexpr float kAirPush = 5000;             // N pressing the body down for each wheel in the air
  static constexpr float kSmokeLifetime = 5;          // s the screech puffs live

  struct ConnectWheel {
    bool frontWheelDrive = true;
    Ref<Transform> frontRight;  // the visible wheel models
    Ref<Transform> frontLeft;
    bool backWheelDrive = true;
    Ref<Transform> backRight;
    Ref<Transform> backLeft;
  };
  struct WheelSetting {
    float Radius = 0.4f;    // m
    float Weight = 1000;    // kg of each wheel
    float Distance = 0.2f;  // m of suspension travel
  };
  struct CarWheels {
    ConnectWheel wheels;
    WheelSetting setting;
  };
  struct CarLights {
    std::vector<Ref<Light>> brakeLights;
    std::vector<Ref<Light>> reverseLights;
    std::vector<Ref<Light>> headLights;  // on while the engine runs
  };
  struct CarSounds {
    Ref<AudioSource> IdleEngine;  // engine loop, pitched by rpm
    Ref<AudioSource> crash;
    Ref<AudioSource> horn;
    Ref<AudioSource> nitro;
    Ref<AudioSource> closeDoor;
    Ref<AudioSource> openDoor;
    Ref<AudioSource> breakSound;  // tyre screech
    Ref<AudioSource> gear;        // the clunk of a gear change
    Ref<AudioSource> wind;        // rises with speed
  };
  struct CarParticles {
    Ref<GameObject> brakeParticleTemplate;  // the wheel smoke (a switched-off template with a ParticleSystem)
    Ref<ParticleSystem> shiftParticle1;     // boost exhaust flames
    Ref<ParticleSystem> shiftParticle2;
    Ref<ParticleSystem> exhaust;  // the idle exhaust
  };
  struct HitGround {
    std::string tag = "street";
    bool grounded = false;  // this surface raises dust while rolling fast
    std::shared_ptr<AudioClip> brakeSound;
    std::shared_ptr<AudioClip> groundSound;
    Color brakeColor = Color(0.8f, 0.8f, 0.8f);  // the wheel smoke's colour on this surface
  };
  struct CarSetting {
    Ref<Transform> carSteer;  // steering-wheel model, optional
    std::vector<HitGround> hitGround;
    float springs = 25000;             // N/m
    float dampers = 1500;              // N·s/m
    float carPower = 120;              // N·m of engine torque when not boosting
    float shiftPower = 150;            // N·m, kept for the designer
    float boostPower = 500;            // N·m while boosting
    float brakePower = 8000;           // N·m
    Vector3 shiftCentre{0, -0.8f, 0};  // m, centre of mass in the car's space
    float maxSteerAngle = 25;          // degrees; also the speed scale of the steering reduction
    float shiftDownRPM = 1500;         // rpm
    float shiftUpRPM = 2500;           // rpm
    float idleRPM = 500;               // rpm
    float stiffness = 2;               // base tyre friction stiffness
    bool automaticGear = true;
    std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};  // ratios; index 0 is reverse
    float LimitBackwardSpeed = 60;                       // speed units
    float LimitForwardSpeed = 220;                       // speed units
  };
  struct WheelComponent {
    Ref<Transform> wheel;         // the visible model
    Ref<WheelCollider> collider;  // its physics
    Vector3 startPos;             // m, the wheel model's local position at set-up
    float rotation = 0;           // degrees of roll
    float rotation2 = 0;          // degrees of displayed steering
    float maxSteer = 0;           // degrees; 0 for rear wheels
    bool drive = false;
    float pos_y = 0;  // m, the wheel model's local height at set-up
  };

  // Designer-set.
  CarWheels carWheels;
  CarLights carLights;
  CarSounds carSounds;
  CarParticles carParticles;
  CarSetting carSetting;
  bool funnyVehicle = false;  // no smoke, particles or skid marks

  // Working state (public for the HUD, the vehicle logic and tests).
  Ref<AIVehicle> AIVScript;
  Ref<StatusInGame> status;
  DriveRequest request;    // this step's, gathered by GatherRequest
  float steer = 0;         // -1..1, slewed toward the request
  float accel = 0;         // -1..1
  bool brake = false;      // hand brake
  bool shift = false;      // boost requested
  bool shifmotor = true;   // boost armed
  float curTorque = 100;   // N·m
  float powerShift = 100;  // boost charge, 0..100
  float speed = 0;         // speed units
  float lastSpeed = -10;   // speed units
  bool carOff = true;
  int currentGear = 0;  // 0 is reverse
  bool NeutralGear = true;
  float motorRPM = 0;  // rpm
  bool Backward = false;
  float wantedRPM = 0;  // rpm
  float w_rotate = 0;   // degrees, roll angle frozen while braking
  float slip = 0;       // tyre softeners (see kMinSlip)
  float slip2 = 0;
  std::array<Ref<GameObject>, 4> Particle;  // wheel smoke, created on first contact
  Vector3 steerCurAngle;                    // degrees, the steering wheel's rest angles
  std::vector<WheelComponent> wheels;       // front right, front left, back right, back left
  Ref<Transform> BackLeftWheel;
  Ref<Transform> BackRightWheel;
  Ref<GameObject> Particle2;  // screech puffs
  Ref<GameObject> Particle3;
  bool DriftParticlActive = false;
  float shiftDelay = 0;  // s of level time before the next shift is allowed
  float shiftTime = 0;
  float headLightIntensity = 0;  // 0..1, eased

  static const std::array<float, 22> kEfficiencyTable;
  static constexpr float kEfficiencyTableStep = 250;  // rpm per entry
  // The engine's efficiency at rpm: kEfficiencyTable at ⌊rpm / 250⌋ clamped to the table.
  static float Efficiency(float rpm);

  // Builds the four wheel physics objects beside the wheel models (the prefab calls it when it builds the
  // car, so a template carries its wheels; Start calls it on a car built without).
  void SetUpWheels();
  VehicleStatus Status() const;  // EmptyOn when the car has no AIVehicle
  void ShiftUp();
  void ShiftDown();
  WheelComponent SetWheelComponent(Transform* wheel, float maxSteer, bool drive, float pos_y);
  Rigidbody* body() const { return body_.Get(); }
  bool wrecked() const;
  // The request this step's driver hands over, by status (public so tests can read the channels).
  DriveRequest GatherRequest() const;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;

 private:
  void ConfigureWheels();
  void ApplyRequest();
  void AutomaticGearbox();
  void DriveWheels(float dt);
  void StopWreck();
  void Screech();
  void Lights();
  void Sounds(float dt);
  void Boost(float dt);
  void BoostEffects(bool boosting, float dt);
  void WheelModel(WheelComponent& w, float dt);
  void WheelContact(WheelComponent& w, size_t index, float dt);
  const HitGround* SurfaceUnder(const WheelHit& hit) const;
  GameObject* SpawnSmoke(const Vector3& localPosition, const std::string& name);
  void LostInWater();

  Ref<Rigidbody> body_;
  bool lostInWater_ = false;
};

}  // namespace tc
