#pragma once
// The seam between the audio API (AudioSource, AudioListener, AudioSystem) and whatever makes the sound:
// NullAudioBackend headless, a device backend on a machine with a sound card. Everything above this
// interface stays the same whichever backend is installed.
//
// The model is the usual one of a 3D audio device: voices (device sources) that each play one clip at a
// time with their own gain, pitch, loop flag and 3D placement, and one listener with a pose and a gain.
// Positions are world space (m), velocities m/s. A backend works only on the main thread.
//
// Contract the API relies on:
//  - CreateVoice may fail (the device has a fixed number of voices): it then returns kNoVoice and the
//    sound is dropped. Calls with kNoVoice or an id the backend does not know are ignored.
//  - Play starts a clip from offsetSeconds (s into the clip) and replaces what the voice played; a clip
//    of zero length does not start. A voice that is not looping stops by itself at the end of its clip and
//    then reads kStopped with offset 0, like a voice that was stopped.
//  - Settings (gain, pitch, loop, 3D parameters, position, velocity) persist on the voice across plays.
//  - Gain is the voice's own gain (the source's volume, mute and one-shot scale folded in); the backend
//    applies the listener gain and the distance attenuation on top.
//  - Pitch is a playback rate multiplier (> 0); Doppler shifts come on top of it and change how fast the
//    clip plays, so they also change when it ends.
//  - spatialBlend 0 plays a voice flat (no attenuation, no panning, no Doppler), 1 fully positioned.
//    Devices that spatialise mono data only may play stereo clips flat.
//  - Update(dt) runs once per frame with the unscaled frame time (s), after the poses were pushed.
//  - Clip data may be uploaded lazily at the first Play; PrepareClip lets loading screens do it early.
//    A backend may keep what it uploads in the clip's backendHandle, tagged with itself as owner.
#include <cstdint>
#include <memory>

#include "engine/math/MathTypes.h"

namespace tc {

class AudioClip;

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// How a positioned voice fades with distance beyond its minimum distance.
enum class AudioRolloffMode {
  kLogarithmic,  // gain = minDistance / distance (-6 dB per doubling), held at its maxDistance value beyond
                 // it
  kLinear,       // gain falls linearly from 1 at minDistance to 0 at maxDistance, and stays 0 beyond
};

struct VoiceSpatial {
  float spatialBlend = 0;   // 0 flat (2D) .. 1 fully positioned (3D)
  float minDistance = 1;    // m; full gain inside this distance
  float maxDistance = 500;  // m; see AudioRolloffMode
  AudioRolloffMode rolloffMode = AudioRolloffMode::kLogarithmic;
  float dopplerLevel = 1;  // 0 no Doppler shift, 1 physical
};

enum class VoiceState { kStopped, kPlaying, kPaused };

struct VoiceStatus {
  VoiceState state = VoiceState::kStopped;
  float offset = 0;  // s into the clip
};

struct ListenerPose {
  Vector3 position{0, 0, 0};  // m
  Vector3 forward{0, 0, 1};
  Vector3 up{0, 1, 0};
  Vector3 velocity{0, 0, 0};  // m/s
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  virtual void PrepareClip(AudioClip& /*clip*/) {}

  virtual VoiceId CreateVoice() = 0;
  // Stops the voice and frees it; its id is not handed out again.
  virtual void DestroyVoice(VoiceId voice) = 0;

  virtual void Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float offsetSeconds) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // Pause holds the offset; Resume continues a paused voice and does nothing to any other.
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;

  virtual void SetGain(VoiceId voice, float gain) = 0;  // 0..1
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLooping(VoiceId voice, bool looping) = 0;
  virtual void SetSpatial(VoiceId voice, const VoiceSpatial& spatial) = 0;
  virtual void SetPosition(VoiceId voice, const Vector3& position) = 0;  // m
  virtual void SetVelocity(VoiceId voice, const Vector3& velocity) = 0;  // m/s

  virtual void SetListenerPose(const ListenerPose& pose) = 0;
  virtual void SetListenerGain(float gain) = 0;  // 0..1, the master volume

  // unscaledDeltaTime in s.
  virtual void Update(float unscaledDeltaTime) = 0;
  virtual VoiceStatus QueryVoice(VoiceId voice) const = 0;
};

}  // namespace tc
