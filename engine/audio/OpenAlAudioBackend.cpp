/*
 * Plays voices through OpenAL sources and keeps a copy of each voice's settings beside its source.
 * Most setters only store a value and queue the voice; Flush turns the stored values into source
 * state, from Update or just before a start. Play, stop, pause and looping go to OpenAL directly,
 * and QueryVoice reads state and offset back from it. OpenAL calls act on the current context, so
 * methods make the device current before their first one. On a loopback device Update also renders
 * the frame's audio, which is what moves playback on.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMath.h"
#include "engine/audio/OpenAlClipBuffer.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Log.h"

namespace tc {
namespace {

constexpr int kRenderChunk = 4096;  // frames per loopback render call

// Our world is left-handed (+Z forward), OpenAL's right-handed (-Z forward): mirror z.
void ToAl(const Vector3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::TryCreate() { return TryCreate(Options{}); }

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::TryCreateOffline() {
  return TryCreateOffline(OfflineOptions{});
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::TryCreate(const Options& options) {
  std::string error;
  std::shared_ptr<OpenAlDevice> device = OpenAlDevice::OpenOutput(options.deviceName, error);
  if (!device) {
    Log::Warning("audio: ", error, "; the game runs without sound");
    return nullptr;
  }
  auto backend = Make(std::move(device), options.maxVoices, false);
  // The device has been moved into the backend by now, so the values are asked of the backend;
  // maxVoices() is the number after limiting, not the one in the options.
  Log::Info("audio: playing through '", backend->deviceName(), "' at ", backend->outputSampleRate(),
            " Hz, up to ", backend->maxVoices(), " voices");
  return backend;
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::TryCreateOffline(const OfflineOptions& options) {
  std::string error;
  std::shared_ptr<OpenAlDevice> device = OpenAlDevice::OpenLoopback(options.sampleRate, error);
  if (!device) {
    Log::Warning("audio: cannot render offline: ", error);
    return nullptr;
  }
  return Make(std::move(device), options.maxVoices, options.keepOutput);
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Make(std::shared_ptr<OpenAlDevice> device,
                                                             int maxVoices, bool keepOutput) {
  // The constructor is private, which rules out std::make_unique.
  return std::unique_ptr<OpenAlAudioBackend>(
      new OpenAlAudioBackend(std::move(device), maxVoices, keepOutput));
}

// A maxVoices of 0 or less means the device's limit, and a larger one is cut down to it: with a
// limit of 256, both 0 and 500 give 256. The limit is read through device_, since the parameter
// has already been moved from; device_ must therefore stay declared before maxVoices_.
OpenAlAudioBackend::OpenAlAudioBackend(std::shared_ptr<OpenAlDevice> device, int maxVoices, bool keepOutput)
    : device_(std::move(device)),
      maxVoices_(maxVoices > 0 ? std::min(maxVoices, device_->sourceLimit()) : device_->sourceLimit()),
      keepOutput_(keepOutput) {
  // Gives OpenAL the same starting pose that the gain and pitch calculations read from listener_.
  SetListenerPose(listener_);
}

// Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to a
// source.
OpenAlAudioBackend::~OpenAlAudioBackend() {
  device_->MakeCurrent();
  for (auto& [id, v] : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (ALuint source : freeSources_) alDeleteSources(1, &source);
  // Drops the voices' hold on their clips. Buffers that die with a clip here fail the lock below;
  // those of clips that live on are released explicitly.
  voices_.clear();
  for (auto& [raw, weak] : buffers_) {
    if (auto buffer = weak.lock()) buffer->Release();
  }
}

const std::string& OpenAlAudioBackend::deviceName() const { return device_->name(); }

int OpenAlAudioBackend::outputSampleRate() const { return device_->sampleRate(); }

bool OpenAlAudioBackend::offline() const { return device_->loopback(); }

OpenAlAudioBackend::Voice* OpenAlAudioBackend::Find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const OpenAlAudioBackend::Voice* OpenAlAudioBackend::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- clips

OpenAlClipBuffer* OpenAlAudioBackend::BufferFor(AudioClip& clip) {
  AudioClip::BackendHandle& handle = clip.backendHandle;
  // The owner tag alone could match a later backend at the same address: trust only buffers this backend
  // made and that still sit on its device.
  if (handle.owner == this && handle.data) {
    // The handle's data is used only as a key until the entry found in buffers_ shows that it is a
    // buffer made here.
    auto it = buffers_.find(handle.data.get());
    if (it != buffers_.end()) {
      auto buffer = it->second.lock();
      if (buffer && buffer.get() == handle.data.get() && buffer->IsOn(device_)) return buffer.get();
    }
  }
  std::string error;
  std::shared_ptr<OpenAlClipBuffer> buffer = OpenAlClipBuffer::Upload(device_, clip, error);
  if (!buffer) {
    Log::Warning("audio: clip '", clip.name(), "' cannot be played: ", error);
    return nullptr;
  }
  // Entries of buffers that have since died are swept out at each upload, so the map does not grow
  // with every clip ever loaded.
  std::erase_if(buffers_, [](const auto& entry) { return entry.second.expired(); });
  buffers_[buffer.get()] = buffer;
  handle.owner = this;
  // The clip's handle is the owner; buffers_ holds only a weak reference. The returned pointer is
  // good for as long as the handle keeps this buffer.
  handle.data = buffer;
  return buffer.get();
}

void OpenAlAudioBackend::PrepareClip(AudioClip& clip) {
  if (clip.frameCount() > 0) BufferFor(clip);
}

// ---------------------------------------------------------------- voices

VoiceId OpenAlAudioBackend::CreateVoice() {
  device_->MakeCurrent();
  ALuint source = 0;
  if (static_cast<int>(voices_.size()) < maxVoices_) {
    if (!freeSources_.empty()) {
      source = freeSources_.back();
      freeSources_.pop_back();
    } else {
      // Clears any error left by an earlier call, so the check below sees only that of
      // alGenSources.
      alGetError();
      alGenSources(1, &source);
      if (alGetError() != AL_NO_ERROR) source = 0;
    }
  }
  if (source == 0) {
    if (!warnedFull_) {
      Log::Warning("audio: all ", voices_.size(),
                   " voices are sounding; new sounds are dropped until one ends");
      warnedFull_ = true;
    }
    return kNoVoice;
  }
  const VoiceId id = nextVoice_++;
  Voice& v = voices_.emplace(id, Voice{}).first->second;
  v.source = source;
  // A pooled source comes back placed in the world; make it match the voice's settings.
  v.relative = false;
  // Also clears the dirty flag, which a new voice starts with. Left set, it would make MarkDirty
  // return early and the voice's later changes would not be queued.
  Flush(v);
  return id;
}

// The id may still be waiting in dirty_; FlushAll looks each id up again and passes over those
// that are gone.
void OpenAlAudioBackend::DestroyVoice(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  device_->MakeCurrent();
  const ALuint source = it->second.source;
  // Back to a blank source for the next voice: the rest is set by Flush when it is handed out.
  alSourceStop(source);
  // Detaching lets the clip's buffer be deleted while the source waits in the pool.
  alSourcei(source, AL_BUFFER, 0);
  alSourcei(source, AL_LOOPING, AL_FALSE);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
  freeSources_.push_back(source);
  voices_.erase(it);
}

void OpenAlAudioBackend::Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float offsetSeconds) {
  Voice* v = Find(voice);
  if (!v) return;
  device_->MakeCurrent();
  // A source takes a new buffer only while it is not playing.
  alSourceRewind(v->source);
  // With the buffer detached, each early return below leaves the voice silent and QueryVoice
  // reporting it as neither playing nor paused.
  alSourcei(v->source, AL_BUFFER, 0);
  // The voice shares ownership of the clip, so the buffer in the clip's handle stays alive while
  // the source uses it.
  v->clip = clip;
  if (!clip || clip->length() <= 0 || offsetSeconds >= clip->length()) return;
  OpenAlClipBuffer* buffer = BufferFor(*clip);
  if (!buffer) return;
  alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer->name()));
  // On a source that is not playing, OpenAL keeps the offset and applies it at the next
  // alSourcePlay.
  if (offsetSeconds > 0) alSourcef(v->source, AL_SEC_OFFSET, offsetSeconds);
  // Heard from its first sample with what was set this frame.
  if (v->dirty || listenerMoved_) Flush(*v);
  alSourcePlay(v->source);
}

void OpenAlAudioBackend::Stop(VoiceId voice) {
  if (const Voice* v = Find(voice)) {
    device_->MakeCurrent();
    alSourceStop(v->source);
  }
}

void OpenAlAudioBackend::Pause(VoiceId voice) {
  const Voice* v = Find(voice);
  if (!v) return;
  device_->MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) alSourcePause(v->source);
}

void OpenAlAudioBackend::Resume(VoiceId voice) {
  const Voice* v = Find(voice);
  if (!v) return;
  device_->MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  // alSourcePlay would restart a playing source and start a stopped one from the beginning, so
  // only a paused one may get through.
  if (state == AL_PAUSED) alSourcePlay(v->source);
}

// The flag keeps a voice from being queued again with each setter. Play can flush a voice whose id
// is still queued, and a later change then queues it a second time; FlushAll handles the first
// entry and skips the second, as the flag is clear by then.
void OpenAlAudioBackend::MarkDirty(VoiceId id, Voice& v) {
  if (v.dirty) return;
  v.dirty = true;
  dirty_.push_back(id);
}

void OpenAlAudioBackend::SetGain(VoiceId voice, float gain) {
  if (Voice* v = Find(voice)) {
    v->gain = gain;
    MarkDirty(voice, *v);
  }
}

void OpenAlAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice)) {
    v->pitch = pitch;
    MarkDirty(voice, *v);
  }
}

void OpenAlAudioBackend::SetLooping(VoiceId voice, bool looping) {
  if (const Voice* v = Find(voice)) {
    device_->MakeCurrent();
    // Looping is not part of Flush, so it is set on the source at once and not kept in the voice.
    alSourcei(v->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  }
}

void OpenAlAudioBackend::SetSpatial(VoiceId voice, const VoiceSpatial& spatial) {
  if (Voice* v = Find(voice)) {
    v->spatial = spatial;
    MarkDirty(voice, *v);
  }
}

void OpenAlAudioBackend::SetPosition(VoiceId voice, const Vector3& position) {
  if (Voice* v = Find(voice)) {
    v->position = position;
    MarkDirty(voice, *v);
  }
}

void OpenAlAudioBackend::SetVelocity(VoiceId voice, const Vector3& velocity) {
  if (Voice* v = Find(voice)) {
    v->velocity = velocity;
    MarkDirty(voice, *v);
  }
}

void OpenAlAudioBackend::Flush(Voice& v) {
  device_->MakeCurrent();
  // Any blend above 0 places the voice in the world; only 0 or less puts it at the ears.
  const bool relative = v.spatial.spatialBlend <= 0;
  if (!relative) {
    ALfloat position[3];
    ToAl(v.position, position);
    alSourcefv(v.source, AL_POSITION, position);
  }
  if (relative != v.relative) {
    alSourcei(v.source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
    // For a relative source the position is an offset from the listener, so the last world
    // position has to be replaced by zero.
    if (relative) alSource3f(v.source, AL_POSITION, 0, 0, 0);
    v.relative = relative;
  }
  // A voice gain of 0.5 with a spatial gain of 0.5 sets 0.25. The floor at 0 is there because
  // OpenAL rejects a negative gain and would keep the old one.
  alSourcef(v.source, AL_GAIN,
            std::max(0.0f, v.gain * SpatialGain(v.spatial, v.position, listener_.position)));
  alSourcef(v.source, AL_PITCH,
            std::max(0.0f, v.pitch * SpatialPitch(v.spatial, v.position, v.velocity, listener_)));
  v.dirty = false;
}

void OpenAlAudioBackend::FlushAll() {
  for (VoiceId id : dirty_) {
    // Looked up afresh, since the voice may have been destroyed or already flushed by Play since
    // it was queued.
    if (Voice* v = Find(id); v && v->dirty) Flush(*v);
  }
  dirty_.clear();
  if (!listenerMoved_) return;
  // Attenuation and Doppler depend on where the listener is.
  for (auto& [id, v] : voices_) {
    if (v.spatial.spatialBlend > 0) Flush(v);
  }
  listenerMoved_ = false;
}

// ---------------------------------------------------------------- listener

void OpenAlAudioBackend::SetListenerPose(const ListenerPose& pose) {
  listener_ = pose;
  device_->MakeCurrent();
  ALfloat position[3], velocity[3], orientation[6];
  ToAl(pose.position, position);
  ToAl(pose.velocity, velocity);
  ToAl(pose.forward, orientation);
  // OpenAL takes orientation as six floats, forward first and then up.
  ToAl(pose.up, orientation + 3);
  alListenerfv(AL_POSITION, position);
  alListenerfv(AL_VELOCITY, velocity);
  alListenerfv(AL_ORIENTATION, orientation);
  // Gains and pitches of positioned voices were worked out from the old pose; the next FlushAll
  // redoes them.
  listenerMoved_ = true;
}

void OpenAlAudioBackend::SetListenerGain(float gain) {
  device_->MakeCurrent();
  alListenerf(AL_GAIN, std::max(0.0f, gain));
}

// ---------------------------------------------------------------- time

void OpenAlAudioBackend::Update(float unscaledDeltaTime) {
  device_->MakeCurrent();
  // Comes before rendering, so that the audio of this frame is made with this frame's settings.
  FlushAll();
  if (device_->loopback()) {
    Render(unscaledDeltaTime);
    return;
  }
  // An output device runs on its own clock, so the frame time is not used on this path; all that
  // is left is to report a lost output, once.
  if (!warnedDisconnected_ && !device_->connected()) {
    Log::Warning("audio: the sound output '", deviceName(), "' went away; the game carries on without sound");
    warnedDisconnected_ = true;
  }
}

void OpenAlAudioBackend::Render(float unscaledDeltaTime) {
  if (unscaledDeltaTime <= 0) return;
  // Whole frames are rendered and the fraction is carried over, so rounding does not let the audio
  // drift from the game's clock. At 44100 Hz a step of 1/64 s is 689.0625 frames: 689 are rendered
  // now, and the leftover 0.0625 adds up to one extra frame after 16 such steps.
  pendingFrames_ += static_cast<double>(unscaledDeltaTime) * device_->sampleRate();
  int frames = static_cast<int>(std::floor(pendingFrames_));
  pendingFrames_ -= frames;
  while (frames > 0) {
    // Long steps are split to bound the scratch buffer: 10000 frames go out as 4096, 4096 and
    // 1808. Each frame takes two floats, left and right.
    const int chunk = std::min(frames, kRenderChunk);
    scratch_.resize(static_cast<size_t>(chunk) * 2);
    device_->Render(scratch_.data(), chunk);
    if (keepOutput_) output_.insert(output_.end(), scratch_.begin(), scratch_.end());
    frames -= chunk;
  }
}

std::vector<float> OpenAlAudioBackend::TakeOutput() {
  std::vector<float> out;
  // The swap hands over the samples without copying and leaves output_ empty for the next stretch.
  out.swap(output_);
  return out;
}

VoiceStatus OpenAlAudioBackend::QueryVoice(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return {};
  device_->MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  // A source that was rewound and not started is in OpenAL's initial state, which counts as not
  // sounding, just like a stopped one.
  if (state != AL_PLAYING && state != AL_PAUSED) return {};
  ALfloat offset = 0;
  alGetSourcef(v->source, AL_SEC_OFFSET, &offset);
  return {state == AL_PLAYING ? VoiceState::kPlaying : VoiceState::kPaused, offset};
}

}  // namespace tc
