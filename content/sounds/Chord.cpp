/*
 * Turns chord symbols and note names into MIDI numbers. PitchClass reads the letter and accidental
 * off the front of the text; Parse matches what remains to a list of intervals, while Note reads
 * it as an octave. RootNote then places the root, and unknown input yields an empty result.
 */
#include "content/sounds/Chord.h"

#include <string>

namespace tc {
namespace {

struct Parsed {
  int root;                    // pitch class 0 (C) .. 11
  std::vector<int> intervals;  // semitones above the root, the root included
};

// Consumes what it reads, so the caller continues with the rest: "F#m7" returns 6 and leaves "m7".
std::optional<int> PitchClass(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = text[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int pc = kNatural[letter - 'A'];
  text.remove_prefix(1);
  if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
    pc += text[0] == '#' ? 1 : -1;
    text.remove_prefix(1);
  }
  // Wraps accidentals that leave the octave: Cb is 0 - 1 = -1 and becomes 11, B# is 12 and becomes
  // 0.
  return (pc + 12) % 12;
}

// The quality must match in full. Each list has at least three intervals, which Degree relies on
// for its indexing.
std::optional<Parsed> Parse(std::string_view symbol) {
  const std::optional<int> root = PitchClass(symbol);
  if (!root) return std::nullopt;
  const std::string quality(symbol);
  std::vector<int> intervals;
  if (quality.empty())
    intervals = {0, 4, 7};
  else if (quality == "m")
    intervals = {0, 3, 7};
  else if (quality == "7")
    intervals = {0, 4, 7, 10};
  else if (quality == "m7")
    intervals = {0, 3, 7, 10};
  else if (quality == "maj7")
    intervals = {0, 4, 7, 11};
  else if (quality == "sus2")
    intervals = {0, 2, 7};
  else if (quality == "sus4")
    intervals = {0, 5, 7};
  else if (quality == "dim")
    intervals = {0, 3, 6};
  else
    return std::nullopt;
  return Parsed{*root, std::move(intervals)};
}

// Octave -1 starts at note 0, hence the + 1: A4 is 12 * 5 + 9 = 69.
int RootNote(const Parsed& chord, int octave) { return 12 * (octave + 1) + chord.root; }

}  // namespace

// "Am" in octave 3 has its root at 57 and gives 57, 60, 64.
std::vector<int> Chord::Notes(std::string_view symbol, int octave) {
  const std::optional<Parsed> chord = Parse(symbol);
  if (!chord) return {};
  std::vector<int> notes;
  for (int interval : chord->intervals) notes.push_back(RootNote(*chord, octave) + interval);
  return notes;
}

std::optional<int> Chord::Degree(std::string_view symbol, char degree, int octave) {
  const std::optional<Parsed> chord = Parse(symbol);
  if (!chord) return std::nullopt;
  const int root = RootNote(*chord, octave);
  const std::vector<int>& in = chord->intervals;
  switch (degree) {
    case 'R':
      return root;
    case '3':
      // Takes the chord's second note whatever it is, so a sus4 chord answers with its fourth.
      return root + in[1];
    case '5':
      return root + in[2];
    case '7':
      return root + (in.size() > 3 ? in[3] : 12);
    case 'o':
      return root + 12;
    default:
      return std::nullopt;
  }
}

// Needs an octave after the pitch and accepts a minus sign: "C-1" is 0, while "C" and "C-" give
// nothing.
std::optional<int> Chord::Note(std::string_view name) {
  const std::optional<int> pc = PitchClass(name);
  if (!pc || name.empty()) return std::nullopt;
  int octave = 0;
  bool negative = false;
  if (name[0] == '-') {
    negative = true;
    name.remove_prefix(1);
  }
  if (name.empty()) return std::nullopt;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    octave = octave * 10 + (c - '0');
  }
  return 12 * ((negative ? -octave : octave) + 1) + *pc;
}

}  // namespace tc
