#include "content/sounds/VehicleSounds.h"

#include <cmath>
#include <vector>

#include "content/sounds/SoundParts.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthNoise.h"
#include "engine/audio/SynthOscillator.h"
#include "engine/audio/SynthRandom.h"

namespace tc {
namespace {

constexpr int kRate = SoundParts::kRate;
constexpr float kTwoPi = 6.2831853f;

struct Engine {
  float firingHz;              // Hz: combustions per second; a whole number of them fills the loop
  std::vector<float> pattern;  // relative strength of each cylinder's firing, in firing order
  float bodyHz;                // Hz: resonance of the block and the intake
  float raspHz;                // Hz: the exhaust's rasp
  float rasp;                  // share of the rasp
  std::uint64_t seed;
};

// One second of engine, looping: each combustion a short pulse ringing the body, with a burst of exhaust
// noise after it; every firing's strength wavers a little, the same way on every pass of the loop.
SynthBuffer EngineLoopBuffer(const Engine& e) {
  SynthBuffer out(kRate, 1.0f);
  const double period = kRate / e.firingHz;  // samples
  const int firings = static_cast<int>(std::lround(e.firingHz));
  std::vector<float> strength(static_cast<size_t>(firings));
  SynthRandom random(e.seed);
  for (int k = 0; k < firings; ++k) {
    strength[static_cast<size_t>(k)] =
        e.pattern[static_cast<size_t>(k) % e.pattern.size()] * random.Range(0.85f, 1.0f);
  }
  const double pulseWidth = 0.12 * period;  // samples: a sharp bang, rich in harmonics
  SynthNoise noise(SynthNoiseColour::kWhite, e.seed + 1);
  SynthFilter body(SynthFilterMode::kLowPass, kRate, e.bodyHz, 1.8f);
  SynthFilter exhaust(SynthFilterMode::kBandPass, kRate, e.raspHz, 0.9f);
  SynthFilter clatter(SynthFilterMode::kHighPass, kRate, 2500, 0.7f);
  SynthFilter rumble(SynthFilterMode::kLowPass, kRate, e.firingHz * 0.7f, 0.8f);
  out.FillLoop([&](int i, float t) {
    if (i == 0) noise = SynthNoise(SynthNoiseColour::kWhite, e.seed + 1);
    // Half a firing late, so the loop's seam falls between two bangs, where the sound is quiet.
    const double since = i + 0.5 * period;
    const int k = static_cast<int>(since / period);
    const double phase = since - k * period;  // samples since this firing
    const float g = strength[static_cast<size_t>(k % firings)];
    const float pulse = phase < pulseWidth
                            ? g * 0.5f * (1.0f - std::cos(kTwoPi * static_cast<float>(phase / pulseWidth)))
                            : 0.0f;
    const float puff = g * std::exp(-static_cast<float>(phase / (0.3 * period)));
    const float n = noise.Next();
    const float crank = SynthSine(e.firingHz * 0.5f * t);
    // Body and intake ring at each bang, the exhaust rasps with the gas let out, the valves tick.
    return 1.0f * body.Process(pulse) + e.rasp * exhaust.Process(1.2f * n * puff + 2.0f * pulse) +
           0.5f * rumble.Process(n * puff) + 0.08f * clatter.Process(n * puff * puff) + 0.08f * crank;
  });
  out.Saturate(1.5f);
  return out;
}

}  // namespace

std::shared_ptr<AudioClip> VehicleSounds::EngineLoop() {
  return SoundParts::Loop(EngineLoopBuffer({60, {1.0f, 0.8f, 0.93f, 0.75f}, 180, 700, 0.9f, 1200}), "engine",
                          0.8f);
}

std::shared_ptr<AudioClip> VehicleSounds::BikeLoop() {
  return SoundParts::Loop(EngineLoopBuffer({84, {1.0f, 0.6f}, 300, 1400, 1.3f, 1300}), "bike", 0.8f);
}

std::shared_ptr<AudioClip> VehicleSounds::NitroLoop() {
  SynthBuffer out(kRate, 2.0f);
  SynthNoise noise(SynthNoiseColour::kWhite, 1400);
  SynthFilter hiss(SynthFilterMode::kHighPass, kRate, 1800, 0.7f);
  SynthFilter roar(SynthFilterMode::kLowPass, kRate, 220, 0.9f);
  SynthFilter whistle(SynthFilterMode::kBandPass, kRate, 3200, 8.0f);
  out.FillLoop([&](int i, float t) {
    if (i == 0) noise = SynthNoise(SynthNoiseColour::kWhite, 1400);
    const float n = noise.Next();
    // The flame flutters: whole cycles in the two seconds, so the loop does not hiccup.
    const float flutter = 0.8f + 0.12f * std::sin(kTwoPi * 6 * t) + 0.08f * std::sin(kTwoPi * 11 * t);
    return flutter * (0.5f * hiss.Process(n) + 2.5f * roar.Process(n) + 0.6f * whistle.Process(n));
  });
  return SoundParts::Loop(std::move(out), "nitro", 0.7f);
}

std::shared_ptr<AudioClip> VehicleSounds::Horn() {
  SynthBuffer out(kRate, 0.7f);
  // Two reeds a major third apart, as car horns are tuned.
  SynthOscillator low(SynthWave::kSaw, kRate), high(SynthWave::kSaw, kRate, 0.3f);
  SynthFilter bell(SynthFilterMode::kBandPass, kRate, 1100, 0.8f);
  SynthFilter top(SynthFilterMode::kLowPass, kRate, 3500, 0.7f);
  const SynthEnvelope level{{0, 0}, {0.015f, 1}, {0.62f, 0.9f}, {0.7f, 0, 2}};
  out.Fill([&](int, float t) {
    const float reeds = low.Next(NoteFrequency(66)) + high.Next(NoteFrequency(70));
    return level.At(t) * top.Process(bell.Process(reeds) + 0.25f * reeds);
  });
  out.Saturate(2.5f);
  return SoundParts::OneShot(std::move(out), "horn", 0.85f);
}

std::shared_ptr<AudioClip> VehicleSounds::Crash() {
  SynthBuffer out(kRate, 1.6f);
  SynthRandom random(1500);
  // The hit: a deep thump and crunching metal ...
  out.Mix(SoundParts::Thump(kRate, 90, 35, 0.4f), 0, 1.0f);
  SoundParts::NoiseShape crunch;
  crunch.filter = SynthFilterMode::kLowPass;
  crunch.cutoffFrom = 5000;
  crunch.cutoffTo = 600;
  const SynthEnvelope crumple{{0, 0}, {0.003f, 1}, {0.08f, 0.6f}, {0.6f, 0, 3}};
  out.Mix(SoundParts::Noise(kRate, 0.6f, crunch, crumple, 1501), 0, 0.9f);
  // ... panels and parts clanging as they give ...
  for (int k = 0; k < 7; ++k) {
    const float at = k == 0 ? 0 : random.Range(0.02f, 0.5f);
    out.Mix(SoundParts::Clang(kRate, random.Range(250, 900), random.Range(1.3f, 2.7f), random.Range(3, 7),
                              random.Range(0.08f, 0.3f)),
            out.FrameOf(at), random.Range(0.2f, 0.45f));
  }
  // ... and glass and bits raining down: bright, thin and brief, their sidebands kept below the top of
  // the band so they ring rather than buzz.
  for (int k = 0; k < 14; ++k) {
    const float at = k < 8 ? random.Range(0.03f, 0.4f) : random.Range(0.4f, 1.0f);
    const float f = random.Range(1800, 3800);
    out.Mix(SoundParts::Clang(kRate, f, 1.41f, 0.6f, random.Range(0.03f, 0.09f)), out.FrameOf(at),
            random.Range(0.06f, 0.16f));
  }
  out.Saturate(2.5f);
  return SoundParts::OneShot(std::move(out), "crash", 0.95f);
}

std::shared_ptr<AudioClip> VehicleSounds::DoorOpen() {
  SynthBuffer out(kRate, 0.6f);
  // The handle and the latch letting go ...
  SoundParts::NoiseShape latch;
  latch.cutoffFrom = 2600;
  latch.cutoffTo = 1800;
  latch.q = 3;
  out.Mix(SoundParts::Noise(kRate, 0.04f, latch, SynthEnvelope::Hit(0.0005f, 0.01f), 1600), 0, 0.8f);
  out.Mix(SoundParts::Noise(kRate, 0.04f, latch, SynthEnvelope::Hit(0.0005f, 0.012f), 1601),
          out.FrameOf(0.05f), 1.0f);
  out.Mix(SoundParts::Thump(kRate, 300, 150, 0.03f), out.FrameOf(0.05f), 0.5f);
  // ... then the door swinging out and the seal's air.
  SoundParts::NoiseShape swing;
  swing.colour = SynthNoiseColour::kPink;
  swing.filter = SynthFilterMode::kLowPass;
  swing.cutoffFrom = 900;
  swing.cutoffTo = 400;
  const SynthEnvelope air{{0, 0}, {0.12f, 1, -2}, {0.45f, 0, 2}};
  out.Mix(SoundParts::Noise(kRate, 0.45f, swing, air, 1602), out.FrameOf(0.08f), 0.35f);
  return SoundParts::OneShot(std::move(out), "door_open", 0.8f);
}

std::shared_ptr<AudioClip> VehicleSounds::DoorClose() {
  SynthBuffer out(kRate, 0.5f);
  SoundParts::NoiseShape swing;
  swing.colour = SynthNoiseColour::kPink;
  swing.filter = SynthFilterMode::kLowPass;
  swing.cutoffFrom = 400;
  swing.cutoffTo = 900;
  const SynthEnvelope air{{0, 0}, {0.1f, 1, -2}, {0.12f, 0}};
  out.Mix(SoundParts::Noise(kRate, 0.12f, swing, air, 1700), 0, 0.25f);
  // The slam: a heavy low thud of the door in its frame, the latch catching in it.
  const int slam = out.FrameOf(0.11f);
  out.Mix(SoundParts::Thump(kRate, 110, 45, 0.16f), slam, 1.0f);
  SoundParts::NoiseShape thud;
  thud.filter = SynthFilterMode::kLowPass;
  thud.cutoffFrom = 1200;
  thud.cutoffTo = 300;
  out.Mix(SoundParts::Noise(kRate, 0.15f, thud, SynthEnvelope::Hit(0.001f, 0.06f), 1701), slam, 0.7f);
  SoundParts::NoiseShape latch;
  latch.cutoffFrom = 2400;
  latch.cutoffTo = 1600;
  latch.q = 3;
  out.Mix(SoundParts::Noise(kRate, 0.04f, latch, SynthEnvelope::Hit(0.0005f, 0.01f), 1702),
          slam + out.FrameOf(0.015f), 0.5f);
  out.Saturate(1.5f);
  return SoundParts::OneShot(std::move(out), "door_close", 0.85f);
}

std::shared_ptr<AudioClip> VehicleSounds::TyreScreechLoop() {
  SynthBuffer out(kRate, 1.0f);
  SynthNoise noise(SynthNoiseColour::kWhite, 1800);
  SynthFilter scrub(SynthFilterMode::kBandPass, kRate, 2600, 2.0f);
  SynthFilter squealBody(SynthFilterMode::kBandPass, kRate, 1300, 1.5f);
  out.FillLoop([&](int i, float t) {
    if (i == 0) noise = SynthNoise(SynthNoiseColour::kWhite, 1800);
    // The squeal's pitch wobbles as the rubber grips and slips. Its phase is the integral of the wobbling
    // frequency in closed form: whole cycles of everything in the second, so the loop meets itself.
    const float phase = 1150 * t - 60 / (kTwoPi * 5) * std::cos(kTwoPi * 5 * t) -
                        35 / (kTwoPi * 13) * std::cos(kTwoPi * 13 * t + 1) -
                        20 / (kTwoPi * 29) * std::cos(kTwoPi * 29 * t);
    const float squeal = std::sin(kTwoPi * phase) + 0.35f * std::sin(2 * kTwoPi * phase) +
                         0.12f * std::sin(3 * kTwoPi * phase);
    const float grip = 0.75f + 0.25f * std::sin(kTwoPi * 7 * t);
    return grip * squealBody.Process(squeal) + 0.5f * scrub.Process(noise.Next());
  });
  return SoundParts::Loop(std::move(out), "tyre_screech", 0.75f);
}

std::shared_ptr<AudioClip> VehicleSounds::TyreRollLoop() {
  SynthBuffer out(kRate, 1.0f);
  SynthNoise noise(SynthNoiseColour::kWhite, 1900);
  SynthFilter road(SynthFilterMode::kLowPass, kRate, 350, 0.7f);
  SynthFilter hiss(SynthFilterMode::kBandPass, kRate, 1500, 0.8f);
  out.FillLoop([&](int i, float) {
    if (i == 0) noise = SynthNoise(SynthNoiseColour::kWhite, 1900);
    const float n = noise.Next();
    return 3.0f * road.Process(n) + 0.25f * hiss.Process(n);
  });
  // Grit popping under the tread; wrapped, so a pop near the end finishes at the start.
  SynthRandom random(1901);
  SoundParts::NoiseShape pop;
  pop.filter = SynthFilterMode::kHighPass;
  for (int k = 0; k < 40; ++k) {
    pop.cutoffFrom = pop.cutoffTo = random.Range(1500, 4000);
    out.MixWrapped(SoundParts::Noise(kRate, 0.012f, pop, SynthEnvelope::Hit(0.0003f, 0.004f), 1902 + k),
                   out.FrameOf(random.Unit()), random.Range(0.1f, 0.35f));
  }
  return SoundParts::Loop(std::move(out), "tyre_roll", 0.7f);
}

}  // namespace tc

namespace tc {

std::shared_ptr<AudioClip> VehicleSounds::WindLoop() {
  SynthBuffer out(kRate, 2.0f);
  SynthNoise noise(SynthNoiseColour::kWhite, 2000);
  SynthFilter rush(SynthFilterMode::kBandPass, kRate, 500, 0.6f);
  SynthFilter whistle(SynthFilterMode::kBandPass, kRate, 1700, 6.0f);
  out.FillLoop([&](int i, float t) {
    if (i == 0) noise = SynthNoise(SynthNoiseColour::kWhite, 2000);
    const float n = noise.Next();
    // Gusts swell and ebb in whole cycles over the two seconds, so the loop does not jump.
    const float gust = 0.75f + 0.15f * std::sin(kTwoPi * 0.5f * t) + 0.1f * std::sin(kTwoPi * 1.5f * t + 2);
    return gust * (2.0f * rush.Process(n) + 0.3f * whistle.Process(n));
  });
  return SoundParts::Loop(std::move(out), "wind", 0.6f);
}

std::shared_ptr<AudioClip> VehicleSounds::GearShift() {
  SynthBuffer out(kRate, 0.25f);
  // The box's dog teeth meeting, and a short dip of the engine.
  SoundParts::NoiseShape clunk;
  clunk.cutoffFrom = 1800;
  clunk.cutoffTo = 500;
  out.Mix(SoundParts::Noise(kRate, 0.06f, clunk, SynthEnvelope::Hit(0.001f, 0.03f), 2100), 0, 0.7f);
  out.Mix(SoundParts::Thump(kRate, 140, 80, 0.08f), out.FrameOf(0.01f), 0.6f);
  return SoundParts::OneShot(std::move(out), "gear", 0.6f);
}

}  // namespace tc
