#pragma once
// Shakes the camera it sits on after each shot. Shake(force) raises the shake to at least force; it decays
// over decayTime. The shake is a small turn (degrees) laid over the rotation the camera already has this
// frame, so it must run after whatever places the camera: add it after the camera's own controller on the
// same object. Its wobble follows game time, so a replayed run shakes the same way.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class CameraShake : public Behaviour {
  TC_COMPONENT(CameraShake)

 public:
  // The live shake of the main view, or null.
  static CameraShake* Instance() { return instance_.Get(); }

  float degreesPerForce = 1.5f;  // degrees of turn for a force of 1
  float decayTime = 0.15f;       // s for a shake to die away
  float frequency = 35;          // Hz of the wobble

  void Shake(float force);
  float force() const { return force_; }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  float force_ = 0;
  static inline Ref<CameraShake> instance_;
};

}  // namespace tc
