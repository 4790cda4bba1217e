// Audio at start-up and per frame.
//  - The whole catalogue of game sounds is synthesised when the game starts; it must stay well under a
//    second of the start-up budget.
//  - Each frame the audio system moves every sounding voice (position and velocity, so gain, pitch and
//    placement change). Ours goes through the OpenAL backend; the raw run sets the same three source
//    properties with plain AL calls and the same attenuation and Doppler maths. Neither renders: that is the
//    device's own thread, not the frame's.
#include <AL/al.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/Summary.h"
#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioMath.h"
#include "engine/audio/OpenAlAudioBackend.h"

namespace {

constexpr int kVoices = 64;

void BM_GameSoundsBuild(benchmark::State& state) {
  for (auto _ : state) {
    tc::GameSounds sounds;
    benchmark::DoNotOptimize(sounds.entries().data());
  }
}
BENCHMARK(BM_GameSoundsBuild)->Unit(benchmark::kMillisecond);

tc::VoiceSpatial CarSpatial() {
  tc::VoiceSpatial spatial;
  spatial.spatialBlend = 1;
  spatial.maxDistance = 50;
  spatial.rolloffMode = tc::AudioRolloffMode::kLinear;
  return spatial;
}

// Where voice i is on frame f (m) and how fast it goes (m/s): cars circling the listener.
tc::Vector3 Position(int i, int f) {
  const float a = 0.01f * static_cast<float>(f) + static_cast<float>(i);
  return {20 * std::cos(a), 0, 20 * std::sin(a)};
}
tc::Vector3 Velocity(int i, int f) {
  const float a = 0.01f * static_cast<float>(f) + static_cast<float>(i);
  return {-12 * std::sin(a), 0, 12 * std::cos(a)};
}

void BM_OpenAlMoveVoices(benchmark::State& state) {
  auto backend = tc::OpenAlAudioBackend::TryCreateOffline();
  if (!backend) {
    state.SkipWithError("no OpenAL loopback device");
    return;
  }
  std::vector<tc::VoiceId> voices;
  for (int i = 0; i < kVoices; ++i) {
    voices.push_back(backend->CreateVoice());
    backend->SetSpatial(voices.back(), CarSpatial());
  }
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kVoices; ++i) {
      backend->SetPosition(voices[static_cast<size_t>(i)], Position(i, frame));
      backend->SetVelocity(voices[static_cast<size_t>(i)], Velocity(i, frame));
    }
    backend->Update(0);  // pushes the frame's changes; no time passes, so nothing renders
    ++frame;
  }
}
BENCHMARK(BM_OpenAlMoveVoices)->Repetitions(tc::bench::kRatioRepetitions);

void BM_RawAlMoveVoices(benchmark::State& state) {
  auto backend = tc::OpenAlAudioBackend::TryCreateOffline();  // for its device and context
  if (!backend) {
    state.SkipWithError("no OpenAL loopback device");
    return;
  }
  backend->CreateVoice();  // makes the backend's context current
  std::vector<ALuint> sources(kVoices);
  alGenSources(kVoices, sources.data());
  const tc::VoiceSpatial spatial = CarSpatial();
  const tc::ListenerPose listener;
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kVoices; ++i) {
      const tc::Vector3 p = Position(i, frame);
      const tc::Vector3 v = Velocity(i, frame);
      const ALuint s = sources[static_cast<size_t>(i)];
      alSource3f(s, AL_POSITION, p.x, p.y, -p.z);
      alSourcef(s, AL_GAIN, tc::SpatialGain(spatial, p, listener.position));
      alSourcef(s, AL_PITCH, tc::SpatialPitch(spatial, p, v, listener));
    }
    ++frame;
  }
  alDeleteSources(kVoices, sources.data());
}
BENCHMARK(BM_RawAlMoveVoices)->Repetitions(tc::bench::kRatioRepetitions);

TC_TIME_BUDGET("game_sounds_build", "BM_GameSoundsBuild", "ms", 500);
TC_RATIO("openal_voices_64", tc::bench::RepeatedRun("BM_OpenAlMoveVoices", tc::bench::kRatioRepetitions),
         tc::bench::RepeatedRun("BM_RawAlMoveVoices", tc::bench::kRatioRepetitions), 1.3);

}  // namespace
