#include "content/sounds/FootstepRecipes.h"

#include <string>

#include "content/sounds/SoundParts.h"
#include "engine/audio/SynthRandom.h"

namespace tc {
namespace {

constexpr int kRate = SoundParts::kRate;

// One part of the foot meeting the ground: a soft low knock and the grit of the sole.
void Contact(SynthBuffer& out, int atFrame, float level, float pitch, std::uint64_t seed) {
  out.Mix(SoundParts::Thump(kRate, 180 * pitch, 80 * pitch, 0.035f), atFrame, level);
  SoundParts::NoiseShape grit;
  grit.cutoffFrom = 3200 * pitch;
  grit.cutoffTo = 1800 * pitch;
  grit.q = 0.8f;
  out.Mix(SoundParts::Noise(kRate, 0.05f, grit, SynthEnvelope::Hit(0.001f, 0.02f), seed), atFrame,
          0.35f * level);
}

}  // namespace

std::shared_ptr<AudioClip> FootstepRecipes::Land(int variant) {
  SynthRandom random(700 + static_cast<std::uint64_t>(variant));
  SynthBuffer out(kRate, 0.22f);
  const float pitch = random.Range(0.85f, 1.15f);
  // Heel, then the ball of the foot a moment later and softer.
  Contact(out, 0, 1.0f, pitch, 710 + static_cast<std::uint64_t>(variant) * 3);
  Contact(out, out.FrameOf(random.Range(0.035f, 0.06f)), random.Range(0.4f, 0.6f), pitch * 1.1f,
          711 + static_cast<std::uint64_t>(variant) * 3);
  // The scuff of the sole dragging a little.
  SoundParts::NoiseShape scuff;
  scuff.colour = SynthNoiseColour::kPink;
  scuff.cutoffFrom = 2500;
  scuff.cutoffTo = 1200;
  const SynthEnvelope drag{{0, 0}, {0.02f, 1}, {0.12f, 0, 2}};
  out.Mix(SoundParts::Noise(kRate, 0.12f, scuff, drag, 712 + static_cast<std::uint64_t>(variant) * 3), 0,
          random.Range(0.05f, 0.12f));
  return SoundParts::OneShot(std::move(out), "step_land_" + std::to_string(variant + 1), 0.8f);
}

std::shared_ptr<AudioClip> FootstepRecipes::Water(int variant) {
  SynthRandom random(800 + static_cast<std::uint64_t>(variant));
  SynthBuffer out(kRate, 0.5f);
  // The splash: a burst of noise whose brightness falls as the water settles.
  SoundParts::NoiseShape splash;
  splash.cutoffFrom = random.Range(3000, 4000);
  splash.cutoffTo = 700;
  splash.q = 0.8f;
  const SynthEnvelope burst{{0, 0}, {0.01f, 1}, {0.3f, 0, 4}};
  out.Mix(SoundParts::Noise(kRate, 0.3f, splash, burst, 810 + static_cast<std::uint64_t>(variant)), 0, 0.8f);
  out.Mix(SoundParts::Thump(kRate, 120, 70, 0.05f), 0, 0.4f);
  // Bubbles and drops: short rising blips scattered after the foot went in.
  const int bubbles = 5 + static_cast<int>(random.Next() % 4);
  for (int b = 0; b < bubbles; ++b) {
    const float at = random.Range(0.01f, 0.3f);  // s
    const float f = random.Range(500, 1400);     // Hz
    out.Mix(SoundParts::Chirp(kRate, f, f * random.Range(1.3f, 1.8f), random.Range(0.02f, 0.05f)),
            out.FrameOf(at), random.Range(0.15f, 0.35f));
  }
  return SoundParts::OneShot(std::move(out), "step_water_" + std::to_string(variant + 1), 0.8f);
}

std::shared_ptr<AudioClip> FootstepRecipes::SwimLoop() {
  SynthRandom random(830);
  SynthBuffer out(kRate, 1.6f);
  // Each arm comes down with a soft slap and pulls through with a wash of water and a few bubbles; the
  // loop wraps, so a stroke near its end runs on into its start.
  for (int stroke = 0; stroke < 2; ++stroke) {
    const float at = 0.1f + 0.8f * static_cast<float>(stroke);  // s
    SoundParts::NoiseShape slap;
    slap.cutoffFrom = random.Range(2200, 2800);
    slap.cutoffTo = 600;
    slap.q = 0.7f;
    out.MixWrapped(SoundParts::Noise(kRate, 0.25f, slap, SynthEnvelope{{0, 0}, {0.01f, 1}, {0.25f, 0, 3}},
                                     831 + static_cast<std::uint64_t>(stroke)),
                   out.FrameOf(at), 0.6f);
    SoundParts::NoiseShape wash;
    wash.cutoffFrom = 900;
    wash.cutoffTo = 400;
    wash.q = 0.6f;
    out.MixWrapped(SoundParts::Noise(kRate, 0.5f, wash, SynthEnvelope{{0, 0}, {0.15f, 1}, {0.5f, 0, 2}},
                                     841 + static_cast<std::uint64_t>(stroke)),
                   out.FrameOf(at + 0.05f), 0.35f);
    for (int b = 0; b < 4; ++b) {
      const float f = random.Range(450, 1100);  // Hz
      out.MixWrapped(SoundParts::Chirp(kRate, f, f * random.Range(1.3f, 1.7f), random.Range(0.02f, 0.04f)),
                     out.FrameOf(at + random.Range(0.1f, 0.45f)), random.Range(0.1f, 0.2f));
    }
  }
  return SoundParts::Loop(std::move(out), "swim", 0.7f);
}

}  // namespace tc
