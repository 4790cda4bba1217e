#pragma once
// Every sound of the game, synthesised when the catalogue is made (deterministic: the same samples on every
// run), looked up by name. Families of variants are named family_1, family_2, ... ("step_land_3").
//
// Effects: click, click_mode, coin, punch_N, kick_N, step_land_N, step_water_N, rope_throw, gun_pistol,
// gun_rifle, gun_smg, gun_shotgun, bottle_break, horn, crash, door_open, door_close, cry_hands_up,
// crowd_scream, woman_hit, hero_hit, jingle_game_over. Loops: swim, engine, bike, nitro, tyre_screech,
// tyre_roll, breathing, music_menu, music_gameplay, music_race, music_club, radio_1 .. radio_3.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

class AudioClip;

class GameSounds {
 public:
  struct Entry {
    std::shared_ptr<AudioClip> clip;
    bool loops = false;  // made to be played looping: its end runs on into its start
  };

  // Synthesises the whole catalogue.
  GameSounds();
  // The program's catalogue, made at the first call and kept until exit.
  static const GameSounds& Shared();

  // Null, and one error line, for a name the catalogue does not have.
  std::shared_ptr<AudioClip> Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Lookup(name) != nullptr; }
  bool IsLoop(std::string_view name) const;
  // family_1, family_2, ... in order; empty for an unknown family.
  std::vector<std::shared_ptr<AudioClip>> Variants(std::string_view family) const;

  const std::vector<Entry>& entries() const { return entries_; }
  // Bytes of sample data held.
  std::size_t sampleBytes() const;

 private:
  void Add(std::shared_ptr<AudioClip> clip, bool loops);
  const Entry* Lookup(std::string_view name) const;

  std::vector<Entry> entries_;
};

}  // namespace tc
