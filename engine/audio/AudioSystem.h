#pragma once
// The engine's audio: owns the backend (NullAudioBackend unless another is installed), pushes the listener
// and the sources' poses to it and advances it once per frame with the unscaled frame time, so sound keeps
// playing at time scale 0.
//
// Get() finds the system of the current engine or adopts one into it. Sources and listeners call it when
// they are enabled; the application calls it at start-up (and installs a device backend there), which also
// keeps the system from being added while the engine is walking its systems.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace tc {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioSystem final : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem& Get();
  // The current engine's system, or null (no engine, or no sound made yet).
  static AudioSystem* Find();

  AudioBackend& backend() const { return *backend_; }
  // Installs a backend (null installs a NullAudioBackend). Meant for start-up: sources that were sounding
  // fall silent, since their voices lived in the old backend. Returns the backend as installed.
  template <class T>
  T* SetBackend(std::unique_ptr<T> backend) {
    T* raw = backend.get();
    InstallBackend(std::move(backend));
    return raw;
  }

  // Master gain 0..1 (AudioListener::volume()).
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);

  // Uploads a clip ahead of its first Play, for loading screens.
  void PreloadClip(AudioClip& clip) { backend_->PrepareClip(clip); }

  // The listener heard from: the one enabled last, or null.
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

  void EndFrame() override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  void InstallBackend(std::unique_ptr<AudioBackend> backend);
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  void AddListener(AudioListener* listener);
  void RemoveListener(AudioListener* listener);
  void SyncListener(float unscaledDeltaTime);

  std::unique_ptr<AudioBackend> backend_;
  float masterVolume_ = 1;
  std::vector<AudioSource*> sources_;             // sources holding voices
  std::vector<AudioListener*> listeners_;         // enabled, in the order they were enabled
  const AudioListener* posedListener_ = nullptr;  // the listener whose pose the backend has
  ListenerPose listenerPose_;
};

}  // namespace tc
