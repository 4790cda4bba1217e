#pragma once
// A little piece of music put together step by step: 4/4 bars of sixteen steps at a tempo, drums from
// patterns, bass lines and chords following a chord per bar, melodies from note names. A loop mixes its
// notes wrapped around the end, so what rings past the last bar is heard over the first, as it will be when
// the clip loops; the seam is then as smooth as anywhere else in the music.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/audio/SynthBuffer.h"
#include "engine/audio/SynthTempo.h"

namespace tc {

class AudioClip;

class SongBuilder {
 public:
  static constexpr int kStepsPerBar = 16;

  using Instrument = std::function<SynthBuffer(float midi, float seconds)>;

  // A loop of bars bars at bpm; swing as SynthTempo's.
  SongBuilder(float bpm, int bars, float swing = 0);
  // A piece played once: the bars, then tail (s) for the last notes to ring out.
  static SongBuilder Once(float bpm, int bars, float tail);

  int steps() const { return steps_; }
  const SynthTempo& tempo() const { return tempo_; }

  // The chord of each bar ("Am", "F", ...), repeated if the song has more bars.
  void SetChords(std::vector<std::string> chords) { chords_ = std::move(chords); }

  // Patterns, lines and rhythms below are repeated to fill the song when shorter.
  // Drums: one character per step: 'X' accent, 'x' hit, 'o' ghost note, anything else a rest.
  void Drum(std::string_view pattern, const SynthBuffer& hit, float gain);
  // A line on the bar's chord, one character per step: 'R' root, '3', '5', '7' the chord's third, fifth and
  // seventh, 'o' the root an octave up, '-' holds the note before, anything else a rest. octave places the
  // root (C4 = 60).
  void ChordLine(std::string_view line, int octave, const Instrument& instrument, float gain);
  // The bar's chord, one character per step: 'x' strikes it, '-' holds it, anything else a rest. Its notes
  // start strum (s) apart, lowest first.
  void Chords(std::string_view rhythm, int octave, const Instrument& instrument, float gain, float strum = 0);
  // A melody, one space-separated token per step: a note name ("E5", "F#4", "Bb3"), '-' holds, '.' rests.
  void Melody(std::string_view line, const Instrument& instrument, float gain);
  // One sound at step (fractional steps fall in between).
  void Place(float step, const SynthBuffer& sound, float gain);

  // The mix as a clip: no offset, gently saturated, its peak at peak. The builder is left empty.
  std::shared_ptr<AudioClip> Take(std::string name, float peak);

 private:
  SongBuilder(float bpm, int bars, float swing, float tail);
  const std::string& ChordAt(int step) const;
  // s of count steps, played a little short of their full length so notes do not smear into each other.
  float NoteSeconds(int count) const;
  template <class Play>
  void Line(std::string_view line, Play&& play);
  // The note rendered by instrument for length steps, from cache when it was rendered before.
  const SynthBuffer& Rendered(const Instrument& instrument, int note, int length);

  SynthTempo tempo_;
  int steps_;
  bool loop_;
  SynthBuffer mix_;
  std::vector<std::string> chords_;
  // Notes already rendered, by instrument (its target's address), note and length in steps.
  std::map<std::tuple<const void*, int, int>, SynthBuffer> rendered_;
  SynthBuffer scratch_ = SynthBuffer::OfFrames(1, 0);  // the last note of an instrument that is not cached
};

}  // namespace tc
