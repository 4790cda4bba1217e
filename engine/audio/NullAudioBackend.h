#pragma once
// The backend without a device: headless runs, tests, machines without sound. It plays nothing but keeps
// time like a device would (a voice playing a clip of length L at rate r stops after L / r seconds of
// unscaled time unless it loops; the rate includes the Doppler shift), so isPlaying() and time() read the
// same as with sound. It also works out the gain each voice would reach the listener with, for tests and
// debug overlays.
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace tc {

class NullAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    VoiceState state = VoiceState::kStopped;
    double offset = 0;  // s into the clip
    float gain = 1;     // 0..1, the voice's own
    float pitch = 1;
    bool looping = false;
    VoiceSpatial spatial;
    Vector3 position{0, 0, 0};  // m
    Vector3 velocity{0, 0, 0};  // m/s
  };

  const char* name() const override { return "null"; }

  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float offsetSeconds) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLooping(VoiceId voice, bool looping) override;
  void SetSpatial(VoiceId voice, const VoiceSpatial& spatial) override;
  void SetPosition(VoiceId voice, const Vector3& position) override;
  void SetVelocity(VoiceId voice, const Vector3& velocity) override;
  void SetListenerPose(const ListenerPose& pose) override { listener_ = pose; }
  void SetListenerGain(float gain) override { listenerGain_ = gain; }
  void Update(float unscaledDeltaTime) override;
  VoiceStatus QueryVoice(VoiceId voice) const override;

  // --- what a device would be doing ---
  const Voice* FindVoice(VoiceId voice) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  int playingVoiceCount() const;
  const ListenerPose& listenerPose() const { return listener_; }
  float listenerGain() const { return listenerGain_; }
  // Listener gain x voice gain x distance attenuation: 0..1, whether or not the voice is playing.
  float GainAtListener(VoiceId voice) const;
  // Pitch x Doppler factor: how fast the voice runs through its clip.
  float PlaybackRate(VoiceId voice) const;

 private:
  Voice* Mutable(VoiceId voice);

  std::map<VoiceId, Voice> voices_;
  VoiceId nextVoice_ = kNoVoice + 1;
  ListenerPose listener_;
  float listenerGain_ = 1;
};

}  // namespace tc
