/*
 * Keeps a source's settings and mirrors them onto backend voices: one main voice, made at the
 * first Play and reused, and one more for each PlayOneShot. Setters store a value and push it to
 * the voices that exist; NewVoice gives a fresh voice the stored values, so settings made in
 * silence still count. The first voice registers the source with the AudioSystem, and Backend()
 * yields null until then and again after ForgetVoices. SyncPose moves the voices, and
 * ReleaseFinishedOneShots frees those that have ended.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace tc {

// Voices stay with the original: with a shared id, one source's release would silence the other.
AudioSource::AudioSource(const AudioSource& other) : Behaviour(other), settings_(other.settings_) {}

// ---------------------------------------------------------------- settings

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == settings_.clip) return;
  settings_.clip = std::move(clip);
  // The main voice would otherwise play on with the old clip. One-shots carry their own clips and
  // continue; the new clip waits for Play.
  if (AudioBackend* b = Backend(); b && voice_ != kNoVoice) b->Stop(voice_);
}

void AudioSource::SetVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume == settings_.volume) return;
  settings_.volume = volume;
  PushGains();
}

void AudioSource::SetMute(bool mute) {
  if (mute == settings_.mute) return;
  settings_.mute = mute;
  PushGains();
}

void AudioSource::SetPitch(float pitch) {
  // The backend contract needs a rate above 0, hence the floor.
  pitch = std::max(pitch, kMinPitch);
  if (pitch == settings_.pitch) return;
  settings_.pitch = pitch;
  PushPitch();
}

void AudioSource::SetLoop(bool loop) {
  if (loop == settings_.loop) return;
  settings_.loop = loop;
  // One-shots never loop.
  if (AudioBackend* b = Backend(); b && voice_ != kNoVoice) b->SetLooping(voice_, loop);
}

void AudioSource::SetSpatialBlend(float blend) {
  settings_.spatial.spatialBlend = std::clamp(blend, 0.0f, 1.0f);
  PushSpatial();
}

void AudioSource::SetMinDistance(float distance) {
  settings_.spatial.minDistance = std::max(0.0f, distance);
  PushSpatial();
}

void AudioSource::SetMaxDistance(float distance) {
  settings_.spatial.maxDistance = std::max(0.0f, distance);
  PushSpatial();
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
  settings_.spatial.rolloffMode = mode;
  PushSpatial();
}

void AudioSource::SetDopplerLevel(float level) {
  settings_.spatial.dopplerLevel = std::max(0.0f, level);
  PushSpatial();
}

namespace {

float gGroupVolumes[2] = {1, 1};  // by AudioGroup

}  // namespace

float AudioSource::groupVolume(AudioGroup group) { return gGroupVolumes[static_cast<int>(group)]; }

void AudioSource::SetGroupVolume(AudioGroup group, float volume) {
  gGroupVolumes[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
  // Voices hold a finished gain, so those already made need a new push; later ones read the group
  // volume in NewVoice.
  if (AudioSystem* system = AudioSystem::Find()) {
    for (AudioSource* source : system->sources_) source->PushGains();
  }
}

void AudioSource::SetGroup(AudioGroup group) {
  settings_.group = group;
  PushGains();
}

// The group factor comes after the clamp, so it lowers even a boosted one-shot: volume 0.8 at
// scale 1.5 gives 1.2, held at 1, and a group at 0.5 makes it 0.5.
float AudioSource::VoiceGain(float volumeScale) const {
  if (settings_.mute) return 0.0f;
  return std::clamp(settings_.volume * volumeScale, 0.0f, 1.0f) * groupVolume(settings_.group);
}

// Visits the main voice with scale 1, then the one-shots with their own. f must not add or remove
// one-shots, since the loop runs over the live list.
template <class F>
void AudioSource::ForEachVoice(F&& f) const {
  if (voice_ != kNoVoice) f(voice_, 1.0f);
  for (const OneShot& shot : oneShots_) f(shot.voice, shot.volumeScale);
}

void AudioSource::PushGains() {
  if (AudioBackend* b = Backend())
    ForEachVoice([&](VoiceId v, float scale) { b->SetGain(v, VoiceGain(scale)); });
}

void AudioSource::PushPitch() {
  if (AudioBackend* b = Backend()) ForEachVoice([&](VoiceId v, float) { b->SetPitch(v, settings_.pitch); });
}

void AudioSource::PushSpatial() {
  if (AudioBackend* b = Backend())
    ForEachVoice([&](VoiceId v, float) { b->SetSpatial(v, settings_.spatial); });
}

// ---------------------------------------------------------------- playback

AudioBackend* AudioSource::Backend() const {
  // Without voices there is nothing to tell the backend.
  if (!registered_) return nullptr;
  AudioSystem* system = AudioSystem::Find();
  return system ? &system->backend() : nullptr;
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("AudioSource on '", gameObject() ? gameObject()->name() : std::string("?"), "': ", what,
               " ignored, the source is disabled or its object inactive");
  return false;
}

VoiceId AudioSource::NewVoice(AudioSystem& system, float volumeScale, bool looping) {
  AudioBackend& b = system.backend();
  // A full device drops the sound; the game carries on.
  const VoiceId v = b.CreateVoice();
  // Leaving before registration keeps a source without voices out of the system.
  if (v == kNoVoice) return kNoVoice;
  if (!registered_) {
    registered_ = true;
    system.Register(this);
    // Taken afresh, because a position left from earlier playing would make the next SyncPose read
    // the whole move since then as one frame's velocity.
    lastPosition_ = transform()->position();
    velocity_ = Vector3(0, 0, 0);
  }
  b.SetGain(v, VoiceGain(volumeScale));
  b.SetPitch(v, settings_.pitch);
  b.SetLooping(v, looping);
  b.SetSpatial(v, settings_.spatial);
  b.SetPosition(v, lastPosition_);
  b.SetVelocity(v, velocity_);
  return v;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  AudioSystem& system = AudioSystem::Get();
  // A later Play reuses the voice and restarts the clip from 0, even if it was paused.
  if (voice_ == kNoVoice) voice_ = NewVoice(system, 1, settings_.loop);
  if (voice_ == kNoVoice) return;
  if (settings_.clip) {
    system.backend().Play(voice_, settings_.clip, 0);
  } else {
    system.backend().Stop(voice_);
  }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource on '", gameObject() ? gameObject()->name() : std::string("?"),
                 "': PlayOneShot without a clip");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  AudioSystem& system = AudioSystem::Get();
  volumeScale = std::max(0.0f, volumeScale);
  // A voice of its own lets one-shots overlap; without looping it reaches kStopped by itself and
  // can be collected.
  const VoiceId v = NewVoice(system, volumeScale, false);
  if (v == kNoVoice) return;
  system.backend().Play(v, clip, 0);
  // The scale is kept so that later volume changes preserve it.
  oneShots_.push_back({v, volumeScale});
}

// The main voice is kept for the next Play, while one-shots are destroyed since nothing restarts
// them. The source stays registered.
void AudioSource::Stop() {
  AudioBackend* b = Backend();
  if (!b) return;
  if (voice_ != kNoVoice) b->Stop(voice_);
  for (const OneShot& shot : oneShots_) b->DestroyVoice(shot.voice);
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (AudioBackend* b = Backend()) ForEachVoice([&](VoiceId v, float) { b->Pause(v); });
}

// Resume ignores voices that are not paused, so stopped ones stay silent.
void AudioSource::UnPause() {
  if (AudioBackend* b = Backend()) ForEachVoice([&](VoiceId v, float) { b->Resume(v); });
}

// True while a one-shot sounds, even with the main voice stopped; false when all are paused.
bool AudioSource::isPlaying() const {
  AudioBackend* b = Backend();
  if (!b) return false;
  bool playing = false;
  ForEachVoice(
      [&](VoiceId v, float) { playing = playing || b->QueryVoice(v).state == VoiceState::kPlaying; });
  return playing;
}

float AudioSource::time() const {
  AudioBackend* b = Backend();
  return b && voice_ != kNoVoice ? b->QueryVoice(voice_).offset : 0.0f;
}

// ---------------------------------------------------------------- life cycle

void AudioSource::OnEnable() {
  AudioSystem::Get();
  // Runs at every enabling, not just the first.
  if (settings_.playOnAwake && settings_.clip) Play();
}

void AudioSource::OnDisable() { ReleaseVoices(); }

void AudioSource::OnDestroy() { ReleaseVoices(); }

// After OnDisable has run, the call from OnDestroy finds registered_ false and returns. With the
// system gone, the ids are merely forgotten.
void AudioSource::ReleaseVoices() {
  if (!registered_) return;
  if (AudioSystem* system = AudioSystem::Find()) {
    ForEachVoice([&](VoiceId v, float) { system->backend().DestroyVoice(v); });
    system->Unregister(this);
  }
  ForgetVoices();
}

// Tells the backend nothing, so voices that still exist must be destroyed first, while their ids
// are known.
void AudioSource::ForgetVoices() {
  voice_ = kNoVoice;
  oneShots_.clear();
  registered_ = false;
}

void AudioSource::SyncPose(AudioBackend& backend, float unscaledDeltaTime) {
  const Vector3 position = transform()->position();
  const Vector3 velocity =
      unscaledDeltaTime > 0 ? (position - lastPosition_) / unscaledDeltaTime : Vector3(0, 0, 0);
  // A source that has just halted has an unchanged position but an old velocity: after 0.5 m in
  // 0.02 s (25 m/s), the next frame must still push 0, or the Doppler shift would linger.
  if (position == lastPosition_ && velocity == velocity_) return;
  lastPosition_ = position;
  velocity_ = velocity;
  ForEachVoice([&](VoiceId v, float) {
    backend.SetPosition(v, position);
    backend.SetVelocity(v, velocity);
  });
}

// Paused one-shots are not kStopped and survive for UnPause. The main voice is left alone, as Play
// reuses it.
void AudioSource::ReleaseFinishedOneShots(AudioBackend& backend) {
  std::erase_if(oneShots_, [&](const OneShot& shot) {
    if (backend.QueryVoice(shot.voice).state != VoiceState::kStopped) return false;
    backend.DestroyVoice(shot.voice);
    return true;
  });
}

}  // namespace tc
