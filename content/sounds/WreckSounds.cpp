#include "content/sounds/WreckSounds.h"

#include <cmath>

#include "content/sounds/SoundParts.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthNoise.h"
#include "engine/audio/SynthRandom.h"

namespace tc {
namespace {

constexpr int kRate = SoundParts::kRate;
constexpr float kTwoPi = 6.2831853f;

}  // namespace

std::shared_ptr<AudioClip> WreckSounds::FireLoop() {
  constexpr float kLength = 2;  // s
  SynthBuffer out(kRate, kLength);
  // The roar: low noise breathing in whole cycles of the loop, so the seam does not show.
  SynthNoise noise(SynthNoiseColour::kWhite, 2100);
  SynthFilter roar(SynthFilterMode::kLowPass, kRate, 300, 0.8f);
  SynthFilter hiss(SynthFilterMode::kBandPass, kRate, 2500, 0.9f);
  out.FillLoop([&](int i, float t) {
    if (i == 0) noise = SynthNoise(SynthNoiseColour::kWhite, 2100);
    const float n = noise.Next();
    const float breath = 0.75f + 0.15f * std::sin(kTwoPi * 1.5f * t) + 0.1f * std::sin(kTwoPi * 4 * t);
    return breath * (2.2f * roar.Process(n) + 0.12f * hiss.Process(n));
  });
  // The crackle: short bright pops at random, none across the seam.
  SynthRandom random(2200);
  SoundParts::NoiseShape pop;
  pop.filter = SynthFilterMode::kHighPass;
  pop.cutoffFrom = 1800;
  pop.cutoffTo = 1200;
  for (int k = 0; k < 26; ++k) {
    const float at = random.Range(0.02f, kLength - 0.08f);
    const float decay = random.Range(0.004f, 0.02f);
    out.Mix(SoundParts::Noise(kRate, decay * 3, pop, SynthEnvelope::Hit(0.0005f, decay), 2300 + k),
            out.FrameOf(at), random.Range(0.25f, 0.7f));
  }
  return SoundParts::Loop(std::move(out), "car_fire", 0.7f);
}

std::shared_ptr<AudioClip> WreckSounds::Explosion() {
  SynthBuffer out(kRate, 3.0f);
  SynthRandom random(2400);
  // The crack of the tank going ...
  SoundParts::NoiseShape crack;
  crack.filter = SynthFilterMode::kLowPass;
  crack.cutoffFrom = 7000;
  crack.cutoffTo = 900;
  out.Mix(SoundParts::Noise(kRate, 0.5f, crack, SynthEnvelope::Hit(0.001f, 0.12f), 2401), 0, 1.0f);
  // ... the boom, deep and long, the street throwing it back ...
  out.Mix(SoundParts::Thump(kRate, 70, 25, 1.1f), 0, 1.0f);
  SoundParts::NoiseShape rumble;
  rumble.filter = SynthFilterMode::kLowPass;
  rumble.cutoffFrom = 900;
  rumble.cutoffTo = 120;
  const SynthEnvelope roll{{0, 0}, {0.01f, 1}, {0.4f, 0.55f}, {2.6f, 0, 3}};
  out.Mix(SoundParts::Noise(kRate, 2.6f, rumble, roll, 2402), 0, 1.0f);
  out.Mix(SoundParts::Thump(kRate, 55, 25, 0.8f), out.FrameOf(0.32f), 0.35f);
  // ... and the pieces coming down.
  for (int k = 0; k < 12; ++k) {
    out.Mix(SoundParts::Clang(kRate, random.Range(300, 1400), random.Range(1.3f, 2.7f), random.Range(2, 5),
                              random.Range(0.05f, 0.2f)),
            out.FrameOf(random.Range(0.4f, 2.0f)), random.Range(0.08f, 0.22f));
  }
  out.Saturate(3.0f);
  return SoundParts::OneShot(std::move(out), "car_explosion", 0.95f);
}

}  // namespace tc
