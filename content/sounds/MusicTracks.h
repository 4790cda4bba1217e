#pragma once
// The game's music: loops of a few bars each (drums, a bass line and chords on a progression, a melody)
// and the jingle for a lost level.
#include <memory>

namespace tc {

class AudioClip;

class MusicTracks {
 public:
  static constexpr int kRadioTracks = 3;

  static std::shared_ptr<AudioClip> Menu();
  static std::shared_ptr<AudioClip> Gameplay();
  static std::shared_ptr<AudioClip> Race();
  static std::shared_ptr<AudioClip> Club();
  // The car radio's stations, 0 .. kRadioTracks - 1: hip-hop, pop-rock and synth-wave.
  static std::shared_ptr<AudioClip> Radio(int track);
  // Played once, not looped.
  static std::shared_ptr<AudioClip> GameOver();
};

}  // namespace tc
