#pragma once
// A sound emitter on an object: one main clip (Play/Stop/Pause, loop, time) plus any number of
// overlapping one-shots, with volume, pitch, mute and 3D settings. Sound plays on unscaled time, so it
// carries on at time scale 0 (menus and pause panels have music).
//
// Rules the game relies on:
//  - Play() restarts the main clip from the beginning; one-shots already sounding carry on. Without a clip
//    it only stops the main clip. A source that is disabled or on an inactive object does not play (one
//    warning line per call).
//  - PlayOneShot(clip, scale) plays the clip once on a voice of its own at volume x scale, over the main
//    clip and over earlier one-shots. It does not change clip() or time().
//  - isPlaying() is true while the main clip or any one-shot is sounding (paused is not playing). One-shots
//    count on purpose: "play this only if the source is not already playing" must see a button click that
//    is still sounding.
//  - Stop(), Pause() and UnPause() act on the main clip and the one-shots alike. time() is the position in
//    the main clip (s), 0 when stopped; it holds while paused.
//  - Assigning a different clip stops the main clip.
//  - playOnAwake plays the clip each time the source becomes enabled on an active object.
//  - Disabling the source or deactivating its object stops everything; destroying it frees its voices.
//  - Setters reach the backend at once; a moving transform reaches it once per frame (AudioSystem).
//  - Pitch is a playback rate above 0 (reverse play is not supported); values below kMinPitch are raised.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace tc {

// Which of the player's volume settings a source answers to, beside the master volume.
enum class AudioGroup { Effects, Music };

class AudioClip;
class AudioSystem;

class AudioSource : public Behaviour {
  TC_COMPONENT(AudioSource)

 public:
  static constexpr float kMinPitch = 0.01f;

  AudioSource() = default;
  // A copy takes the settings, not the voices: it is silent until played.
  AudioSource(const AudioSource& other);

  const std::shared_ptr<AudioClip>& clip() const { return settings_.clip; }
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return settings_.volume; }  // 0..1
  void SetVolume(float volume);
  float pitch() const { return settings_.pitch; }
  void SetPitch(float pitch);
  bool loop() const { return settings_.loop; }
  void SetLoop(bool loop);
  bool mute() const { return settings_.mute; }
  void SetMute(bool mute);
  AudioGroup group() const { return settings_.group; }
  void SetGroup(AudioGroup group);
  // 0..1 for every source of the group, sounding ones at once.
  static float groupVolume(AudioGroup group);
  static void SetGroupVolume(AudioGroup group, float volume);
  bool playOnAwake() const { return settings_.playOnAwake; }
  void SetPlayOnAwake(bool playOnAwake) { settings_.playOnAwake = playOnAwake; }

  float spatialBlend() const { return settings_.spatial.spatialBlend; }  // 0 2D .. 1 3D
  void SetSpatialBlend(float blend);
  float minDistance() const { return settings_.spatial.minDistance; }  // m
  void SetMinDistance(float distance);
  float maxDistance() const { return settings_.spatial.maxDistance; }  // m
  void SetMaxDistance(float distance);
  AudioRolloffMode rolloffMode() const { return settings_.spatial.rolloffMode; }
  void SetRolloffMode(AudioRolloffMode mode);
  float dopplerLevel() const { return settings_.spatial.dopplerLevel; }  // 0 none .. 1 physical
  void SetDopplerLevel(float level);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  bool isPlaying() const;
  float time() const;  // s into the main clip

  // The backend voice of the main clip, kNoVoice before the first Play; for tools and tests.
  VoiceId voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;

  struct Settings {
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    AudioGroup group = AudioGroup::Effects;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    VoiceSpatial spatial;
  };
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };

  bool CanPlay(const char* what) const;
  AudioBackend* Backend() const;
  VoiceId NewVoice(AudioSystem& system, float volumeScale, bool looping);
  float VoiceGain(float volumeScale) const;
  void PushGains();
  void PushPitch();
  void PushSpatial();
  template <class F>
  void ForEachVoice(F&& f) const;

  // Called by the AudioSystem.
  void SyncPose(AudioBackend& backend, float unscaledDeltaTime);
  void ReleaseFinishedOneShots(AudioBackend& backend);
  void ForgetVoices();
  void ReleaseVoices();

  Settings settings_;

  // Engine state; not copied.
  VoiceId voice_ = kNoVoice;
  std::vector<OneShot> oneShots_;
  bool registered_ = false;
  Vector3 lastPosition_{0, 0, 0};  // m, as last pushed
  Vector3 velocity_{0, 0, 0};      // m/s, as last pushed
};

}  // namespace tc
