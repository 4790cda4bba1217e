#pragma once
// The sound manager every scene with sound holds: its four sources and the designers' clips.
namespace tc {

class SoundManger;

SoundManger* BuildSceneSoundManager();

}  // namespace tc
