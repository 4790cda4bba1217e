/*
 * Builds each blow by mixing short synthesised layers into one buffer, saturating the mix and
 * handing it to SoundParts::OneShot under a numbered name. Punch and Kick share Impact, which Kick
 * delays and makes heavier. The variant number sets the random seeds, so a variant keeps its
 * character from run to run.
 */
#include "content/sounds/FightSounds.h"

#include <string>

#include "content/sounds/SoundParts.h"
#include "engine/audio/SynthRandom.h"

namespace tc {
namespace {

constexpr int kRate = SoundParts::kRate;

// A blow landing on a body: a low thud, the slap of skin or cloth, and a dull knock in between.
void Impact(SynthBuffer& out, int atFrame, float weight, SynthRandom& random, std::uint64_t seed) {
  // The order of the draws from random is part of the sound: moving or adding one changes the
  // values drawn after it.
  const float pitch = random.Range(0.85f, 1.15f);
  // Weight lowers the starting pitch and stretches the thud: at 1.4 it starts near 107 Hz instead
  // of 150, before the random pitch factor.
  out.Mix(SoundParts::Thump(kRate, 150 * pitch / weight, 50 * pitch, 0.16f * weight), atFrame, 1.0f);

  SoundParts::NoiseShape slap;
  slap.cutoffFrom = random.Range(1800, 2600);
  slap.cutoffTo = slap.cutoffFrom * 0.5f;
  slap.q = 0.9f;
  out.Mix(SoundParts::Noise(kRate, 0.06f, slap, SynthEnvelope::Hit(0.0005f, 0.025f), seed), atFrame, 0.9f);

  SoundParts::NoiseShape knock;
  knock.colour = SynthNoiseColour::kBrown;
  knock.filter = SynthFilterMode::kLowPass;
  knock.cutoffFrom = 700;
  knock.cutoffTo = 250;
  // Impact uses seed and seed + 1, so callers space their variants 10 apart to keep the noises
  // distinct.
  out.Mix(SoundParts::Noise(kRate, 0.15f, knock, SynthEnvelope::Hit(0.001f, 0.06f * weight), seed + 1),
          atFrame, 0.8f);
}

}  // namespace

std::shared_ptr<AudioClip> FightSounds::Punch(int variant) {
  SynthRandom random(100 + static_cast<std::uint64_t>(variant));
  SynthBuffer out(kRate, 0.3f);
  Impact(out, 0, 1.0f, random, 200 + static_cast<std::uint64_t>(variant) * 10);
  out.Saturate(1.5f);
  return SoundParts::OneShot(std::move(out), "punch_" + std::to_string(variant + 1));
}

std::shared_ptr<AudioClip> FightSounds::Kick(int variant) {
  SynthRandom random(300 + static_cast<std::uint64_t>(variant));
  SynthBuffer out(kRate, 0.5f);
  // The leg swinging through the air, then a heavier blow than a punch.
  const float swing = random.Range(0.10f, 0.14f);  // s
  SoundParts::NoiseShape whoosh;
  whoosh.cutoffFrom = 350;
  whoosh.cutoffTo = random.Range(1600, 2200);
  whoosh.q = 1.4f;
  // The whoosh peaks at swing, the moment Impact starts, and fades out under the blow.
  const SynthEnvelope rise{{0, 0}, {swing, 1, -2}, {swing + 0.03f, 0}};
  out.Mix(SoundParts::Noise(kRate, swing + 0.03f, whoosh, rise, 400 + static_cast<std::uint64_t>(variant)), 0,
          0.35f);
  Impact(out, out.FrameOf(swing), 1.4f, random, 500 + static_cast<std::uint64_t>(variant) * 10);
  out.Saturate(2.0f);
  // Names count from 1 while variants count from 0, as GameSounds::Variants expects.
  return SoundParts::OneShot(std::move(out), "kick_" + std::to_string(variant + 1));
}

}  // namespace tc
