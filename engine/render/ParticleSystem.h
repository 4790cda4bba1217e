#pragma once
// A stream of camera-facing particles (wheel smoke, exhaust, sparks). While playing with emission on, it
// emits `emissionRate` particles per second of game time (code may ease the rate from frame to frame), scaled
// by the quality level's particle density, after a burst of `startBurst` at once when it starts playing.
// Each particle starts at the emitter with the start colour, speed and size, falls with gravityModifier
// times 9.81 m/s^2, loses speed to `damping`, grows toward endSizeFactor, turns toward endTint and fades
// toward endAlpha over its lifetime. The simulation runs in LateUpdate on the CPU, windowed or headless
// alike, and stands still while the game is paused.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/render/EffectMesh.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace tc {

enum class ParticleShape {
  Cone,    // along the emitter's +Z, spreading by shapeAngle
  Sphere,  // in every direction
  Ring,    // outward in the emitter's XZ plane, flat on the ground for an upright emitter
};

enum class ParticleSpace {
  World,  // particles stay where they were born when the emitter moves
  Local,  // particles move with the emitter
};

class ParticleSystem : public Behaviour {
  TC_COMPONENT(ParticleSystem)

 public:
  struct Particle {
    Vector3 position;  // m (world, or the emitter's space for ParticleSpace::Local)
    Vector3 velocity;  // m/s
    float age;         // s
    float lifetime;    // s
    float
        rotation;  // radians in the view plane, fixed at birth so a cloud of one texture does not look tiled
  };

  float emissionRate = 10;  // particles per second
  bool emissionEnabled = true;
  Color startColor = Color::White();
  float startLifetime = 1;  // s
  float startSpeed = 2;     // m/s
  float startSize = 0.5f;   // m
  float endSizeFactor = 1;  // size at the end of life as a multiple of startSize
  float endAlpha = 1;       // alpha at the end of life as a multiple of the start colour's
  Color endTint =
      Color::White();         // red, green and blue at the end of life as multiples of the start colour's
  float damping = 0;          // 1/s: speed falls as exp(-damping x age), so a burst spreads and comes to rest
  float gravityModifier = 0;  // multiples of 9.81 m/s^2, downward
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25;  // degrees from the cone's axis
  float shapeRadius = 0;  // m, particles are born this far out from the emitter at most
  ParticleSpace simulationSpace = ParticleSpace::World;
  bool playOnAwake = true;  // start playing whenever the object is switched on
  // m: particles closer than this to the eye fade out and are not drawn at the eye itself, so an effect
  // that spreads over the camera neither blots out the view nor fills the screen with blended quads;
  // 0 draws them however close
  float cameraFadeDistance = 0;
  int startBurst = 0;          // particles emitted at once by Play (a flash, a shock ring), density-scaled
  MaterialPtr sharedMaterial;  // null: unlit white, alpha blended

  // Starts emitting, with the start burst unless it is already playing.
  void Play();
  // Stops emitting; the particles alive finish their lives.
  void Stop();
  void Clear();
  // Emits count particles now, playing or not.
  void Emit(int count);
  bool isEmitting() const { return playing_; }
  bool isPlaying() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  Material& material();

  // Advances the particles by dt (s) and emits what the rate asks for. LateUpdate calls this.
  void Simulate(float dt);
  void BuildGeometry(const EffectView& view, EffectMesh& out) const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void EmitOne();
  float NextFloat();  // 0..1

  std::vector<Particle> particles_;
  bool playing_ = false;
  float pending_ = 0;  // particles owed by the rate, not yet whole
  uint32_t random_ = 0x9e3779b9u;
  RegistrySlot slot_;
  OwnedMaterial ownMaterial_;
};

}  // namespace tc
