/*
 * Renders one drum hit or one pitched note per call into a new buffer, keeping nothing between
 * calls. Drums mix short thumps, clangs and filtered noise at chosen offsets, then normalise the
 * sum. A pitched note gets a buffer of its held time plus its release, turns the midi number into
 * Hz and is filled sample by sample from an oscillator, FM pair or string, shaped by a level
 * envelope that reaches zero where the buffer ends. Oscillators and filters carry state from
 * sample to sample, so the fills must run in order. Noise and string seeds are fixed or taken from
 * the pitch, so equal arguments give equal samples.
 */
#include "content/sounds/MusicInstruments.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/SoundParts.h"
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthFm.h"
#include "engine/audio/SynthOscillator.h"
#include "engine/audio/SynthPluck.h"

namespace tc {
namespace {

constexpr int kRate = SoundParts::kRate;

// Leaves the colour at its white default. Passing the same value for from and to keeps the cutoff
// still instead of gliding.
SoundParts::NoiseShape Shape(SynthFilterMode mode, float from, float to, float q = 0.7071f) {
  SoundParts::NoiseShape shape;
  shape.filter = mode;
  shape.cutoffFrom = from;
  shape.cutoffTo = to;
  shape.q = q;
  return shape;
}

// A note's buffer: the held time plus its release.
SynthBuffer NoteBuffer(float seconds, float release) { return SynthBuffer(kRate, seconds + release); }

// Pitch is rounded to a sixteenth of a semitone, so bent notes get seeds of their own, and salts
// below 131 cannot run into the next pitch's range. Midi 40 with salt 1 gives 640 * 131 + 1 =
// 83841; midi 40.5 gives 84889.
std::uint64_t Seed(float midi, int salt) {
  return static_cast<std::uint64_t>(std::lround(midi * 16)) * 131 + static_cast<std::uint64_t>(salt);
}

}  // namespace

// ---------------------------------------------------------------- drums

SynthBuffer MusicInstruments::Kick(float punch) {
  SynthBuffer out(kRate, 0.45f);
  // Punch sets how far the pitch falls: 0.5 starts at 130 Hz, 1 at 170 Hz and 1.5 at 210 Hz, all
  // gliding down to 45 Hz.
  out.Mix(SoundParts::Thump(kRate, 90 + 80 * punch, 45, 0.32f), 0, 1.0f);
  out.Mix(SoundParts::Noise(kRate, 0.01f, Shape(SynthFilterMode::kHighPass, 3000, 3000),
                            SynthEnvelope::Hit(0.0002f, 0.003f), 3000),
          0, 0.25f * punch);
  // Saturation changes the peak, so it has to come before the normalising; punch then alters the
  // tone and the click but not the peak level.
  out.Saturate(1 + punch);
  out.Normalize(1);
  return out;
}

SynthBuffer MusicInstruments::Snare() {
  SynthBuffer out(kRate, 0.3f);
  out.Mix(SoundParts::Thump(kRate, 260, 180, 0.08f), 0, 0.6f);
  // The noise lasts the whole buffer while the thump is gone early, so the rattle forms the tail;
  // its band slides down an octave as it fades.
  out.Mix(SoundParts::Noise(kRate, 0.3f, Shape(SynthFilterMode::kBandPass, 4000, 2000, 0.6f),
                            SynthEnvelope::Hit(0.001f, 0.16f), 3001),
          0, 1.0f);
  out.Normalize(1);
  return out;
}

SynthBuffer MusicInstruments::Clap() {
  SynthBuffer out(kRate, 0.3f);
  const SoundParts::NoiseShape hands = Shape(SynthFilterMode::kBandPass, 1500, 1200, 1.2f);
  // Three 20 ms bursts start at 0, 11 and 22 ms, each overlapping the next, and take seeds 3002 to
  // 3004 so they are not copies of one another. The longer tail follows at 33 ms with seed 3005
  // and ends at 283 ms, inside the buffer.
  for (int k = 0; k < 3; ++k) {
    out.Mix(SoundParts::Noise(kRate, 0.02f, hands, SynthEnvelope::Hit(0.0005f, 0.006f), 3002 + k),
            out.FrameOf(0.011f * k), 1.0f);
  }
  out.Mix(SoundParts::Noise(kRate, 0.25f, hands, SynthEnvelope::Hit(0.001f, 0.12f), 3005),
          out.FrameOf(0.033f), 0.9f);
  out.Normalize(1);
  return out;
}

SynthBuffer MusicInstruments::HatClosed() {
  SynthBuffer out = SoundParts::Noise(kRate, 0.06f, Shape(SynthFilterMode::kHighPass, 7000, 7000),
                                      SynthEnvelope::Hit(0.0005f, 0.03f), 3006);
  out.Normalize(1);
  return out;
}

SynthBuffer MusicInstruments::HatOpen() {
  SynthBuffer out = SoundParts::Noise(kRate, 0.35f, Shape(SynthFilterMode::kHighPass, 6500, 7500),
                                      SynthEnvelope::Hit(0.001f, 0.25f), 3007);
  out.Normalize(1);
  return out;
}

SynthBuffer MusicInstruments::Shaker() {
  // The 12 ms rise is far slower than the hats' attack of a millisecond or less, so the grains
  // swell in rather than tick.
  const SynthEnvelope shake{{0, 0}, {0.012f, 1}, {0.07f, 0, 3}};
  SynthBuffer out =
      SoundParts::Noise(kRate, 0.07f, Shape(SynthFilterMode::kBandPass, 6000, 5000, 1.0f), shake, 3008);
  out.Normalize(1);
  return out;
}

SynthBuffer MusicInstruments::Rim() {
  SynthBuffer out(kRate, 0.08f);
  out.Mix(SoundParts::Clang(kRate, 1700, 1.48f, 1.2f, 0.03f), 0, 1.0f);
  out.Mix(SoundParts::Noise(kRate, 0.02f, Shape(SynthFilterMode::kBandPass, 3500, 3500, 2.0f),
                            SynthEnvelope::Hit(0.0002f, 0.004f), 3009),
          0, 0.6f);
  out.Normalize(1);
  return out;
}

// ---------------------------------------------------------------- basses

SynthBuffer MusicInstruments::SubBass(float midi, float seconds) {
  SynthBuffer out = NoteBuffer(seconds, 0.08f);
  SynthOscillator osc(SynthWave::kSine, kRate);
  const SynthEnvelope level = SynthEnvelope::Adsr(0.005f, 0.2f, 0.7f, 0.08f, seconds);
  const float f = NoteFrequency(midi);
  out.Fill([&](int, float t) {
    const float s = osc.Next(f);
    // Clipping the sine adds overtones to an otherwise bare fundamental. It is done before the
    // envelope, so the tone keeps its colour while the note fades.
    return level.At(t) * SynthBuffer::SoftClip(1.6f * s);
  });
  return out;
}

SynthBuffer MusicInstruments::SynthBass(float midi, float seconds) {
  SynthBuffer out = NoteBuffer(seconds, 0.06f);
  SynthOscillator saw(SynthWave::kSaw, kRate), sub(SynthWave::kSquare, kRate);
  SynthFilter filter(SynthFilterMode::kLowPass, kRate, 2000, 4.0f);
  const SynthEnvelope level = SynthEnvelope::Adsr(0.003f, 0.15f, 0.6f, 0.06f, seconds);
  const SynthEnvelope sweep = SynthEnvelope::Hit(0.002f, 0.18f);
  const float f = NoteFrequency(midi);
  out.Fill([&](int i, float t) {
    // The cutoff is refreshed every 16 samples, about 0.7 ms, rather than at each one. Sample 0 is
    // included, so the 2000 Hz given to the constructor is replaced before any sound passes. A
    // full sweep opens the filter to 2380 Hz and it falls back towards 180 Hz.
    if (i % 16 == 0) filter.SetCutoff(180 + 2200 * sweep.At(t));
    return level.At(t) * filter.Process(0.7f * saw.Next(f) + 0.3f * sub.Next(f * 0.5f));
  });
  // The resonance makes the peak depend on pitch and sweep; normalising gives each note the same
  // peak, leaving balance to the caller's gain.
  out.Normalize(1);
  return out;
}

SynthBuffer MusicInstruments::FmBass(float midi, float seconds) {
  SynthBuffer out = NoteBuffer(seconds, 0.05f);
  // A ratio of 1 puts the FM sidebands on whole multiples of the note, so it stays in tune however
  // bright it gets.
  SynthFm fm(kRate, 1.0f);
  const SynthEnvelope level = SynthEnvelope::Adsr(0.002f, 0.25f, 0.5f, 0.05f, seconds);
  const SynthEnvelope index = SynthEnvelope::Hit(0.001f, 0.12f);
  const float f = NoteFrequency(midi);
  // The index has its own faster envelope, falling from about 2.6 to 0.4, so the bite goes while
  // the level is still sustained.
  out.Fill([&](int, float t) { return level.At(t) * fm.Next(f, 0.4f + 2.2f * index.At(t)); });
  return out;
}

SynthBuffer MusicInstruments::PluckBass(float midi, float seconds) {
  SynthBuffer out = NoteBuffer(seconds, 0.05f);
  // Salt 1 here and 2 in the guitar give the two strings different seeds at the same pitch.
  SynthPluck string(kRate, NoteFrequency(midi), 1.2f, 0.2f, Seed(midi, 1));
  // The string dies away by itself, so this envelope stays at 1 while held and only smooths the
  // two ends.
  const SynthEnvelope mute{{0, 0}, {0.002f, 1}, {seconds, 1}, {seconds + 0.05f, 0}};
  SynthFilter body(SynthFilterMode::kLowPass, kRate, 900, 0.9f);
  out.Fill([&](int, float t) { return mute.At(t) * body.Process(string.Next()); });
  out.Normalize(1);
  return out;
}

// ---------------------------------------------------------------- chords

SynthBuffer MusicInstruments::Keys(float midi, float seconds) {
  constexpr float kRelease = 0.25f;
  SynthBuffer out = NoteBuffer(seconds, kRelease);
  SynthFm tone(kRate, 1.0f);
  const float f = NoteFrequency(midi);
  // Struck and dying away while held, damped on release; brightest at the strike.
  const SynthEnvelope level{{0, 0}, {0.003f, 1}, {seconds, 0.35f, 2}, {seconds + kRelease, 0, 3}};
  const SynthEnvelope bright = SynthEnvelope::Hit(0.002f, 0.4f);
  out.Fill([&](int, float t) { return level.At(t) * tone.Next(f, 0.3f + 1.5f * bright.At(t)); });
  return out;
}

SynthBuffer MusicInstruments::Pad(float midi, float seconds) {
  constexpr float kRelease = 0.5f;
  SynthBuffer out = NoteBuffer(seconds, kRelease);
  const SynthEnvelope level = SynthEnvelope::Adsr(0.25f, 0.3f, 0.8f, kRelease, seconds);
  // Two saws a few cents apart beat slowly against each other: the pad's shimmer.
  SynthOscillator a(SynthWave::kSaw, kRate, 0.0f), b(SynthWave::kSaw, kRate, 0.37f);
  SynthFilter warm(SynthFilterMode::kLowPass, kRate, 1400, 0.8f);
  const float f = NoteFrequency(midi);
  out.Fill([&](int, float t) {
    // At 220 Hz the saws run at 220.88 and 219.12 Hz and beat about 1.8 times a second. The 0.5
    // makes room for the sum of two full-level waves, as this note is not normalised.
    return 0.5f * level.At(t) * warm.Process(a.Next(f * 1.004f) + b.Next(f * 0.996f));
  });
  return out;
}

SynthBuffer MusicInstruments::Stab(float midi, float seconds) {
  constexpr float kRelease = 0.08f;
  SynthBuffer out = NoteBuffer(seconds, kRelease);
  SynthOscillator a(SynthWave::kSaw, kRate), b(SynthWave::kSquare, kRate, 0.2f);
  SynthFilter filter(SynthFilterMode::kLowPass, kRate, 3000, 2.0f);
  const SynthEnvelope sweep = SynthEnvelope::Hit(0.001f, 0.15f);
  const SynthEnvelope level = SynthEnvelope::Adsr(0.002f, 0.12f, 0.4f, kRelease, seconds);
  const float f = NoteFrequency(midi);
  out.Fill([&](int i, float t) {
    if (i % 16 == 0) filter.SetCutoff(500 + 3500 * sweep.At(t));
    // The square is tuned 0.3% sharp to thicken the saw; the weights sum to 0.6 * 1.5 = 0.9 before
    // the filter's resonance.
    return 0.6f * level.At(t) * filter.Process(a.Next(f) + 0.5f * b.Next(f * 1.003f));
  });
  return out;
}

SynthBuffer MusicInstruments::Guitar(float midi, float seconds) {
  constexpr float kRelease = 0.06f;
  SynthBuffer out = NoteBuffer(seconds, kRelease);
  SynthPluck string(kRate, NoteFrequency(midi), 2.0f, 0.6f, Seed(midi, 2));
  // A pick meets the string over a moment, not in one sample; the fingers mute it at the end.
  const SynthEnvelope touch{{0, 0}, {0.002f, 1}, {seconds, 1}, {seconds + kRelease, 0}};
  out.Fill([&](int, float t) { return touch.At(t) * string.Next(); });
  out.Normalize(1);
  return out;
}

// ---------------------------------------------------------------- melody

SynthBuffer MusicInstruments::Lead(float midi, float seconds) {
  SynthBuffer out = NoteBuffer(seconds, 0.1f);
  SynthOscillator osc(SynthWave::kSquare, kRate), vibrato(SynthWave::kSine, kRate);
  // A pulse narrower than half the cycle brings in even harmonics that a plain square lacks.
  osc.SetPulseWidth(0.35f);
  SynthFilter soften(SynthFilterMode::kLowPass, kRate, 3200, 0.8f);
  const SynthEnvelope level = SynthEnvelope::Adsr(0.01f, 0.1f, 0.75f, 0.1f, seconds);
  // Vibrato creeps in on held notes only.
  const SynthEnvelope depth{{0, 0}, {0.15f, 0}, {0.5f, 0.006f}};
  const float f = NoteFrequency(midi);
  out.Fill([&](int, float t) {
    // At full depth the pitch swings 0.6% either way, about 10 cents: 440 Hz moves by some 2.6 Hz.
    // Notes of 0.15 s or less stay steady while held.
    return level.At(t) * soften.Process(osc.Next(f * (1 + depth.At(t) * vibrato.Next(5.5f))));
  });
  return out;
}

SynthBuffer MusicInstruments::Pluck(float midi, float seconds) {
  SynthBuffer out = NoteBuffer(seconds, 0.15f);
  SynthOscillator saw(SynthWave::kSaw, kRate), sub(SynthWave::kTriangle, kRate);
  SynthFilter filter(SynthFilterMode::kLowPass, kRate, 3000, 1.5f);
  const SynthEnvelope sweep = SynthEnvelope::Hit(0.001f, 0.2f);
  const SynthEnvelope level{{0, 0}, {0.002f, 1}, {seconds, 0.2f, 3}, {seconds + 0.15f, 0, 2}};
  const float f = NoteFrequency(midi);
  out.Fill([&](int i, float t) {
    if (i % 16 == 0) filter.SetCutoff(400 + 4000 * sweep.At(t));
    // Despite its name, sub sounds at the note's own pitch, not an octave below as in SynthBass.
    return level.At(t) * filter.Process(saw.Next(f) + 0.5f * sub.Next(f));
  });
  out.Normalize(1);
  return out;
}

SynthBuffer MusicInstruments::Bell(float midi, float seconds) {
  SynthBuffer out = NoteBuffer(seconds, 0.6f);
  // The ratio of 3.5 places sidebands between the harmonics, such as 2.5 and 4.5 times the note,
  // which gives the metallic ring.
  SynthFm fm(kRate, 3.5f);
  // One unbroken fall from strike to end: seconds only sets how long it rings, so 0.4 fades over a
  // full second.
  const SynthEnvelope level{{0, 0}, {0.002f, 1}, {seconds + 0.6f, 0, 4}};
  const SynthEnvelope index = SynthEnvelope::Hit(0.001f, 0.5f);
  const float f = NoteFrequency(midi);
  out.Fill([&](int, float t) { return level.At(t) * fm.Next(f, 0.2f + 2.5f * index.At(t)); });
  return out;
}

SynthBuffer MusicInstruments::Brass(float midi, float seconds) {
  SynthBuffer out = NoteBuffer(seconds, 0.15f);
  SynthOscillator saw(SynthWave::kSaw, kRate), vibrato(SynthWave::kSine, kRate);
  SynthFilter filter(SynthFilterMode::kLowPass, kRate, 800, 1.2f);
  // The player's breath opens the tone after the attack, and a held note wavers.
  const SynthEnvelope blow{{0, 0.2f}, {0.08f, 1, 2}, {seconds, 0.6f}};
  const SynthEnvelope level = SynthEnvelope::Adsr(0.03f, 0.1f, 0.85f, 0.15f, seconds);
  const SynthEnvelope depth{{0, 0}, {0.3f, 0}, {0.8f, 0.012f}};
  const float f = NoteFrequency(midi);
  out.Fill([&](int i, float t) {
    // The cutoff starts at 740 Hz, opens to 2500 Hz at 0.08 s and eases to 1620 Hz by the end of
    // the held time.
    if (i % 16 == 0) filter.SetCutoff(300 + 2200 * blow.At(t));
    return level.At(t) * filter.Process(saw.Next(f * (1 + depth.At(t) * vibrato.Next(5))));
  });
  out.Normalize(1);
  return out;
}

}  // namespace tc
