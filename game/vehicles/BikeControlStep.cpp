// Each physics step: the driving request, brake lights, gearbox, engine speed, torque, brakes, tyres, boost,
// ground contact and the engine note.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameControl.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/BikeControl.h"
#include "game/vehicles/WheelSkidmarks.h"

namespace tc {
namespace {

constexpr float kEngineBrake = 3000;         // N·m on a wheel with the throttle closed
constexpr float kLimitBrake = 2000;          // N·m on the driven wheel at a speed limit
constexpr float kRevLimit = 5500;            // RPM
constexpr float kRevLimitDrop = 5200;        // RPM the limiter drops to
constexpr float kAirborneDownForce = 10000;  // N, per airborne wheel pass
constexpr float kGroundedAngularDrag = 10;   // 1/s
constexpr float kAirborneAngularDrag = 1;    // 1/s
const Vector3 kAirborneCentre{0, 0.2f, 0};   // m

// Clamping t keeps the result between a and b even when a long step makes a factor such as 10 * dt
// exceed 1.
float Lerp01(float a, float b, float t) { return Mathf::Lerp(a, b, Mathf::Clamp01(t)); }

}  // namespace

// The order matters: speed comes first because the later stages compare against it, the gearbox
// must see the pedal before Reverse() flips its sign, and both wheel passes must set brake torque,
// wantedRPM and curTorque before DriveWheels() turns them into wheel torque.
void BikeControl::FixedUpdate() {
  SetUp();
  Rigidbody* b = body_.Get();
  if (!b) return;
  const BikeSetting& s = bikeSetting;
  // This is a magnitude, so it is positive in reverse too; 10 m/s gives 27. Direction has to be
  // read from currentGear and Backward.
  speed = glm::length(b->velocity()) * kSpeedUnitsPerMetre;
  AIVehicle* ai = AIVScript.Get();
  if (ai) ai->vehicleSpeed = speed;

  // Locks and centre of mass are set again each step, since GroundContact() raises the centre
  // while the bike is airborne. shiftCentre still holds the value chosen by the previous step's
  // GatherRequest().
  if (crash) {
    b->SetRotationLocks(RotationLock::None);
    b->SetCenterOfMass(Vector3(0, 0, 0));
  } else {
    b->SetRotationLocks(RotationLock::Z);
    b->SetCenterOfMass(s.shiftCentre);
  }

  GatherRequest();
  BrakeLights();
  if (s.automaticGear) AutomaticGearbox();
  Reverse();
  // A running average that settles at 5500 x accel: at full throttle from rest it goes 550, 1045
  // and so on. DriveWheels() uses it as the wheel-speed ceiling, so the throttle sets how fast the
  // wheel may turn, not how much torque it gets.
  wantedRPM = 0.9f * wantedRPM + 0.1f * kRevLimit * accel;

  float feedback = 0;
  int contributions = 0;
  WheelPass(wheels[0], false, feedback, contributions);
  WheelPass(wheels[1], true, feedback, contributions);

  if (contributions >= 2) feedback /= static_cast<float>(contributions);
  const size_t gear = static_cast<size_t>(std::clamp(currentGear, 0, static_cast<int>(s.gears.size()) - 1));
  // Wheel speed times gear ratio gives engine speed, and only 5% of it is taken in per step. A
  // wheel at 300 RPM in a gear of ratio 6 aims at 1800 and adds 90 in the first step. The absolute
  // value is needed because reverse has a negative ratio.
  motorRPM = 0.95f * motorRPM + 0.05f * std::fabs(feedback * s.gears[gear]);
  // Dropping below the limit instead of holding at it makes the revs bounce between 5200 and 5500.
  if (motorRPM > kRevLimit) motorRPM = kRevLimitDrop;

  // The ratio's sign gives the direction: with the default set-up, first gear yields 120 x 9 =
  // 1080 N·m before efficiency, and reverse yields -1200.
  DriveWheels(curTorque * s.gears[gear] * Efficiency());
  // This must come after the wheel passes and DriveWheels(), which write the same torques; a
  // closed throttle alone would brake with only kEngineBrake.
  if (wrecked()) {
    for (WheelComponent& w : wheels) {
      if (WheelCollider* col = w.collider.Get()) {
        col->motorTorque = 0;
        col->brakeTorque = s.brakePower;
      }
    }
  }
  EngineSound();
}

void BikeControl::GatherRequest() {
  AIVehicle* ai = AIVScript.Get();
  const VehicleStatus status = ai ? ai->vehicleStatus : VehicleStatus::Player;
  switch (status) {
    case VehicleStatus::Player: {
      const GameControl* control = GameControl::manager.Get();
      const ControlMode mode = control ? control->controlMode : ControlMode::simple;
      if (mode == ControlMode::simple) {
        accel = 0;
        shift = brake = false;
        if (crash) {
          steer = 0;
          return;
        }
        // At most 0.1 per step, so going from centre to full lock takes ten steps.
        steer = Mathf::MoveTowards(steer, Input::GetAxis("Horizontal"), 0.1f);
        accel = Input::GetAxis("Vertical");
        brake = Input::GetButton("Jump");
        shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
      } else {
        // The forward pedal wins when both are pressed.
        accel = GameControl::accelFwd != 0 ? GameControl::accelFwd : GameControl::accelBack;
        steer = Mathf::MoveTowards(steer, GameControl::steerAmount, 0.07f);
        brake = GameControl::brake;
        shift = GameControl::shift;
      }
      if (AudioSource* screech = bikeSounds.breakSound.Get()) {
        // accel is still the raw pedal here, because Reverse() runs later in the step.
        if (accel < 0 && speed > 15) {
          if (!screech->isPlaying()) screech->Play();
        } else {
          screech->Stop();
        }
      }
      // Overwrites the setting itself; the body receives it at the start of the next step.
      bikeSetting.shiftCentre = accel > 0 ? bikeSetting.shiftCenterAccel : bikeSetting.shiftCenterBreak;
      break;
    }
    case VehicleStatus::AI:
      // ai cannot be null here: without an AIVehicle the status falls back to Player.
      accel = ai->AIAccel;
      steer = ai->AISteer;
      brake = ai->AIBrake;
      break;
    case VehicleStatus::EmptyOn:
      steer = accel = 0;
      brake = shift = false;
      break;
    case VehicleStatus::EmptyOff:
    case VehicleStatus::ChasePlayer:
      break;
  }
  // A wrecked bike (its rider shot, or burnt out) no longer drives on its last pedals: it stops.
  if (wrecked()) {
    accel = 0;
    brake = shift = false;
  }
}

void BikeControl::BrakeLights() {
  if (AIVScript && AIVScript->vehicleStatus == VehicleStatus::EmptyOff) return;
  // Read before Reverse() flips accel, so the lamps are also lit while backing up, as well as when
  // standing still.
  const float wanted = accel < 0 || speed < 1 ? 8.0f : 0.0f;
  for (auto& ref : bikeLights.brakeLights) {
    Light* light = ref.Get();
    if (!light) continue;
    light->intensity = Lerp01(light->intensity, wanted, 0.1f);
    // Easing by a tenth never quite reaches zero, so the tail is cut off to let the light be
    // disabled; from 8 that takes 64 steps.
    if (wanted == 0 && light->intensity < 0.01f) light->intensity = 0;
    light->SetEnabled(light->intensity != 0);
  }
}

// The first matching rule wins, with at most one change requested per step. The wide gap between
// the two RPM limits stops the box hunting: shifting from ratio 9 to 6 at 4000 RPM leaves about
// 2667, well above 1500.
void BikeControl::AutomaticGearbox() {
  const BikeSetting& s = bikeSetting;
  if (currentGear == 1 && accel < 0 && speed < 1) {
    ShiftDown();
  } else if (currentGear == 0 && accel > 0 && speed < 5) {
    ShiftUp();
  } else if (motorRPM > s.shiftUpRPM && accel > 0 && speed > 10 && !brake) {
    ShiftUp();
  } else if (motorRPM < s.shiftDownRPM && currentGear >= 2) {
    ShiftDown();
  }
}

// Turns the backward pedal into open throttle while reversing, because WheelPass() treats negative
// accel as braking; the negative gear ratio then drives the bike backwards. Backward latches below
// 1 speed unit, so a bike still rolling when reverse is engaged brakes first. While it is latched,
// the forward pedal becomes negative and brakes. With a ratio of -10 the flip ends at 100 speed
// units.
void BikeControl::Reverse() {
  if (speed < 1) Backward = true;
  if (currentGear == 0 && Backward && speed < bikeSetting.gears[0] * -10) {
    accel = -accel;
  } else {
    Backward = false;
  }
}

// Expects accel as Reverse() left it. Adds a driven wheel's speed to feedback, then sets this
// wheel's brake, grip, visible roll and ground effects.
void BikeControl::WheelPass(WheelComponent& w, bool isBack, float& feedback, int& contributions) {
  WheelCollider* col = w.collider.Get();
  if (!col) return;
  const BikeSetting& s = bikeSetting;
  const float dt = Time::deltaTime();

  if (w.drive) {
    if (NeutralGear) {
      // With no wheel load the throttle stands in for wheel speed: full throttle gives 1400, which
      // a ratio of 9 turns into 12600, so the revs climb to the limiter.
      feedback += 2 * s.idleRPM * accel;
    } else if (brake && currentGear <= 1) {
      // Lets the engine rev against the hand-brake in a low gear although the wheel is held.
      feedback += s.idleRPM * accel;
    } else {
      feedback += col->rpm();
    }
    ++contributions;
  }

  col->SetEnabled(!crash);
  if (Transform* model = w.wheel.Get()) {
    for (Collider* c : model->gameObject()->GetComponents<Collider>()) c->SetEnabled(crash);
  }

  if (!brake && accel >= 0) {
    col->brakeTorque = accel == 0 ? kEngineBrake : 0;
    slip = Lerp01(slip, 1, 0.02f);
    w_rotate = w.rotation;
  } else if (accel < 0 || isBack) {
    if (brake && accel > 0) {
      // Looseness builds by 1% of the remaining gap per step at full throttle: from 1 towards 3
      // the first step gives 1.02.
      slip = Lerp01(slip, s.slipBrake, accel * 0.01f);
    } else {
      // Grip returns ten times more slowly while the bike is moving, so a slide does not end
      // abruptly.
      slip = Lerp01(slip, 1, speed > 1 ? 0.002f : 0.02f);
    }
    // A zero ceiling makes DriveWheels() cut the torque of a turning wheel, and the throttle has
    // to build up again after braking.
    wantedRPM = 0;
    col->brakeTorque = s.brakePower;
    w.rotation = w_rotate;
  }

  if (isBack) {
    // slip never falls below the 1 it eases to, but a designer's slipBrake of 0 must not divide by zero.
    const float loose = std::max(slip, 0.01f);
    // At slip 3 the tyre keeps a third of its base stiffness.
    col->forwardFriction.stiffness = s.stiffness / loose;
    col->sidewaysFriction.stiffness = s.stiffness / loose;
  }

  // Runs once per wheel pass, so with both colliders present a step drains the charge by 20 * dt
  // or refills it by 10 * dt.
  Boost(dt);

  // RPM times 6 is degrees per second: 100 RPM over 0.02 s rolls 12 degrees. fmod keeps the sign,
  // hence the correction below for backward rolling.
  w.rotation = std::fmod(w.rotation + dt * col->rpm() * 360 / 60, 360.0f);
  if (w.rotation < 0) w.rotation += 360;
  if (Transform* model = w.wheel.Get()) model->SetLocalRotation(Quat::Euler(w.rotation, 0, 0));

  GroundContact(w, isBack, dt);
}

void BikeControl::Boost(float dt) {
  const BikeSetting& s = bikeSetting;
  AudioSource* nitro = bikeSounds.nitro.Get();
  ParticleSystem* exhausts[] = {bikeParticles.shiftParticle1.Get(), bikeParticles.shiftParticle2.Get()};
  if (shift && currentGear >= 2 && speed > 50 && shifmotor) {
    shifting = true;
    // Emptying the charge disarms the boost until it has refilled above 20, so holding the key
    // cannot make it stutter around zero.
    if (powerShift <= 0) shifmotor = false;
    powerShift = Mathf::MoveTowards(powerShift, 0, 10 * dt);
    if (nitro) {
      nitro->SetVolume(Lerp01(nitro->volume(), 0.3f, 10 * dt));
      if (!nitro->isPlaying()) nitro->Play();
    }
    curTorque = powerShift > 0 ? s.shiftPower : s.bikePower;
    for (ParticleSystem* p : exhausts) {
      if (p) p->emissionRate = Lerp01(p->emissionRate, powerShift > 0 ? 50.0f : 0.0f, 10 * dt);
    }
  } else {
    shifting = false;
    if (powerShift > 20) shifmotor = true;
    if (nitro) {
      nitro->SetVolume(Mathf::MoveTowards(nitro->volume(), 0, 2 * dt));
      if (nitro->volume() <= 0) nitro->Stop();
    }
    powerShift = Mathf::MoveTowards(powerShift, 100, 5 * dt);
    curTorque = s.bikePower;
    for (ParticleSystem* p : exhausts) {
      if (p) p->emissionRate = Lerp01(p->emissionRate, 0, 10 * dt);
    }
  }
}

// Needs a live collider, which WheelPass() has checked.
void BikeControl::GroundContact(WheelComponent& w, bool isBack, float dt) {
  WheelCollider* col = w.collider.Get();
  Rigidbody* b = body_.Get();
  const WheelSetting& ws = bikeWheels.setting;
  WheelHit hit;
  const bool contact = col->GetGroundHit(hit);
  // During a wheelie the front wheel counts as in the air.
  const bool touching = contact && (isBack || Wheelie == 0);
  Transform* axle = w.axle.Get();
  if (touching) {
    Smoke(w, isBack, hit, dt);
    if (axle && w.wheel) {
      // d is the wheel centre's height above the contact point along the bike's up axis. The axle
      // moves by the difference from the radius: at d = 0.35 and radius 0.3 it drops 0.05, within
      // the suspension travel either side of its start.
      const float d = glm::dot(w.wheel->position() - hit.point, transform()->up());
      Vector3 p = axle->localPosition();
      p.y = std::clamp(p.y - (d - ws.Radius), w.startPos.y - ws.Distance, w.startPos.y + ws.Distance);
      axle->SetLocalPosition(p);
    }
    if (b) b->SetAngularDrag(crash ? 0.0f : kGroundedAngularDrag);
    grounded = true;
    if (WheelSkidmarks* marks = w.skidmarks.Get()) marks->SetEnabled(true);
    return;
  }
  grounded = false;
  if (WheelSkidmarks* marks = w.skidmarks.Get()) marks->SetEnabled(false);
  if (GameObject* smoke = w.smoke.Get()) {
    if (auto* p = smoke->GetComponent<ParticleSystem>()) p->emissionRate = 0;
  }
  if (axle) {
    Vector3 p = axle->localPosition();
    // Without contact the suspension hangs at full droop.
    p.y = w.startPos.y - ws.Distance;
    axle->SetLocalPosition(p);
  }
  // Asks the colliders rather than using touching, so a wheelie with a wheel still on the ground
  // does not count as flight.
  const bool frontDown = wheels[0].collider && wheels[0].collider->isGrounded();
  const bool backDown = wheels[1].collider && wheels[1].collider->isGrounded();
  if (!frontDown && !backDown && b) {
    b->SetCenterOfMass(kAirborneCentre);
    b->SetAngularDrag(kAirborneAngularDrag);
    b->AddForce(Vector3(0, -kAirborneDownForce, 0));
  }
}

void BikeControl::Smoke(WheelComponent& w, bool isBack, const WheelHit& hit, float dt) {
  GameObject* smokeTemplate = bikeParticles.brakeParticleTemplate.Get();
  if (!smokeTemplate) return;
  if (!w.smoke) {
    GameObject* smoke = Instantiate(smokeTemplate, transform());
    smoke->SetName("WheelParticle");
    smoke->SetActive(true);
    smoke->transform()->SetPosition(hit.point);
    auto* source = smoke->GetComponent<AudioSource>();
    if (!source) source = smoke->AddComponent<AudioSource>();
    source->SetVolume(0.2f);
    source->SetMaxDistance(50);
    source->SetSpatialBlend(1);
    source->SetDopplerLevel(5);
    source->SetRolloffMode(AudioRolloffMode::kLinear);
    source->SetLoop(true);
    w.smoke = smoke;
  }
  GameObject* smoke = w.smoke.Get();
  auto* particles = smoke->GetComponent<ParticleSystem>();
  auto* source = smoke->GetComponent<AudioSource>();
  smoke->transform()->SetPosition(hit.point);
  const bool sliding = (brake || std::fabs(hit.sidewaysSlip) > 0.5f) && speed > 1;
  const HitGround* surface = nullptr;
  if (hit.collider) {
    // The first entry with a matching tag wins; with no match the previous clip and colour stay.
    for (const HitGround& g : bikeSetting.hitGround) {
      if (hit.collider->gameObject()->CompareTag(g.tag)) {
        surface = &g;
        break;
      }
    }
  }
  if (surface) {
    // The clip changes only while the source is silent, so a playing sound is not cut off.
    if (source && !source->isPlaying()) source->SetClip(sliding ? surface->brakeSound : surface->groundSound);
    if (particles) particles->startColor = surface->brakeColor;
  }
  const bool skidding = (brake || std::fabs(hit.sidewaysSlip) > 0.6f) && speed > 1;
  // Dust takes precedence over skid smoke unless the hand-brake is on.
  if (surface && surface->grounded && speed > 5 && !brake) {
    if (particles) particles->emissionRate = 20;
    if (source) {
      source->SetVolume(0.2f);
      if (!source->isPlaying() && source->clip()) source->Play();
    }
  } else if (skidding) {
    // With the throttle open only the back wheel smokes; the front one keeps what it was doing.
    if (accel < 0 || isBack) {
      if (particles) particles->emissionRate = 20;
      if (source) {
        source->SetVolume(std::clamp(speed / 60, 0.0f, 0.5f));
        if (!source->isPlaying() && source->clip()) source->Play();
      }
    }
  } else {
    if (particles) particles->emissionRate = 0;
    if (source) source->SetVolume(Lerp01(source->volume(), 0, 10 * dt));
  }
}

void BikeControl::DriveWheels(float torque) {
  const BikeSetting& s = bikeSetting;
  for (WheelComponent& w : wheels) {
    WheelCollider* col = w.collider.Get();
    if (!col) continue;
    if (w.drive) {
      // Absolute values, because the wheel turns negatively in reverse.
      if (std::fabs(col->rpm()) > std::fabs(wantedRPM)) {
        col->motorTorque = 0;
      } else if (!brake && accel != 0 && !NeutralGear) {
        const bool underLimit = (speed < s.LimitForwardSpeed && currentGear > 0) ||
                                (speed < s.LimitBackwardSpeed && currentGear == 0);
        if (underLimit) {
          // Torque accumulates: a steady 1000 gives 1000, 1900, 2710 and approaches ten times the
          // input. Changing 0.9 therefore rescales the whole drive.
          col->motorTorque = torque + 0.9f * col->motorTorque;
        } else {
          col->motorTorque = 0;
          // Replaces the brake torque from WheelPass(), which sets it afresh next step while the
          // throttle is open.
          col->brakeTorque = kLimitBrake;
        }
      } else {
        col->motorTorque = 0;
      }
    }
    // Steering narrows with speed: with the default 30 the full angle holds up to 30 speed units,
    // and at 90 a third of it is left.
    col->steerAngle = steer * w.maxSteer / std::clamp(speed / s.maxSteerAngle, 1.0f, s.maxSteerAngle);
  }
}

void BikeControl::EngineSound() {
  if (AIVScript && AIVScript->vehicleStatus == VehicleStatus::EmptyOff) return;
  AudioSource* engine = bikeSounds.IdleEngine.Get();
  if (!engine) return;
  const BikeSetting& s = bikeSetting;
  // Pitch is 0.6 at idle and 1.1 at shiftUpRPM, which must differ from idleRPM or the division
  // fails.
  engine->SetPitch(
      std::clamp(0.5f * (motorRPM - s.idleRPM) / (s.shiftUpRPM - s.idleRPM) + 0.6f, 0.0f, 10.0f));
  engine->SetVolume(Mathf::MoveTowards(engine->volume(), std::fabs(accel) + 0.5f, 0.01f));
}

}  // namespace tc
