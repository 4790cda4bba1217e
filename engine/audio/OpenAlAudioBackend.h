#pragma once
// The audio backend on OpenAL Soft: real sound on a machine with a sound output.
//
// OpenAL only pans and mixes here. Attenuation and Doppler follow AudioMath exactly, as NullAudioBackend
// does: the backend turns AL's own distance model and Doppler off and sets each source's gain to
// voice gain x SpatialGain and its pitch to voice pitch x SpatialPitch. Changes to a voice or the listener
// reach OpenAL once per frame, in Update, or at once when the voice starts playing, so a voice moved and
// re-pitched several times in a frame costs one update of its source. The listener gain is AL's. A voice with
// spatialBlend 0 plays relative to the listener at its ears (no panning); any other voice is placed in the
// world and panned by OpenAL. World space is left-handed (+Z forward) and OpenAL's right-handed, so positions
// are mirrored in z on the way in.
//
// Voices map onto AL sources from a pool: a freed voice's source is reset and handed to the next voice,
// and no more voices exist at once than maxVoices (the device's limit unless set lower). Clips are
// uploaded once, at their first Play or PrepareClip, into an AL buffer kept in the clip's backend handle.
// State and offset come from OpenAL itself.
//
// Start-up of a windowed run (TryCreate answers null, after one warning line, when there is no output;
// SetBackend then keeps a NullAudioBackend and the game runs silent):
//   AudioSystem::Get().SetBackend(OpenAlAudioBackend::TryCreate());
// Headless runs keep the NullAudioBackend.
//
// TryCreateOffline makes a backend on a loopback device instead: it renders exactly the frame's time in
// each Update, so its clock follows the game's frames (tests, offline rendering); with keepOutput it keeps
// what it rendered for TakeOutput.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace tc {

class OpenAlClipBuffer;
class OpenAlDevice;

class OpenAlAudioBackend final : public AudioBackend {
 public:
  struct Options {
    std::string deviceName;  // empty: the system's default output
    int maxVoices = 0;       // voices at once; 0 or more than the device has: the device's limit
  };
  struct OfflineOptions {
    int sampleRate = 48000;  // Hz
    int maxVoices = 0;
    bool keepOutput = false;
  };

  static std::unique_ptr<OpenAlAudioBackend> TryCreate();
  static std::unique_ptr<OpenAlAudioBackend> TryCreate(const Options& options);
  static std::unique_ptr<OpenAlAudioBackend> TryCreateOffline();
  static std::unique_ptr<OpenAlAudioBackend> TryCreateOffline(const OfflineOptions& options);

  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  const char* name() const override { return "openal"; }

  void PrepareClip(AudioClip& clip) override;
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
  void SetListenerPose(const ListenerPose& pose) override;
  void SetListenerGain(float gain) override;
  void Update(float unscaledDeltaTime) override;
  VoiceStatus QueryVoice(VoiceId voice) const override;

  // --- the device ---
  const std::string& deviceName() const;
  int outputSampleRate() const;  // Hz
  bool offline() const;
  int maxVoices() const { return maxVoices_; }
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  // AL sources made so far, in use or waiting in the pool.
  int sourceCount() const { return static_cast<int>(voices_.size() + freeSources_.size()); }
  // Offline with keepOutput: the stereo frames rendered since the last call, interleaved left/right.
  std::vector<float> TakeOutput();

 private:
  struct Voice {
    unsigned source = 0;
    std::shared_ptr<AudioClip> clip;
    float gain = 1;
    float pitch = 1;
    VoiceSpatial spatial;
    Vector3 position{0, 0, 0};  // m
    Vector3 velocity{0, 0, 0};  // m/s
    bool dirty = true;          // changed since its source was last set
    bool relative = false;      // as its source was last set: placed at the ears
  };

  OpenAlAudioBackend(std::shared_ptr<OpenAlDevice> device, int maxVoices, bool keepOutput);
  static std::unique_ptr<OpenAlAudioBackend> Make(std::shared_ptr<OpenAlDevice> device, int maxVoices,
                                                  bool keepOutput);

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  OpenAlClipBuffer* BufferFor(AudioClip& clip);
  void MarkDirty(VoiceId id, Voice& v);
  // Sets the voice's source: where it is (world or at the ears), its gain with the attenuation, its pitch
  // with the Doppler shift.
  void Flush(Voice& v);
  void FlushAll();
  void Render(float unscaledDeltaTime);

  std::shared_ptr<OpenAlDevice> device_;
  int maxVoices_;
  std::map<VoiceId, Voice> voices_;
  VoiceId nextVoice_ = kNoVoice + 1;
  std::vector<unsigned> freeSources_;
  // Every buffer this backend made (by address), freed with it so its device closes clean.
  std::map<const void*, std::weak_ptr<OpenAlClipBuffer>> buffers_;
  std::vector<VoiceId> dirty_;  // voices to flush in the next Update
  bool listenerMoved_ = false;  // every positioned voice to flush
  ListenerPose listener_;
  bool warnedFull_ = false;
  bool warnedDisconnected_ = false;

  // Offline rendering.
  bool keepOutput_;
  double pendingFrames_ = 0;  // frames owed to the clock, below one
  std::vector<float> scratch_;
  std::vector<float> output_;
};

}  // namespace tc
