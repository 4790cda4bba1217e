#pragma once
// The ears of the scene, usually on the camera: the backend's listener follows this object's transform.
// With several enabled, the one enabled last is heard; with none, the listener stays where it was.
// volume() is the master gain of all sound (the menus' volume setting).
#include "engine/core/Behaviour.h"

namespace tc {

class AudioListener : public Behaviour {
  TC_COMPONENT(AudioListener)

 public:
  static float volume();                // 0..1
  static void SetVolume(float volume);  // clamped to 0..1

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tc
