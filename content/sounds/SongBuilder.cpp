/*
 * Turns text patterns into music by mixing rendered sounds into one buffer, whose length is fixed
 * at construction. Drum places a ready sound on its steps; ChordLine and Chords share Line to
 * split a pattern into notes with lengths, while Melody splits its own tokens. Pitched notes come
 * through Rendered, which keeps them for reuse. Take finishes the mix and moves it out, so it has
 * to be the last call.
 */
#include "content/sounds/SongBuilder.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "content/sounds/Chord.h"
#include "content/sounds/SoundParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace tc {
namespace {
constexpr float kLegato = 0.92f;  // share of its steps a note sounds for
}

// The sign of tail picks the kind of piece: negative makes a loop, zero or more a one-shot with
// that much room after the bars. mix_ is sized from tempo_ and steps_, so both must stay declared
// before it.
SongBuilder::SongBuilder(float bpm, int bars, float swing, float tail)
    : tempo_(SoundParts::kRate, bpm, 4, swing),
      steps_(std::max(1, bars) * kStepsPerBar),
      loop_(tail < 0),
      mix_(SynthBuffer::OfFrames(
          SoundParts::kRate,
          tempo_.FramesOfSteps(steps_) + (tail > 0 ? static_cast<int>(tail * SoundParts::kRate) : 0))) {}

SongBuilder::SongBuilder(float bpm, int bars, float swing) : SongBuilder(bpm, bars, swing, -1) {}

SongBuilder SongBuilder::Once(float bpm, int bars, float tail) {
  // The clamp keeps a negative tail from turning the piece into a loop.
  return SongBuilder(bpm, bars, 0, std::max(0.0f, tail));
}

const std::string& SongBuilder::ChordAt(int step) const {
  static const std::string kNone;
  if (chords_.empty()) return kNone;
  return chords_[static_cast<size_t>(step / kStepsPerBar) % chords_.size()];
}

// Three steps at 120 bpm take 0.375 s, so the note is held for 0.345 s.
float SongBuilder::NoteSeconds(int count) const {
  return kLegato * tempo_.stepSeconds() * static_cast<float>(count);
}

void SongBuilder::Place(float step, const SynthBuffer& sound, float gain) {
  const int at = tempo_.FrameOfStep(step);
  if (loop_) {
    mix_.MixWrapped(sound, at, gain);
  } else {
    mix_.Mix(sound, at, gain);
  }
}

void SongBuilder::Drum(std::string_view pattern, const SynthBuffer& hit, float gain) {
  if (pattern.empty()) return;
  for (int step = 0; step < steps_; ++step) {
    const char c = pattern[static_cast<size_t>(step) % pattern.size()];
    const float level = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'o' ? 0.35f : 0.0f;
    if (level > 0) Place(static_cast<float>(step), hit, gain * level);
  }
}

// Calls play(step, character, length) for each note. "R-----o-" gives R at step 0 for six steps,
// then o at step 6 for two. A hold may run on into the pattern's next repeat but stops at the
// song's end, and a '-' with no note before it is silent.
template <class Play>
void SongBuilder::Line(std::string_view line, Play&& play) {
  if (line.empty()) return;
  for (int step = 0; step < steps_; ++step) {
    const size_t at = static_cast<size_t>(step) % line.size();
    const char c = line[at];
    if (c == '-' || c == '.' || c == ' ') continue;
    int length = 1;
    while (step + length < steps_ && line[static_cast<size_t>(step + length) % line.size()] == '-') ++length;
    play(step, c, length);
  }
}

// The returned reference is only good until the next call when the instrument is not cached, since
// scratch_ is then overwritten; callers mix it at once. Cached notes stay put, as a map does not
// move its entries. The key holds the length in steps, which is enough because the tempo never
// changes within a builder.
const SynthBuffer& SongBuilder::Rendered(const Instrument& instrument, int note, int length) {
  // Instruments are plain functions; a lambda (no function pointer) is never cached.
  const auto* target = instrument.target<SynthBuffer (*)(float, float)>();
  const void* id = target ? reinterpret_cast<const void*>(*target) : nullptr;
  if (id) {
    auto it = rendered_.find({id, note, length});
    if (it != rendered_.end()) return it->second;
  }
  SynthBuffer buffer = instrument(static_cast<float>(note), NoteSeconds(length));
  if (!id) {
    scratch_ = std::move(buffer);
    return scratch_;
  }
  return rendered_.emplace(std::make_tuple(id, note, length), std::move(buffer)).first->second;
}

void SongBuilder::ChordLine(std::string_view line, int octave, const Instrument& instrument, float gain) {
  Line(line, [&](int step, char degree, int length) {
    // A degree that yields no note is skipped without a log line, unlike a bad name in Melody.
    const std::optional<int> note = Chord::Degree(ChordAt(step), degree, octave);
    if (note) Place(static_cast<float>(step), Rendered(instrument, *note, length), gain);
  });
}

void SongBuilder::Chords(std::string_view rhythm, int octave, const Instrument& instrument, float gain,
                         float strum) {
  Line(rhythm, [&](int step, char c, int length) {
    if (c != 'x') return;
    const std::vector<int> notes = Chord::Notes(ChordAt(step), octave);
    // The gain is split among the notes so that fuller chords are not louder: at 0.45, four notes
    // get 0.1125 each.
    const float share = notes.empty() ? 0 : gain / static_cast<float>(notes.size());
    const int at = tempo_.FrameOfStep(static_cast<float>(step));
    for (size_t n = 0; n < notes.size(); ++n) {
      const SynthBuffer& note = Rendered(instrument, notes[n], length);
      const int frame = at + static_cast<int>(std::lround(strum * static_cast<float>(n) * SoundParts::kRate));
      if (loop_) {
        mix_.MixWrapped(note, frame, share);
      } else {
        mix_.Mix(note, frame, share);
      }
    }
  });
}

void SongBuilder::Melody(std::string_view line, const Instrument& instrument, float gain) {
  std::vector<std::string> tokens;
  std::istringstream in{std::string(line)};
  for (std::string token; in >> token;) tokens.push_back(token);
  if (tokens.empty()) return;
  for (int step = 0; step < steps_; ++step) {
    const std::string& token = tokens[static_cast<size_t>(step) % tokens.size()];
    if (token == "-" || token == ".") continue;
    const std::optional<int> note = Chord::Note(token);
    // The dashes after a bad name are skipped too, so its whole length is silent.
    if (!note) {
      Log::Error("SongBuilder: '", token, "' is not a note name");
      continue;
    }
    int length = 1;
    while (step + length < steps_ && tokens[static_cast<size_t>(step + length) % tokens.size()] == "-")
      ++length;
    Place(static_cast<float>(step), Rendered(instrument, *note, length), gain);
  }
}

// Saturating changes the peak, so the level is set after it. Only a one-shot goes through OneShot:
// its trim and fades would change a loop's length and break the seam.
std::shared_ptr<AudioClip> SongBuilder::Take(std::string name, float peak) {
  mix_.RemoveDc();
  mix_.Saturate(1.2f);
  if (!loop_) return SoundParts::OneShot(std::move(mix_), std::move(name), peak);
  mix_.Normalize(peak);
  return mix_.TakeClip(std::move(name));
}

}  // namespace tc
