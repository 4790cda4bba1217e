// VehicleControl's lights, sounds, wheel models, wheel smoke and boost exhaust.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/VehicleControl.h"

namespace tc {
namespace {

constexpr float kLightOn = 8;               // intensity of a lit brake or reverse light
constexpr float kLightStep = 0.5f;          // intensity change per physics step
constexpr float kBoostExhaustRate = 50;     // flame particles per second while boosting
constexpr float kSmokeRollVolume = 0.2f;    // wheel smoke sound while rolling on dust
constexpr float kSmokeSkidVolume = 0.3f;    // while skidding
constexpr float kSmokeMaxDistance = 50;     // m, heard no further
constexpr float kSkidSlip = 0.6f;           // m/s of sideways slip from which a wheel smokes
constexpr float kSkidSoundSlip = 0.5f;      // m/s from which it sounds like skidding
constexpr float kWindTopSpeed = 220;        // speed units at which the wind is loudest
constexpr float kIdleExhaustRate = 6;       // exhaust puffs per second at idle
constexpr float kFullThrottleExhaust = 30;  // more at full throttle

// From dark to full takes 16 calls (8 / 0.5). The light is disabled only at 0, so the fade-out
// stays visible.
void EaseLight(Light* light, bool on) {
  if (light == nullptr) return;
  light->intensity = Mathf::MoveTowards(light->intensity, on ? kLightOn : 0, kLightStep);
  light->SetEnabled(light->intensity != 0);
}

}  // namespace

// DriftParticlActive latches a slide: the sound starts and the smoke spawns once, and nothing
// repeats until steer or speed drops out of range. FixedUpdate calls this before refreshing speed
// and steer, so both are the previous step's values.
void VehicleControl::Screech() {
  const bool sliding = std::fabs(steer) > 0.5f && speed > 20;
  if (!sliding) {
    DriftParticlActive = false;
    if (carSounds.breakSound) carSounds.breakSound->Stop();
    return;
  }
  const bool screeching = carSounds.breakSound && carSounds.breakSound->isPlaying();
  if (screeching || DriftParticlActive) return;
  if (carSounds.breakSound) carSounds.breakSound->Play();
  DriftParticlActive = true;
  if (funnyVehicle || !carParticles.brakeParticleTemplate) return;
  if (BackRightWheel)
    Particle2 = SpawnSmoke(transform()->InverseTransformPoint(BackRightWheel->position()), "DriftSmoke");
  if (BackLeftWheel)
    Particle3 = SpawnSmoke(transform()->InverseTransformPoint(BackLeftWheel->position()), "DriftSmoke");
  if (Particle2) Destroy(Particle2.Get(), kSmokeLifetime);
  if (Particle3) Destroy(Particle3.Get(), kSmokeLifetime);
}

// Takes a position local to the vehicle, because the copy is its child and moves with it. The
// world rotation is set to identity so the smoke does not start tilted with the car, and the copy
// is activated in case the template is inactive. Returns null without a template.
GameObject* VehicleControl::SpawnSmoke(const Vector3& localPosition, const std::string& name) {
  const GameObject* original = carParticles.brakeParticleTemplate.Get();
  if (original == nullptr) return nullptr;
  GameObject* smoke = Instantiate(original, transform());
  smoke->SetName(name);
  smoke->transform()->SetLocalPosition(localPosition);
  smoke->transform()->SetRotation(Quat::Identity());
  smoke->SetActive(true);
  return smoke;
}

void VehicleControl::Lights() {
  const VehicleStatus s = Status();
  if (s == VehicleStatus::EmptyOff) return;
  // accel has already been flipped for reversing, so backing up under power does not light these;
  // standing still does.
  const bool braking = brake || accel < 0 || speed < 1;
  const bool reversing = speed > 2 && currentGear == 0;
  for (auto& light : carLights.brakeLights) EaseLight(light.Get(), braking);
  for (auto& light : carLights.reverseLights) EaseLight(light.Get(), reversing);
  for (auto& light : carLights.headLights) {
    if (light) light->SetEnabled(true);
  }
}

void VehicleControl::Sounds(float dt) {
  if (Status() == VehicleStatus::EmptyOff) {
    for (auto& light : carLights.headLights) {
      if (light) light->SetEnabled(false);
    }
    if (ParticleSystem* p = carParticles.exhaust.Get()) p->emissionRate = 0;
    return;
  }
  const CarSetting& c = carSetting;
  if (AudioSource* engine = carSounds.IdleEngine.Get()) {
    // Pitch is 0.6 at idleRPM and 1.1 at shiftUpRPM. With idle 1000 and shift 5000, 3000 rpm gives
    // 0.85. The max keeps the divisor from reaching zero when the two settings meet.
    const float pitch = 0.5f * (motorRPM - c.idleRPM) / std::max(c.shiftUpRPM - c.idleRPM, 1.0f) + 0.6f;
    engine->SetPitch(Mathf::Clamp(pitch, 0, 10));
    engine->SetVolume(Mathf::MoveTowards(engine->volume(), std::fabs(accel) + 0.5f, 0.01f));
    if (!engine->isPlaying()) engine->Play();
  }
  if (AudioSource* wind = carSounds.wind.Get()) {
    const float t = Mathf::Clamp01(speed / kWindTopSpeed);
    // Squaring keeps the wind faint at low speed: at 110, t is 0.5, volume 0.25 and pitch 1.
    wind->SetVolume(t * t);
    wind->SetPitch(0.7f + 0.6f * t);
    if (t > 0.1f && !wind->isPlaying()) wind->Play();
    if (t <= 0.1f && wind->isPlaying()) wind->Stop();
  }
  if (ParticleSystem* p = carParticles.exhaust.Get()) {
    p->emissionRate =
        Mathf::Lerp(p->emissionRate, kIdleExhaustRate + kFullThrottleExhaust * std::fabs(accel), 10 * dt);
  }
}

void VehicleControl::BoostEffects(bool boosting, float dt) {
  // Boost drains powerShift before calling this, so the flames already fade in the call that
  // empties the charge.
  const float exhaustTarget = boosting && powerShift > 0 ? kBoostExhaustRate : 0;
  for (ParticleSystem* p : {carParticles.shiftParticle1.Get(), carParticles.shiftParticle2.Get()}) {
    if (p != nullptr) p->emissionRate = Mathf::Lerp(p->emissionRate, exhaustTarget, 10 * dt);
  }
  AudioSource* nitro = carSounds.nitro.Get();
  if (nitro == nullptr) return;
  if (boosting) {
    nitro->SetVolume(Mathf::Lerp(nitro->volume(), 1, 10 * dt));
    if (!nitro->isPlaying()) nitro->Play();
  } else {
    // MoveTowards lands exactly on 0, which the stop test below relies on; a Lerp would only
    // approach it.
    nitro->SetVolume(Mathf::MoveTowards(nitro->volume(), 0, 2 * dt));
    if (nitro->volume() == 0 && nitro->isPlaying()) nitro->Stop();
  }
}

void VehicleControl::WheelModel(WheelComponent& w, float dt) {
  const WheelCollider* col = w.collider.Get();
  Transform* model = w.wheel.Get();
  if (col == nullptr || model == nullptr) return;
  // One rpm is 6 degrees a second: 100 rpm over 0.02 s adds 12. Repeat wraps the angle so it stays
  // below 360.
  w.rotation = Mathf::Repeat(w.rotation + dt * col->rpm() * 360 / 60, 360);
  w.rotation2 = Mathf::Lerp(w.rotation2, col->steerAngle, 0.1f);
  model->SetLocalRotation(Quat::Euler(w.rotation, w.rotation2, 0));
  Vector3 p = w.startPos;
  // A longer suspension extension lowers the model; pos_y caps how high it may rise.
  p.y = Mathf::Clamp(w.startPos.y - col->extension(), -10, w.pos_y);
  model->SetLocalPosition(p);
}

// The first entry whose tag matches wins, so order in hitGround matters. The result points into
// that list and is null when nothing matches or the hit has no collider.
const VehicleControl::HitGround* VehicleControl::SurfaceUnder(const WheelHit& hit) const {
  if (hit.collider == nullptr) return nullptr;
  for (const HitGround& g : carSetting.hitGround) {
    if (hit.collider->CompareTag(g.tag)) return &g;
  }
  return nullptr;
}

// Particle[index] holds this wheel's smoke object, made on its first ground contact and reused
// after that, so index must fit that array. The same index tells front wheels (0 and 1) from back
// ones.
void VehicleControl::WheelContact(WheelComponent& w, size_t index, float dt) {
  WheelCollider* col = w.collider.Get();
  WheelHit hit;
  if (col == nullptr) return;
  GameObject* smoke = Particle[index].Get();
  if (!col->GetGroundHit(hit)) {
    if (smoke != nullptr && !funnyVehicle) {
      if (auto* p = smoke->GetComponent<ParticleSystem>()) p->emissionEnabled = false;
    }
    // Each airborne wheel adds its own push along the car's down axis, so the force grows with the
    // number of wheels off the ground.
    if (Rigidbody* b = body_.Get()) b->AddForce(-transform()->up() * kAirPush);
    return;
  }
  if (funnyVehicle || !carParticles.brakeParticleTemplate) return;
  if (smoke == nullptr) {
    smoke = SpawnSmoke(transform()->InverseTransformPoint(col->transform()->position()), "WheelParticle");
    if (smoke == nullptr) return;
    auto* source = smoke->AddComponent<AudioSource>();
    source->SetVolume(kSmokeRollVolume);
    source->SetMaxDistance(kSmokeMaxDistance);
    source->SetSpatialBlend(1);
    source->SetDopplerLevel(1);
    source->SetRolloffMode(AudioRolloffMode::kLinear);
    source->SetLoop(true);
    if (auto* p = smoke->GetComponent<ParticleSystem>()) p->emissionEnabled = false;
    Particle[index] = smoke;
  }
  // The smoke sits where the tyre meets the road.
  smoke->transform()->SetPosition(hit.point);
  auto* p = smoke->GetComponent<ParticleSystem>();
  auto* source = smoke->GetComponent<AudioSource>();
  if (p == nullptr || source == nullptr) return;

  const float sideSlip = std::fabs(hit.sidewaysSlip);
  if (const HitGround* ground = SurfaceUnder(hit)) {
    const bool skidSound = (brake || sideSlip > kSkidSoundSlip) && speed > 1;
    // The clip changes only while the source is silent, so a running loop is not cut; going from
    // rolling to skidding keeps the old clip until it stops.
    if (!source->isPlaying()) source->SetClip(skidSound ? ground->brakeSound : ground->groundSound);
    p->startColor = ground->brakeColor;
    // On such a surface a rolling wheel raises dust without any skid, and returning here skips the
    // fade-out below.
    if (ground->grounded && speed > 5 && !brake) {
      p->emissionEnabled = true;
      source->SetVolume(kSmokeRollVolume);
      if (!source->isPlaying()) source->Play();
      return;
    }
  }
  const bool skidding = (brake || sideSlip > kSkidSlip) && speed > 1;
  const bool back = index >= 2;
  if (skidding) {
    if (accel >= 0 && !back) return;  // the hand brake locks the back axle: the front keeps what it had
    p->emissionEnabled = true;
    source->SetVolume(kSmokeSkidVolume);
    if (!source->isPlaying()) source->Play();
  } else {
    p->emissionEnabled = false;
    source->SetVolume(Mathf::Lerp(source->volume(), 0, 10 * dt));
    // The Lerp only approaches 0, so the sound is stopped at a small threshold.
    if (source->volume() < 0.01f && source->isPlaying()) source->Stop();
  }
}

}  // namespace tc
