/*
 * Composes the game's loops and its game-over jingle as step patterns. Each piece sets a tempo and
 * the bars' chords on a SongBuilder, layers drums and pitched parts into its mix, and takes the
 * result as a named clip peaking at 0.85. SetChords has to come before Chords and ChordLine, which
 * look the chord up while they mix; the layers after it only add up, so their order is free. The
 * sound manager's clips are looked up by the names given to Take.
 */
#include "content/sounds/MusicTracks.h"

#include "content/sounds/MusicInstruments.h"
#include "content/sounds/SongBuilder.h"

namespace tc {
namespace {

using I = MusicInstruments;

std::shared_ptr<AudioClip> HipHop() {
  SongBuilder song(90, 4, 0.18f);
  song.SetChords({"Cm7", "Fm7", "Abmaj7", "G7"});
  song.Drum("X.....x...X..x..", I::Kick(1.2f), 1.0f);
  song.Drum("....X.......X...", I::Snare(), 0.75f);
  song.Drum("x.x.x.x.x.x.x.xo", I::HatClosed(), 0.3f);
  song.Chords("x-----x---x-----", 4, I::Keys, 0.45f);
  // On the first bar's Cm7 this plays C2 for six steps, C3 for two, C2 for six and G2 for two; the
  // later bars move the same shape to their own roots.
  song.ChordLine("R-----o-R-----5-", 2, I::SubBass, 0.7f);
  song.Melody(
      ". . . . . . . . . . . . . . . . "
      ". . . . . . . . Eb5 - C5 - Bb4 - C5 - "
      ". . . . . . . . . . . . . . . . "
      ". . . . . . . . D5 - B4 - G4 - - -",
      I::Bell, 0.25f);
  return song.Take("radio_1", 0.85f);
}

std::shared_ptr<AudioClip> PopRock() {
  SongBuilder song(120, 4);
  song.SetChords({"G", "D", "Em", "C"});
  song.Drum("X.......X.X.....", I::Kick(), 1.0f);
  song.Drum("....X.......X...", I::Snare(), 0.8f);
  song.Drum("x.x.x.x.x.x.x.x.", I::HatClosed(), 0.3f);
  // The strum starts each note 12 ms after the one below it: at 22050 Hz the second begins 265
  // samples after the first and the third 529.
  song.Chords("x--x--x-x--x--x-", 3, I::Guitar, 0.55f, 0.012f);
  song.ChordLine("R-R-R-R-R-R-5-R-", 2, I::PluckBass, 0.65f);
  song.Melody(
      "B4 - D5 - G5 - - - F#5 - E5 - D5 - - - "
      "A4 - D5 - F#5 - - - E5 - D5 - A4 - - - "
      "G4 - B4 - E5 - - - D5 - B4 - G4 - - - "
      "E4 - G4 - C5 - - - D5 - - - - - - -",
      I::Lead, 0.28f);
  return song.Take("radio_2", 0.85f);
}

std::shared_ptr<AudioClip> SynthWave() {
  SongBuilder song(100, 4);
  song.SetChords({"Fm", "Db", "Ab", "Eb"});
  song.Drum("X.......X.......", I::Kick(1.3f), 1.0f);
  song.Drum("....X.......X...", I::Snare(), 0.7f);
  song.Drum("....X.......X...", I::Clap(), 0.4f);
  song.Drum("x.x.x.x.x.x.x.x.", I::HatClosed(), 0.2f);
  // With no '-' in the line, each note is one step long: 0.15 s at this tempo, of which it is held
  // for 0.138 s.
  song.ChordLine("RoRoRoRoRoRoRoRo", 2, I::SynthBass, 0.45f);
  song.Chords("x---------------", 4, I::Pad, 0.35f);
  song.Melody(
      "C5 - - - Ab4 - - - F4 - G4 - Ab4 - - - "
      "F5 - - - Db5 - - - Ab4 - Bb4 - C5 - - - "
      "Eb5 - - - C5 - Ab4 - Eb5 - F5 - G5 - - - "
      "G5 - - - - - Bb4 - Eb5 - - - - - - -",
      I::Lead, 0.3f);
  return song.Take("radio_3", 0.85f);
}

}  // namespace

std::shared_ptr<AudioClip> MusicTracks::Menu() {
  SongBuilder song(96, 4);
  song.SetChords({"Am7", "Fmaj7", "C", "G"});
  song.Drum("X.....x...x.....", I::Kick(0.8f), 0.8f);
  song.Drum("....x.......x...", I::Rim(), 0.4f);
  song.Drum("x.o.x.o.x.o.x.o.", I::HatClosed(), 0.22f);
  song.Chords("x-----x-----x---", 4, I::Keys, 0.45f);
  song.Chords("x---------------", 3, I::Pad, 0.2f);
  song.ChordLine("R-----R---5-R---", 2, I::SubBass, 0.7f);
  // A '.' ends a note where '-' would hold it: the opening E5 lasts one step, the E5 followed by
  // three dashes lasts four.
  song.Melody(
      "E5 . . . C5 . D5 . E5 - - - . . . . "
      "A4 . . . C5 . E5 . F5 - - - E5 - - - "
      "G5 - - - E5 . D5 . C5 - - - . . . . "
      "B4 . D5 . G5 - - - . . . . . . . .",
      I::Bell, 0.3f);
  return song.Take("music_menu", 0.85f);
}

std::shared_ptr<AudioClip> MusicTracks::Gameplay() {
  SongBuilder song(108, 4);
  song.SetChords({"Dm", "Bb", "F", "C"});
  song.Drum("X..x..x...X..x..", I::Kick(), 1.0f);
  song.Drum("....X.......X..o", I::Snare(), 0.75f);
  song.Drum("xoxoxoxoxoxoxoxo", I::HatClosed(), 0.3f);
  song.Drum("..............x.", I::HatOpen(), 0.2f);
  song.ChordLine("R.Ro..R.5.R.o.5.", 2, I::SynthBass, 0.6f);
  song.Chords("..x...x...x..x..", 4, I::Stab, 0.3f);
  song.Melody(
      ". . . . . . . . . . . . . . . . "
      "D5 . F5 . A5 - G5 . F5 - D5 . F5 - - - "
      ". . . . . . . . . . . . . . . . "
      "E5 . G5 . C6 - A5 . G5 - E5 . D5 - - -",
      I::Lead, 0.28f);
  return song.Take("music_gameplay", 0.85f);
}

std::shared_ptr<AudioClip> MusicTracks::Race() {
  SongBuilder song(140, 4);
  song.SetChords({"Em", "C", "D", "Bm"});
  song.Drum("X...x...x...x.x.", I::Kick(1.2f), 1.0f);
  song.Drum("....X.......X...", I::Snare(), 0.8f);
  song.Drum("..x...x...x...x.", I::HatOpen(), 0.25f);
  song.Drum("xxxxxxxxxxxxxxxx", I::HatClosed(), 0.15f);
  song.ChordLine("R.RRo.RR5.RRo.RR", 2, I::SynthBass, 0.55f);
  song.Chords("x---------------", 4, I::Pad, 0.22f);
  // This arpeggio stands in for a melody. On Em its first four steps are E4, G4, B4 and E5, and it
  // follows the chords by itself if the progression is changed.
  song.ChordLine("R35oR35o5o35R35o", 4, I::Pluck, 0.22f);
  return song.Take("music_race", 0.85f);
}

std::shared_ptr<AudioClip> MusicTracks::Club() {
  SongBuilder song(126, 4);
  // Chords change once per bar, so holding Am for two bars means listing it twice.
  song.SetChords({"Am", "Am", "F", "G"});
  song.Drum("X...X...X...X...", I::Kick(1.4f), 1.0f);
  song.Drum("....X.......X...", I::Clap(), 0.6f);
  song.Drum("..x...x...x...x.", I::HatOpen(), 0.3f);
  song.Drum("xoxoxoxoxoxoxoxo", I::Shaker(), 0.2f);
  // The bass enters two steps after each kick, on steps 2, 6, 10 and 14, so the two never start
  // together.
  song.ChordLine("..R-..R-..R-..R-", 2, I::FmBass, 0.7f);
  song.Chords("...x..x....x..x.", 4, I::Stab, 0.3f);
  song.Chords("x---------------", 4, I::Pad, 0.12f);
  return song.Take("music_club", 0.85f);
}

// Tracks count from 0 but the clip names from 1, so track 0 is "radio_1". Any number other than 0
// and 1, negative ones included, plays the synth-wave track.
std::shared_ptr<AudioClip> MusicTracks::Radio(int track) {
  switch (track) {
    case 0:
      return HipHop();
    case 1:
      return PopRock();
    default:
      return SynthWave();
  }
}

std::shared_ptr<AudioClip> MusicTracks::GameOver() {
  SongBuilder song = SongBuilder::Once(100, 2, 1.0f);
  song.SetChords({"Cm", "Cm"});
  // These lines are 32 steps long, covering both bars without repeating. The final C4 falls on
  // step 16, together with the pad chord and the accented kick, and is held for twelve steps.
  song.Melody("C5 - - - G4 - - - Eb4 - - - D4 - B3 - C4 - - - - - - - - - - - . . . .", I::Brass, 0.5f);
  song.Chords("................x---------------", 3, I::Pad, 0.3f);
  song.Drum("X...x...x...x...X...............", I::Kick(0.6f), 0.5f);
  return song.Take("jingle_game_over", 0.85f);
}

}  // namespace tc
