/*
 * Synthesises people's voices in code and returns each as a finished clip. The breathing loop is
 * computed sample by sample, noise and a sawtooth passing through a formant and filters. The cries
 * instead describe each syllable as a VoiceLine, with curves for pitch, loudness and vowel, then
 * render it and mix it into a buffer at a chosen offset. The buffer has to hold the latest
 * syllable, and it is moved into the finishing call once the mixing is done.
 */
#include "content/sounds/VoiceSounds.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "content/sounds/SoundParts.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthFormant.h"
#include "engine/audio/SynthNoise.h"
#include "engine/audio/SynthOscillator.h"
#include "engine/audio/SynthRandom.h"

namespace tc {
namespace {

constexpr int kRate = SoundParts::kRate;
constexpr float kPi = 3.14159265f;

// 0 outside [start, end] (s), a smooth hump inside peaking at peakAt (fraction of the span).
float Hump(float t, float start, float end, float peakAt) {
  // An empty or reversed span also ends here, since any t then meets one of the two tests, so the
  // division below never sees a zero length.
  if (t <= start || t >= end) return 0;
  const float x = (t - start) / (end - start);
  // Each side of the peak is stretched over half of the sine arch, so the top lands on peakAt. For
  // a span of 0 to 0.42 s peaking at 0.6, t = 0.126 gives x = 0.3, shaped = 0.25 and a height of
  // about 0.71; the top comes at 0.252 s.
  const float shaped = x < peakAt ? 0.5f * x / peakAt : 0.5f + 0.5f * (x - peakAt) / (1 - peakAt);
  return std::sin(kPi * shaped);
}

}  // namespace

std::shared_ptr<AudioClip> VoiceSounds::BreathingLoop() {
  constexpr float kBreath = 1.2f;  // s per breath; two of them fill the loop
  SynthBuffer out(kRate, 2 * kBreath);
  SynthNoise noise(SynthNoiseColour::kWhite, 2000);
  SynthOscillator voice(SynthWave::kSaw, kRate);  // 110 Hz: whole cycles in the loop
  SynthFormant mouth(kRate, 1.0f);
  SynthFilter air(SynthFilterMode::kBandPass, kRate, 1600, 0.6f);
  SynthFilter soft(SynthFilterMode::kLowPass, kRate, 3500, 0.7f);
  SynthFilter tilt(SynthFilterMode::kLowPass, kRate, 600, 0.7f);
  out.FillLoop([&](int i, float t) {
    // Each time frame 0 comes round the sources restart identically, while the mouth and the
    // filters keep their state.
    if (i == 0) {
      noise = SynthNoise(SynthNoiseColour::kWhite, 2000);
      voice = SynthOscillator(SynthWave::kSaw, kRate);
    }
    const float inBreath = std::fmod(t, kBreath);
    // In through the mouth (an "o"), out harder and half voiced (an "a"), a little uneven.
    const bool second = t >= kBreath;
    // The breath in ends at 0.42 s and the breath out runs from 0.48 to 1.12 s, so the two never
    // overlap, and both are zero for the last 0.08 s of each breath, which keeps new sound away
    // from the seam.
    const float inhale = Hump(inBreath, 0.0f, 0.42f, 0.6f) * (second ? 0.9f : 1.0f);
    const float exhale = Hump(inBreath, 0.48f, 1.12f, 0.25f) * (second ? 1.0f : 0.9f);
    // Refreshed every 16 frames, starting at frame 0 so that the vowel is set before the first
    // sample. The jump between vowels falls around the pause, where the source is near zero.
    if (i % 16 == 0) mouth.SetVowel(SynthVowel::kO, SynthVowel::kA, exhale > inhale ? 1.0f : 0.0f);
    const float n = noise.Next();
    // 110 Hz over 2.4 s makes 264 cycles; a new pitch or breath length must keep that product
    // whole, or the saw would jump at the seam.
    const float buzz = tilt.Process(voice.Next(110));
    // Squaring the exhale keeps the voice to the strongest part of the breath: at 0.5 the noise
    // has weight 0.5 but the buzz only 0.35 * 0.25, about 0.09.
    const float source = (0.6f * inhale + exhale) * n + 0.35f * exhale * exhale * buzz;
    return soft.Process(mouth.Process(source) + 0.12f * (inhale + exhale) * air.Process(n));
  });
  return SoundParts::Loop(std::move(out), "breathing", 0.6f);
}

std::shared_ptr<AudioClip> VoiceSounds::HandsUpCry() {
  // "Whoa, no!": a man's frightened cry, the pitch jumping up and breaking.
  SynthBuffer out(kRate, 1.0f);
  SoundParts::VoiceLine whoa;
  whoa.seconds = 0.5f;
  // Curve points start with a time in seconds. The last pitch and loudness points match the
  // syllable's length, so changing that length means moving them as well.
  whoa.pitch = {{0, 170}, {0.12f, 260}, {0.35f, 240}, {0.5f, 190}};
  whoa.loudness = {{0, 0}, {0.06f, 1}, {0.35f, 0.9f}, {0.5f, 0, 2}};
  whoa.from = SynthVowel::kU;
  whoa.to = SynthVowel::kA;
  whoa.vowel = {{0, 0}, {0.15f, 1}};
  whoa.vibratoRate = 7;
  whoa.vibratoDepth = 0.02f;
  whoa.roughness = 0.3f;
  whoa.brightness = 1.3f;
  whoa.seed = 2100;
  out.Mix(SoundParts::Voice(kRate, whoa), 0);
  // The copy keeps the vibrato, roughness and brightness of the first syllable, so changing those
  // above changes both.
  SoundParts::VoiceLine no = whoa;
  no.seconds = 0.42f;
  no.pitch = {{0, 280}, {0.1f, 300}, {0.42f, 200}};
  no.loudness = {{0, 0}, {0.04f, 1}, {0.3f, 0.8f}, {0.42f, 0, 2}};
  no.from = SynthVowel::kU;
  no.to = SynthVowel::kO;
  no.vowel = {{0, 0}, {0.08f, 1}};
  no.seed = 2101;
  // Starts 0.05 s after the first syllable ends and finishes at 0.97 s, just inside the 1 s
  // buffer.
  out.Mix(SoundParts::Voice(kRate, no), out.FrameOf(0.55f));
  return SoundParts::OneShot(std::move(out), "cry_hands_up", 0.85f);
}

std::shared_ptr<AudioClip> VoiceSounds::CrowdScream() {
  // The latest start, 0.7 s, plus the longest scream, 1.6 s, ends at 2.3 s and fits.
  SynthBuffer out(kRate, 2.4f);
  SynthRandom random(2200);
  constexpr SynthVowel kVowels[] = {SynthVowel::kA, SynthVowel::kE, SynthVowel::kI, SynthVowel::kA};
  for (int k = 0; k < 6; ++k) {
    const bool woman = k % 3 != 2;
    SoundParts::VoiceLine scream;
    scream.seconds = random.Range(0.9f, 1.6f);
    const float top = woman ? random.Range(650, 950) : random.Range(320, 450);  // Hz
    // Even the shortest scream, 0.9 s, puts the third point at 0.63 s, after the fixed one at 0.15
    // s, so the times stay in order.
    scream.pitch = {
        {0, top * 0.7f}, {0.15f, top}, {scream.seconds * 0.7f, top * 0.95f}, {scream.seconds, top * 0.6f}};
    scream.loudness = {{0, 0}, {0.08f, 1}, {scream.seconds * 0.7f, 0.8f}, {scream.seconds, 0, 2}};
    scream.from = kVowels[k % 4];
    scream.to = SynthVowel::kA;
    scream.vowel = {{0, 0}, {scream.seconds, 0.5f}};
    scream.size = woman ? random.Range(1.15f, 1.3f) : 1.0f;
    scream.breath = 0.25f;
    scream.vibratoRate = random.Range(6, 9);
    scream.vibratoDepth = 0.04f;
    scream.roughness = random.Range(0.3f, 0.7f);
    scream.brightness = 2;
    scream.seed = 2210 + static_cast<std::uint64_t>(k);
    out.Mix(SoundParts::Voice(kRate, scream), out.FrameOf(random.Range(0.0f, 0.7f)),
            random.Range(0.5f, 1.0f));
  }
  return SoundParts::OneShot(std::move(out), "crowd_scream", 0.85f);
}

std::shared_ptr<AudioClip> VoiceSounds::WomanHit() {
  SynthBuffer out(kRate, 0.5f);
  // A short, sharp "ah!" that breaks off, over a soft blow.
  SoundParts::VoiceLine ah;
  ah.seconds = 0.42f;
  ah.pitch = {{0, 420}, {0.05f, 480}, {0.42f, 300}};
  ah.loudness = {{0, 0}, {0.015f, 1}, {0.2f, 0.7f}, {0.42f, 0, 3}};
  ah.from = SynthVowel::kA;
  ah.to = SynthVowel::kE;
  ah.vowel = {{0, 0}, {0.42f, 0.6f}};
  ah.size = 1.2f;
  ah.breath = 0.2f;
  ah.vibratoRate = 6;
  ah.roughness = 0.5f;
  ah.brightness = 1.5f;
  ah.seed = 2300;
  out.Mix(SoundParts::Voice(kRate, ah), out.FrameOf(0.03f));
  out.Mix(SoundParts::Thump(kRate, 160, 60, 0.07f), 0, 0.4f);
  return SoundParts::OneShot(std::move(out), "woman_hit", 0.85f);
}

std::shared_ptr<AudioClip> VoiceSounds::HeroHit() {
  SynthBuffer out(kRate, 0.45f);
  out.Mix(SoundParts::Thump(kRate, 140, 50, 0.12f), 0, 1.0f);
  SoundParts::NoiseShape slap;
  slap.cutoffFrom = 2200;
  slap.cutoffTo = 1000;
  out.Mix(SoundParts::Noise(kRate, 0.06f, slap, SynthEnvelope::Hit(0.0005f, 0.02f), 2400), 0, 0.7f);
  // "Ugh": low, pushed out of him.
  SoundParts::VoiceLine ugh;
  ugh.seconds = 0.3f;
  ugh.pitch = {{0, 135}, {0.3f, 95}};
  ugh.loudness = {{0, 0}, {0.02f, 1}, {0.12f, 0.8f}, {0.3f, 0, 3}};
  ugh.from = SynthVowel::kA;
  ugh.to = SynthVowel::kU;
  ugh.vowel = {{0, 0.3f}, {0.3f, 0.7f}};
  ugh.breath = 0.3f;
  ugh.roughness = 0.6f;
  ugh.seed = 2401;
  out.Mix(SoundParts::Voice(kRate, ugh), out.FrameOf(0.04f), 0.9f);
  // Saturating after the last mix shapes blow, slap and grunt as one sound.
  out.Saturate(1.5f);
  return SoundParts::OneShot(std::move(out), "hero_hit", 0.9f);
}

std::shared_ptr<AudioClip> VoiceSounds::DeathCry(int variant) {
  // A falling "aaargh" that gives out: a man's low, a man's higher, a woman's.
  struct Cry {
    float top;   // Hz at the cry's height
    float size;  // formant scale
    float seconds;
  };
  // Raising kDeathCries without adding a row still compiles and leaves a zeroed cry of no length.
  constexpr Cry kCries[kDeathCries] = {{190, 1.0f, 0.9f}, {260, 1.05f, 0.75f}, {420, 1.2f, 0.8f}};
  // Wraps any int into 0..2, negatives included: -1 % 3 is -1, plus 3 is 2; 4 gives 1.
  const int v = ((variant % kDeathCries) + kDeathCries) % kDeathCries;
  const Cry& cry = kCries[v];
  SynthBuffer out(kRate, cry.seconds + 0.1f);
  SoundParts::VoiceLine line;
  line.seconds = cry.seconds;
  line.pitch = {{0, cry.top * 0.9f},
                {0.08f, cry.top},
                {cry.seconds * 0.6f, cry.top * 0.8f},
                {cry.seconds, cry.top * 0.45f}};
  line.loudness = {{0, 0}, {0.05f, 1}, {cry.seconds * 0.5f, 0.8f}, {cry.seconds, 0, 2}};
  line.from = SynthVowel::kA;
  line.to = SynthVowel::kO;
  line.vowel = {{0, 0}, {cry.seconds * 0.7f, 0.2f}, {cry.seconds, 1}};
  line.size = cry.size;
  line.breath = 0.3f;
  line.vibratoRate = 9;
  line.vibratoDepth = 0.04f;
  line.roughness = 0.55f;
  line.brightness = 1.4f;
  line.seed = 2400 + static_cast<std::uint64_t>(v);
  out.Mix(SoundParts::Voice(kRate, line), 0);
  return SoundParts::OneShot(std::move(out), "death_cry_" + std::to_string(v + 1), 0.85f);
}

std::shared_ptr<AudioClip> VoiceSounds::PoliceHandsUp() {
  // "Hands up!": two short, hard syllables, the second higher and held.
  SynthBuffer out(kRate, 0.8f);
  SoundParts::VoiceLine hands;
  hands.seconds = 0.26f;
  hands.pitch = {{0, 150}, {0.1f, 165}, {0.26f, 140}};
  hands.loudness = {{0, 0}, {0.02f, 1}, {0.2f, 0.9f}, {0.26f, 0, 2}};
  hands.from = SynthVowel::kA;
  hands.to = SynthVowel::kE;
  hands.vowel = {{0, 0}, {0.2f, 1}};
  hands.breath = 0.2f;
  hands.roughness = 0.35f;
  hands.brightness = 1.2f;
  hands.seed = 2500;
  out.Mix(SoundParts::Voice(kRate, hands), 0);
  SoundParts::VoiceLine up = hands;
  up.seconds = 0.36f;
  up.pitch = {{0, 190}, {0.08f, 205}, {0.36f, 160}};
  up.loudness = {{0, 0}, {0.02f, 1}, {0.25f, 0.85f}, {0.36f, 0, 2}};
  up.from = SynthVowel::kU;
  up.to = SynthVowel::kA;
  up.vowel = {{0, 0}, {0.1f, 0.3f}};
  up.seed = 2501;
  // Leaves 0.08 s between the syllables and ends at 0.7 s of the 0.8 s buffer.
  out.Mix(SoundParts::Voice(kRate, up), out.FrameOf(0.34f));
  return SoundParts::OneShot(std::move(out), "shout_hands_up", 0.9f);
}

}  // namespace tc
