#pragma once
// The pieces the game's sound recipes are made of: thumps, filtered noise, chirps, metal clangs and voices.
// Each renders a buffer of its own at the given sample rate (Hz), to be mixed by the recipe.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/SynthBuffer.h"
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthFormant.h"
#include "engine/audio/SynthNoise.h"

namespace tc {

class AudioClip;

class SoundParts {
 public:
  // The game's clips: mono at 22050 Hz, plenty for effects heard through a phone's speaker and half the
  // memory of 44.1 kHz.
  static constexpr int kRate = 22050;  // Hz

  // A one-shot ready to play: its loudest sample at peak, its inaudible tail (below -60 dB) cut, a short
  // fade at either end so it neither starts nor stops with a click.
  static std::shared_ptr<AudioClip> OneShot(SynthBuffer buffer, std::string name, float peak = 0.9f);
  // A loop ready to play: no offset, its loudest sample at peak, the seam left as the recipe made it.
  static std::shared_ptr<AudioClip> Loop(SynthBuffer buffer, std::string name, float peak = 0.85f);

  // A body hit: a sine gliding from startHz to endHz (Hz) over about decay (s), fading over decay.
  static SynthBuffer Thump(int rate, float startHz, float endHz, float decay);

  struct NoiseShape {
    SynthNoiseColour colour = SynthNoiseColour::kWhite;
    SynthFilterMode filter = SynthFilterMode::kBandPass;
    float cutoffFrom = 1000;  // Hz, at the start
    float cutoffTo = 1000;    // Hz, at the end (the glide is exponential)
    float q = 0.7071f;
  };
  // Filtered noise of the given length (s) under a loudness envelope.
  static SynthBuffer Noise(int rate, float seconds, const NoiseShape& shape, const SynthEnvelope& loudness,
                           std::uint64_t seed);

  // A rising sine blip (a bubble) from fromHz to toHz (Hz) in seconds (s).
  static SynthBuffer Chirp(int rate, float fromHz, float toHz, float seconds);

  // A struck piece of metal: inharmonic FM at carrierHz (Hz), its brightness and level dying over decay (s).
  static SynthBuffer Clang(int rate, float carrierHz, float ratio, float index, float decay);

  struct VoiceLine {
    float seconds = 0.5f;            // s
    SynthEnvelope pitch{{0, 150}};   // Hz over time
    SynthEnvelope loudness{{0, 1}};  // 0..1 over time
    SynthVowel from = SynthVowel::kA;
    SynthVowel to = SynthVowel::kA;
    SynthEnvelope vowel{{0, 0}};  // 0 from .. 1 to, over time
    float size = 1;               // formant scale: 1 a man, ~1.2 a woman
    float breath = 0.15f;         // share of noise in the source, 0..1
    float vibratoRate = 5;        // Hz
    float vibratoDepth = 0.01f;   // fraction of the pitch
    float roughness = 0;          // 0..1: a strained, rasping voice
    float brightness = 1;         // 1 speech .. 2 a shriek: how much of the buzz's top is kept
    std::uint64_t seed = 1;
  };
  // A voice sounding a vowel: a buzzing source at the line's pitch, spoken through formant filters.
  static SynthBuffer Voice(int rate, const VoiceLine& line);
};

}  // namespace tc
