#include "content/sounds/InterfaceSounds.h"

#include <cmath>

#include "content/sounds/SoundParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthOscillator.h"

namespace tc {
namespace {

constexpr int kRate = SoundParts::kRate;

// A short tone on a wave with a fast attack and a decay (s); frequency in Hz.
SynthBuffer Blip(SynthWave wave, float frequency, float seconds, float decay) {
  SynthBuffer out(kRate, seconds);
  SynthOscillator osc(wave, kRate);
  const SynthEnvelope level{
      {0, 0}, {0.002f, 1}, {seconds, 0, static_cast<int>(std::lround(seconds / decay))}};
  out.Fill([&](int, float t) { return level.At(t) * osc.Next(frequency); });
  return out;
}

}  // namespace

std::shared_ptr<AudioClip> InterfaceSounds::Click() {
  SynthBuffer out(kRate, 0.04f);
  out.Mix(Blip(SynthWave::kSine, 1900, 0.035f, 0.006f), 0, 0.8f);
  out.Mix(Blip(SynthWave::kTriangle, 3800, 0.012f, 0.002f), 0, 0.3f);
  SoundParts::NoiseShape tick;
  tick.filter = SynthFilterMode::kHighPass;
  tick.cutoffFrom = tick.cutoffTo = 4000;
  out.Mix(SoundParts::Noise(kRate, 0.006f, tick, SynthEnvelope::Hit(0.0003f, 0.004f), 11), 0, 0.4f);
  return SoundParts::OneShot(std::move(out), "click", 0.7f);
}

std::shared_ptr<AudioClip> InterfaceSounds::ModeClick() {
  SynthBuffer out(kRate, 0.13f);
  out.Mix(Blip(SynthWave::kTriangle, 880, 0.05f, 0.02f), 0);
  out.Mix(Blip(SynthWave::kTriangle, 1320, 0.07f, 0.025f), out.FrameOf(0.055f));
  return SoundParts::OneShot(std::move(out), "click_mode", 0.7f);
}

std::shared_ptr<AudioClip> InterfaceSounds::Coin() {
  // Two bright notes a fourth apart, the second ringing on: B5 then E6.
  SynthBuffer out(kRate, 0.5f);
  SynthBuffer first = Blip(SynthWave::kSquare, NoteFrequency(83), 0.08f, 0.2f);
  SynthBuffer second = Blip(SynthWave::kSquare, NoteFrequency(88), 0.42f, 0.12f);
  out.Mix(first, 0, 0.5f);
  out.Mix(second, out.FrameOf(0.075f), 0.5f);
  // A square at these pitches is harsh through a small speaker; take its top off.
  SynthFilter soften(SynthFilterMode::kLowPass, kRate, 5000, 0.7f);
  out.Process([&](float s) { return soften.Process(s); });
  return SoundParts::OneShot(std::move(out), "coin", 0.6f);
}

}  // namespace tc
