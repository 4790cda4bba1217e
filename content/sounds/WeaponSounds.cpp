/*
 * Layers filtered noise, thumps and clangs into the sounds of guns, a breaking bottle and a thrown
 * rope. The guns share one path: a Shot of timings and pitches goes through Gunshot, which
 * saturates the mixed layers, then Echo adds quieter copies, and the result is finished as a clip.
 * Echo comes after the saturation, so its copies are added without being squashed together with
 * the shot.
 */
#include "content/sounds/WeaponSounds.h"

#include "content/sounds/SoundParts.h"
#include "engine/audio/SynthFilter.h"

namespace tc {
namespace {

constexpr int kRate = SoundParts::kRate;

// Filled by position below, and the first five fields are all floats, so reordering them would
// swap values without a compile error.
struct Shot {
  float crack;     // s: decay of the muzzle crack
  float boomFrom;  // Hz
  float boomTo;    // Hz
  float boom;      // s: decay of the boom
  float tail;      // s: decay of the report in the street
  // Gunshot uses this seed and the next two, so the guns' seeds need to stay at least three apart
  // to avoid sharing one.
  std::uint64_t seed;
};

SynthBuffer Gunshot(const Shot& shot, float seconds) {
  SynthBuffer out(kRate, seconds);
  SoundParts::NoiseShape crack;
  crack.filter = SynthFilterMode::kHighPass;
  crack.cutoffFrom = 1500;
  crack.cutoffTo = 800;
  out.Mix(SoundParts::Noise(kRate, shot.crack * 3, crack, SynthEnvelope::Hit(0.0002f, shot.crack), shot.seed),
          0, 1.0f);
  SoundParts::NoiseShape blast;
  blast.filter = SynthFilterMode::kLowPass;
  blast.cutoffFrom = 4000;
  blast.cutoffTo = 500;
  // For the rifle's boom of 0.22 s this is 0.44 s of noise with a decay of 0.154 s.
  out.Mix(SoundParts::Noise(kRate, shot.boom * 2, blast, SynthEnvelope::Hit(0.0005f, shot.boom * 0.7f),
                            shot.seed + 1),
          0, 0.9f);
  out.Mix(SoundParts::Thump(kRate, shot.boomFrom, shot.boomTo, shot.boom), 0, 0.9f);
  SoundParts::NoiseShape street;
  street.colour = SynthNoiseColour::kPink;
  street.filter = SynthFilterMode::kLowPass;
  street.cutoffFrom = 1500;
  street.cutoffTo = 300;
  const SynthEnvelope fade{{0, 0}, {0.01f, 1}, {shot.tail, 0, 4}};
  out.Mix(SoundParts::Noise(kRate, shot.tail, street, fade, shot.seed + 2), 0, 0.25f);
  out.Saturate(3.0f);
  return out;
}

// Late, duller copies of the shot: walls down the street.
void Echo(SynthBuffer& out, float delay, float gain, float cutoff) {
  // The filter runs on a copy, so the direct shot keeps its brightness.
  SynthBuffer copy = SynthBuffer::OfFrames(kRate, out.frames());
  copy.Mix(out, 0);
  SynthFilter dull(SynthFilterMode::kLowPass, kRate, cutoff);
  copy.Process([&](float s) { return dull.Process(s); });
  out.Mix(copy, out.FrameOf(delay), gain);
}

}  // namespace

std::shared_ptr<AudioClip> WeaponSounds::Pistol() {
  SynthBuffer out = Gunshot({0.006f, 160, 60, 0.12f, 0.45f, 900}, 0.6f);
  Echo(out, 0.11f, 0.18f, 1200);
  return SoundParts::OneShot(std::move(out), "gun_pistol", 0.95f);
}

std::shared_ptr<AudioClip> WeaponSounds::Rifle() {
  SynthBuffer out = Gunshot({0.01f, 120, 42, 0.22f, 0.8f, 950}, 1.3f);
  Echo(out, 0.19f, 0.3f, 1500);
  // This pass also copies the first echo, so a faint third one lands at 0.19 + 0.38 = 0.57 s with
  // gain 0.3 * 0.15 = 0.045.
  Echo(out, 0.38f, 0.15f, 900);
  return SoundParts::OneShot(std::move(out), "gun_rifle", 0.95f);
}

std::shared_ptr<AudioClip> WeaponSounds::Smg() {
  SynthBuffer out = Gunshot({0.004f, 190, 80, 0.07f, 0.22f, 960}, 0.35f);
  Echo(out, 0.08f, 0.12f, 1400);
  return SoundParts::OneShot(std::move(out), "gun_smg", 0.85f);
}

std::shared_ptr<AudioClip> WeaponSounds::Shotgun() {
  SynthBuffer out = Gunshot({0.014f, 95, 34, 0.3f, 1.0f, 970}, 1.6f);
  Echo(out, 0.22f, 0.32f, 1100);
  Echo(out, 0.45f, 0.18f, 700);
  return SoundParts::OneShot(std::move(out), "gun_shotgun", 0.98f);
}

std::shared_ptr<AudioClip> WeaponSounds::BottleBreak() {
  SynthBuffer out(kRate, 0.7f);
  SoundParts::NoiseShape crash;
  crash.filter = SynthFilterMode::kHighPass;
  crash.cutoffFrom = 3000;
  crash.cutoffTo = 1800;
  out.Mix(SoundParts::Noise(kRate, 0.3f, crash, SynthEnvelope::Hit(0.0005f, 0.08f), 980), 0, 0.8f);
  // Shards ringing as they fall, each a little later and higher or lower.
  const float shards[][2] = {{3200, 0.02f}, {4100, 0.07f}, {2700, 0.12f}, {5200, 0.18f}, {3600, 0.26f}};
  // Each pair is a pitch in Hz and a start in seconds.
  for (const auto& shard : shards) {
    out.Mix(SoundParts::Clang(kRate, shard[0], 1.41f, 1.5f, 0.12f), out.FrameOf(shard[1]), 0.25f);
  }
  return SoundParts::OneShot(std::move(out), "bottle_break", 0.85f);
}

std::shared_ptr<AudioClip> WeaponSounds::RopeThrow() {
  SynthBuffer out(kRate, 0.55f);
  // The whip through the air, rising as it speeds up ...
  SoundParts::NoiseShape whoosh;
  whoosh.cutoffFrom = 300;
  whoosh.cutoffTo = 2800;
  whoosh.q = 2.0f;
  // The swell ends at 0.38 s, the length of the noise below; change them together, or the whoosh
  // is cut short or trails into silence.
  const SynthEnvelope swell{{0, 0}, {0.22f, 1, -2}, {0.38f, 0, 3}};
  out.Mix(SoundParts::Noise(kRate, 0.38f, whoosh, swell, 1000), 0, 0.8f);
  // ... a thin zip of the line paying out ...
  out.Mix(SoundParts::Chirp(kRate, 2200, 700, 0.12f), out.FrameOf(0.05f), 0.15f);
  // ... and the hook catching.
  SoundParts::NoiseShape snap;
  snap.cutoffFrom = 3500;
  snap.cutoffTo = 2000;
  snap.q = 1.5f;
  // The snap starts 0.02 s before the whoosh ends, leaving no gap, and the thump below shares its
  // start so that the two land as one catch.
  out.Mix(SoundParts::Noise(kRate, 0.05f, snap, SynthEnvelope::Hit(0.0005f, 0.012f), 1001),
          out.FrameOf(0.36f), 0.7f);
  out.Mix(SoundParts::Thump(kRate, 400, 200, 0.03f), out.FrameOf(0.36f), 0.4f);
  return SoundParts::OneShot(std::move(out), "rope_throw", 0.85f);
}

}  // namespace tc
