/*
 * Holds the game's synthesised clips in one list, each with a flag saying whether it loops, and
 * finds them by the name stored in the clip. The constructor fills the list, and the lookup
 * methods only read it. Shared gives callers one common bank, so the clips are generated once and
 * then handed out as shared pointers.
 */
#include "content/sounds/GameSounds.h"

#include <algorithm>
#include <string>

#include "content/sounds/FightSounds.h"
#include "content/sounds/FootstepRecipes.h"
#include "content/sounds/InterfaceSounds.h"
#include "content/sounds/MusicTracks.h"
#include "content/sounds/VehicleSounds.h"
#include "content/sounds/VoiceSounds.h"
#include "content/sounds/WeaponSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace tc {

// Generates each clip on the spot, so constructing a bank costs the whole synthesis. The second
// argument must agree with how the recipe was made, because IsLoop reports this flag and does not
// inspect the samples.
GameSounds::GameSounds() {
  Add(InterfaceSounds::Click(), false);
  Add(InterfaceSounds::ModeClick(), false);
  Add(InterfaceSounds::Coin(), false);
  for (int v = 0; v < FightSounds::kVariants; ++v) Add(FightSounds::Punch(v), false);
  for (int v = 0; v < FightSounds::kVariants; ++v) Add(FightSounds::Kick(v), false);
  for (int v = 0; v < FootstepRecipes::kVariants; ++v) Add(FootstepRecipes::Land(v), false);
  for (int v = 0; v < FootstepRecipes::kVariants; ++v) Add(FootstepRecipes::Water(v), false);
  Add(FootstepRecipes::SwimLoop(), true);
  Add(WeaponSounds::RopeThrow(), false);
  Add(WeaponSounds::Pistol(), false);
  Add(WeaponSounds::Rifle(), false);
  Add(WeaponSounds::Smg(), false);
  Add(WeaponSounds::Shotgun(), false);
  Add(WeaponSounds::BottleBreak(), false);

  Add(VehicleSounds::EngineLoop(), true);
  Add(VehicleSounds::BikeLoop(), true);
  Add(VehicleSounds::NitroLoop(), true);
  Add(VehicleSounds::Horn(), false);
  Add(VehicleSounds::Crash(), false);
  Add(VehicleSounds::DoorOpen(), false);
  Add(VehicleSounds::DoorClose(), false);
  Add(VehicleSounds::TyreScreechLoop(), true);
  Add(VehicleSounds::TyreRollLoop(), true);

  Add(VoiceSounds::BreathingLoop(), true);
  Add(VoiceSounds::HandsUpCry(), false);
  Add(VoiceSounds::CrowdScream(), false);
  Add(VoiceSounds::WomanHit(), false);
  Add(VoiceSounds::HeroHit(), false);
  for (int v = 0; v < VoiceSounds::kDeathCries; ++v) Add(VoiceSounds::DeathCry(v), false);
  Add(VoiceSounds::PoliceHandsUp(), false);

  Add(MusicTracks::Menu(), true);
  Add(MusicTracks::Gameplay(), true);
  Add(MusicTracks::Race(), true);
  Add(MusicTracks::Club(), true);
  for (int t = 0; t < MusicTracks::kRadioTracks; ++t) Add(MusicTracks::Radio(t), true);
  Add(MusicTracks::GameOver(), false);
}

// Built on the first call and kept until the program ends; that first caller waits for the
// synthesis.
const GameSounds& GameSounds::Shared() {
  static const GameSounds sounds;
  return sounds;
}

// A clip that failed to build is left out, so looking it up later behaves as for an unknown name.
void GameSounds::Add(std::shared_ptr<AudioClip> clip, bool loops) {
  if (!clip) return;  // AudioClip::Create said why
  entries_.push_back({std::move(clip), loops});
}

// A linear search that returns the first match, so a second clip with the same name would never be
// found. The pointer refers into entries_ and would not survive a later Add.
const GameSounds::Entry* GameSounds::Lookup(std::string_view name) const {
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.clip->name() == name; });
  return it == entries_.end() ? nullptr : &*it;
}

// Logs an unknown name, unlike IsLoop, which quietly answers false.
std::shared_ptr<AudioClip> GameSounds::Find(std::string_view name) const {
  if (const Entry* e = Lookup(name)) return e->clip;
  Log::Error("GameSounds: no sound named '", name, "'");
  return nullptr;
}

bool GameSounds::IsLoop(std::string_view name) const {
  const Entry* e = Lookup(name);
  return e && e->loops;
}

// Counts up from 1 until a name is missing: "step_land" collects step_land_1 to step_land_4. A gap
// ends the search, so without step_land_2 only the first would be returned. An unknown family
// gives an empty list and no log line.
std::vector<std::shared_ptr<AudioClip>> GameSounds::Variants(std::string_view family) const {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (int n = 1;; ++n) {
    const Entry* e = Lookup(std::string(family) + "_" + std::to_string(n));
    if (!e) break;
    clips.push_back(e->clip);
  }
  return clips;
}

// Counts sample data only, not the clip objects or their names.
std::size_t GameSounds::sampleBytes() const {
  std::size_t bytes = 0;
  for (const Entry& e : entries_) bytes += e.clip->samples().size() * sizeof(float);
  return bytes;
}

}  // namespace tc
