#pragma once
// The band the game's music is played on: drums, basses, keys, pads, guitars and leads. A drum renders one
// hit; a pitched instrument renders one note (midi note number, fractional for a bend) held for seconds
// (s) and then released, its release ringing on past that time. Chords are their notes played together
// (SongBuilder::Chords), so a note shared by several chords is rendered once.

#include "engine/audio/SynthBuffer.h"

namespace tc {

class MusicInstruments {
 public:
  // --- drums ---
  static SynthBuffer Kick(float punch = 1);  // punch 0.5 soft .. 1.5 hard
  static SynthBuffer Snare();
  static SynthBuffer Clap();
  static SynthBuffer HatClosed();
  static SynthBuffer HatOpen();
  static SynthBuffer Shaker();
  static SynthBuffer Rim();

  // --- basses ---
  static SynthBuffer SubBass(float midi, float seconds);
  static SynthBuffer SynthBass(float midi, float seconds);  // a resonant filter sweep per note
  static SynthBuffer FmBass(float midi, float seconds);
  static SynthBuffer PluckBass(float midi, float seconds);

  // --- chords ---
  static SynthBuffer Keys(float midi, float seconds);  // an electric piano
  static SynthBuffer Pad(float midi, float seconds);
  static SynthBuffer Stab(float midi, float seconds);
  static SynthBuffer Guitar(float midi, float seconds);  // strum it: SongBuilder::Chords' strum

  // --- melody ---
  static SynthBuffer Lead(float midi, float seconds);
  static SynthBuffer Pluck(float midi, float seconds);
  static SynthBuffer Bell(float midi, float seconds);
  static SynthBuffer Brass(float midi, float seconds);
};

}  // namespace tc
