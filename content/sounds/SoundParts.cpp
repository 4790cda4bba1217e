/*
 * Renders the building blocks of the game's sounds and finishes buffers into clips. Each generator
 * fills a new buffer sample by sample, multiplying a source by a loudness envelope; recipes mix
 * these buffers and pass the sum to OneShot or Loop, which set the peak and take the clip.
 */
#include "content/sounds/SoundParts.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthFm.h"
#include "engine/audio/SynthOscillator.h"
#include "engine/audio/SynthRandom.h"

namespace tc {
namespace {

// At 22050 Hz this is an update about every 0.7 ms. Voice also advances its pitch drift at this
// interval, so changing it alters how fast voices wander.
constexpr int kControlInterval = 16;  // samples between filter updates

}  // namespace

// The fades come after the trim because the cut makes a new end, which would click if left abrupt.
std::shared_ptr<AudioClip> SoundParts::OneShot(SynthBuffer buffer, std::string name, float peak) {
  buffer.TrimTail(0.001f, 0.01f);
  buffer.Normalize(peak);
  buffer.FadeIn(0.001f);
  buffer.FadeOut(0.01f);
  return buffer.TakeClip(std::move(name));
}

// Nothing is trimmed or faded, since either would be heard at every pass.
std::shared_ptr<AudioClip> SoundParts::Loop(SynthBuffer buffer, std::string name, float peak) {
  buffer.RemoveDc();
  buffer.Normalize(peak);
  return buffer.TakeClip(std::move(name));
}

SynthBuffer SoundParts::Thump(int rate, float startHz, float endHz, float decay) {
  SynthBuffer out(rate, decay * 1.2f);
  const SynthEnvelope level = SynthEnvelope::Hit(0.002f, decay);
  double phase = 0;
  // Phase is summed from the current frequency, so the wave stays continuous while the pitch
  // falls. From 90 to 35 Hz with a decay of 0.4 s, the pitch is down to about 55 Hz after 0.1 s.
  out.Fill([&](int, float t) {
    // Most of the glide happens at once, as a drum skin's or a body's does.
    const float glide = std::exp(-t / std::max(0.005f, decay * 0.25f));
    const float f = endHz + (startHz - endHz) * glide;
    phase += f / rate;
    return level.At(t) * SynthSine(static_cast<float>(phase - std::floor(phase)));
  });
  return out;
}

SynthBuffer SoundParts::Noise(int rate, float seconds, const NoiseShape& shape, const SynthEnvelope& loudness,
                              std::uint64_t seed) {
  SynthBuffer out(rate, seconds);
  SynthNoise noise(shape.colour, seed);
  SynthFilter filter(shape.filter, rate, shape.cutoffFrom, shape.q);
  const float ratio = shape.cutoffTo / std::max(1.0f, shape.cutoffFrom);
  const float length = std::max(1e-3f, seconds);
  out.Fill([&](int i, float t) {
    // The cutoff moves by equal ratios in equal times: from 5000 to 600 Hz it passes about 1730 Hz
    // halfway, not 2800.
    if (i % kControlInterval == 0) filter.SetCutoff(shape.cutoffFrom * std::pow(ratio, t / length));
    return loudness.At(t) * filter.Process(noise.Next());
  });
  return out;
}

SynthBuffer SoundParts::Chirp(int rate, float fromHz, float toHz, float seconds) {
  SynthBuffer out(rate, seconds);
  const SynthEnvelope level{{0, 0}, {0.004f, 1}, {seconds, 0, 3}};
  double phase = 0;
  out.Fill([&](int, float t) {
    const float x = t / seconds;
    // Both fromHz and seconds are divided by and must be above zero. From 400 to 1600 Hz the
    // halfway pitch is 800 Hz.
    phase += (fromHz * std::pow(toHz / fromHz, x)) / rate;
    return level.At(t) * SynthSine(static_cast<float>(phase - std::floor(phase)));
  });
  return out;
}

SynthBuffer SoundParts::Clang(int rate, float carrierHz, float ratio, float index, float decay) {
  SynthBuffer out(rate, decay * 1.5f);
  SynthFm fm(rate, ratio);
  const SynthEnvelope level = SynthEnvelope::Hit(0.001f, decay);
  // The modulation fades twice as fast as the level, so the clang starts harsh and rings out as a
  // purer tone.
  const SynthEnvelope brightness = SynthEnvelope::Hit(0.001f, decay * 0.5f);
  out.Fill([&](int, float t) { return level.At(t) * fm.Next(carrierHz, index * brightness.At(t)); });
  return out;
}

SynthBuffer SoundParts::Voice(int rate, const VoiceLine& line) {
  SynthBuffer out(rate, line.seconds);
  SynthOscillator glottis(SynthWave::kSaw, rate);
  SynthOscillator vibrato(SynthWave::kSine, rate);
  SynthNoise breath(SynthNoiseColour::kPink, line.seed);
  SynthRandom jitter(line.seed * 7919 + 1);
  // The vocal folds' buzz has most of its energy low; a gentle low-pass gives it a voice's tilt.
  SynthFilter tilt(SynthFilterMode::kLowPass, rate, 2500 * line.size * line.brightness, 0.5f);
  SynthFormant mouth(rate, line.size);
  float wander = 0;  // slow random pitch drift, fraction
  out.Fill([&](int i, float t) {
    // The first sample is an update too, so the vowel is set before the mouth filters anything.
    // The drift is smoothed over about 50 updates, some 36 ms.
    if (i % kControlInterval == 0) {
      mouth.SetVowel(line.from, line.to, line.vowel.At(t));
      wander = 0.98f * wander + 0.02f * jitter.Bipolar() * 0.05f;
    }
    const float pitch = line.pitch.At(t) * (1 + line.vibratoDepth * vibrato.Next(line.vibratoRate) + wander);
    float buzz = glottis.Next(pitch);
    if (line.roughness > 0) {
      // A strained voice: the buzz wavers cycle to cycle and clips.
      buzz = SynthBuffer::SoftClip((1 + 4 * line.roughness) * buzz *
                                   (1 + line.roughness * 0.5f * jitter.Bipolar()));
    }
    // Breath bypasses the tilt filter and keeps its top. At the default 0.15 the mix is 0.85 of
    // buzz and 0.3 of noise.
    const float source = (1 - line.breath) * tilt.Process(buzz) + line.breath * 2.0f * breath.Next();
    return line.loudness.At(t) * mouth.Process(source);
  });
  return out;
}

}  // namespace tc
