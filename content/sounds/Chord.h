#pragma once
// Chord symbols as the music recipes write them ("Am", "F#m7", "Bb", "G7", "Cmaj7", "Dsus4", "Bdim") and
// note names ("E5", "F#4", "Bb3"), turned into MIDI note numbers.
#include <optional>
#include <string_view>
#include <vector>

namespace tc {

class Chord {
 public:
  // The chord's notes upwards from its root, the root in octave (C4 = 60, A4 = 69). Empty for a symbol it
  // does not know.
  static std::vector<int> Notes(std::string_view symbol, int octave);
  // One note of the chord: 'R' root, '3' third, '5' fifth, '7' seventh (the octave if it has none),
  // 'o' the root an octave up. Nothing for another character or an unknown symbol.
  static std::optional<int> Degree(std::string_view symbol, char degree, int octave);
  // "A4" -> 69; nothing for anything else.
  static std::optional<int> Note(std::string_view name);
};

}  // namespace tc
