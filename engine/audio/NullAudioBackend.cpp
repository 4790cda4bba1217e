/*
 * Simulates playback as a table of voices whose offsets advance only in Update. The setters just
 * store values; PlaybackRate and GainAtListener work out the results from them and the listener
 * pose on demand. Calls with an unknown voice id do nothing or give an empty result, so callers
 * need not check first.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMath.h"

namespace tc {
namespace {
// s; a clip whose end falls within rounding of the frame boundary ends on that frame.
constexpr double kEndSlack = 1e-6;
}  // namespace

VoiceId NullAudioBackend::CreateVoice() {
  // Ids count up and are not handed out again, so an id kept after DestroyVoice finds no voice
  // rather than someone else's.
  const VoiceId id = nextVoice_++;
  voices_.emplace(id, Voice{});
  return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

NullAudioBackend::Voice* NullAudioBackend::Mutable(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioBackend::Voice* NullAudioBackend::FindVoice(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float offsetSeconds) {
  Voice* v = Mutable(voice);
  if (!v) return;
  v->clip = clip;
  // Nothing left to play: the voice ends up stopped at 0 but still holds the clip. Only a clip of
  // positive length gets past here, which Update needs for its clip pointer and its fmod.
  if (!clip || clip->length() <= 0 || offsetSeconds >= clip->length()) {
    v->state = VoiceState::kStopped;
    v->offset = 0;
    return;
  }
  v->state = VoiceState::kPlaying;
  v->offset = std::max(0.0f, offsetSeconds);
}

void NullAudioBackend::Stop(VoiceId voice) {
  if (Voice* v = Mutable(voice)) {
    v->state = VoiceState::kStopped;
    v->offset = 0;
  }
}

void NullAudioBackend::Pause(VoiceId voice) {
  // Only a playing voice can become paused, so Pause followed by Resume cannot start one that has
  // already stopped.
  if (Voice* v = Mutable(voice); v && v->state == VoiceState::kPlaying) v->state = VoiceState::kPaused;
}

void NullAudioBackend::Resume(VoiceId voice) {
  if (Voice* v = Mutable(voice); v && v->state == VoiceState::kPaused) v->state = VoiceState::kPlaying;
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
  if (Voice* v = Mutable(voice)) v->gain = gain;
}
void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Mutable(voice)) v->pitch = pitch;
}
void NullAudioBackend::SetLooping(VoiceId voice, bool looping) {
  if (Voice* v = Mutable(voice)) v->looping = looping;
}
void NullAudioBackend::SetSpatial(VoiceId voice, const VoiceSpatial& spatial) {
  if (Voice* v = Mutable(voice)) v->spatial = spatial;
}
void NullAudioBackend::SetPosition(VoiceId voice, const Vector3& position) {
  if (Voice* v = Mutable(voice)) v->position = position;
}
void NullAudioBackend::SetVelocity(VoiceId voice, const Vector3& velocity) {
  if (Voice* v = Mutable(voice)) v->velocity = velocity;
}

void NullAudioBackend::Update(float unscaledDeltaTime) {
  if (unscaledDeltaTime <= 0) return;
  for (auto& [id, v] : voices_) {
    if (v.state != VoiceState::kPlaying) continue;
    const double length = v.clip->length();
    v.offset += static_cast<double>(unscaledDeltaTime) * std::max(0.0f, PlaybackRate(id));
    if (v.offset + kEndSlack < length) continue;
    if (v.looping) {
      // The overshoot carries into the next round: a 2 s clip at 1.9 s, advanced by 0.25 s, goes
      // on at 0.15 s. Steps longer than the clip wrap as often as needed.
      v.offset = std::fmod(v.offset, length);
      // An offset that passed the end test only through the slack, such as 1.9999995 of 2, is left
      // unchanged by fmod and has to be wrapped here.
      if (v.offset + kEndSlack >= length) v.offset = 0;
    } else {
      v.state = VoiceState::kStopped;
      v.offset = 0;
    }
  }
}

VoiceStatus NullAudioBackend::QueryVoice(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  if (!v) return {};
  return {v->state, static_cast<float>(v->offset)};
}

int NullAudioBackend::playingVoiceCount() const {
  return static_cast<int>(std::count_if(
      voices_.begin(), voices_.end(), [](const auto& p) { return p.second.state == VoiceState::kPlaying; }));
}

float NullAudioBackend::GainAtListener(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  if (!v) return 0;
  return listenerGain_ * v->gain * SpatialGain(v->spatial, v->position, listener_.position);
}

float NullAudioBackend::PlaybackRate(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  if (!v) return 0;
  return v->pitch * SpatialPitch(v->spatial, v->position, v->velocity, listener_);
}

}  // namespace tc
