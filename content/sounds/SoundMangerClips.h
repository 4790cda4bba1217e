#pragma once
// The sound manager's clips as the game's designers assign them, from the catalogue.
namespace tc {

class GameSounds;
class SoundManger;

void AssignSoundMangerClips(SoundManger& manager, const GameSounds& sounds);

}  // namespace tc
