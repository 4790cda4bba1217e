/*
 * Keeps one audio backend in step with the scene: the listener enabled last and the sources that
 * hold voices are pushed to it in EndFrame, which then advances it. Sources and listeners are held
 * as plain pointers, not owned, so each must be taken out before it is destroyed. Master volume
 * and listener pose are also kept here, so that a newly installed backend can be given both.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tc {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  // Sources outlive a system that is removed before its scene: their voice ids die with the backend.
  for (AudioSource* source : sources_) source->ForgetVoices();
}

AudioSystem& AudioSystem::Get() {
  if (AudioSystem* system = Find()) return *system;
  return *Engine::Current().AdoptSystem(std::make_unique<AudioSystem>());
}

AudioSystem* AudioSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::InstallBackend(std::unique_ptr<AudioBackend> backend) {
  // The list is emptied before the walk, so the new backend starts with no source on record; ids
  // from the old one mean nothing to it.
  std::vector<AudioSource*> sources;
  sources.swap(sources_);
  for (AudioSource* source : sources) source->ForgetVoices();
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  backend_->SetListenerGain(masterVolume_);
  backend_->SetListenerPose(listenerPose_);
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetListenerGain(masterVolume_);
}

void AudioSystem::Register(AudioSource* source) { sources_.push_back(source); }

void AudioSystem::Unregister(AudioSource* source) { std::erase(sources_, source); }

void AudioSystem::AddListener(AudioListener* listener) {
  std::erase(listeners_, listener);
  listeners_.push_back(listener);
  // Heard from at once, so that a sound started this frame is placed against the right ears.
  SyncListener(0);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
  std::erase(listeners_, listener);
  if (posedListener_ == listener) posedListener_ = nullptr;
}

void AudioSystem::SyncListener(float unscaledDeltaTime) {
  const AudioListener* current = listener();
  if (!current) return;
  const Transform* t = current->transform();
  ListenerPose pose{t->position(), t->forward(), t->up(), {0, 0, 0}};
  // A switch of listener is a cut, not a movement.
  if (current == posedListener_ && unscaledDeltaTime > 0) {
    // Moving 0.5 m in a 0.02 s frame gives 25 m/s. With no time passed, the branch below keeps the
    // last velocity instead of dividing by zero.
    pose.velocity = (pose.position - listenerPose_.position) / unscaledDeltaTime;
  } else if (current == posedListener_) {
    pose.velocity = listenerPose_.velocity;
  }
  posedListener_ = current;
  if (pose.position == listenerPose_.position && pose.forward == listenerPose_.forward &&
      pose.up == listenerPose_.up && pose.velocity == listenerPose_.velocity) {
    return;
  }
  listenerPose_ = pose;
  backend_->SetListenerPose(pose);
}

void AudioSystem::EndFrame() {
  const float dt = Time::unscaledDeltaTime();
  SyncListener(dt);
  for (AudioSource* source : sources_) source->SyncPose(*backend_, dt);
  backend_->Update(dt);
  // Runs after Update, so that one-shots which ended in this very step are released now.
  for (AudioSource* source : sources_) source->ReleaseFinishedOneShots(*backend_);
}

}  // namespace tc
