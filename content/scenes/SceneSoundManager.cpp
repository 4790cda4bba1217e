/*
 * Creates one object holding a SoundManger and its four audio sources, two looping and two not,
 * then assigns the clips from the shared sound bank.
 */
#include "content/scenes/SceneSoundManager.h"

#include "content/sounds/GameSounds.h"
#include "content/sounds/SoundMangerClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/SoundManger.h"

namespace tc {

SoundManger* BuildSceneSoundManager() {
  GameObject* o = GameObject::Create("SoundManger");
  // Lives until the function returns, so sources and clips are all set within the deferred scope.
  const DeferredActivationScope deferred(Engine::Current());
  auto* manager = o->AddComponent<SoundManger>();
  const auto source = [o](bool loop) {
    auto* s = o->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetLoop(loop);
    return s;
  };
  manager->sourcePlaying = source(true);
  manager->tempSoundPlay = source(false);
  manager->BreathingSource = source(true);
  manager->handsUpsoundSource = source(false);
  AssignSoundMangerClips(*manager, GameSounds::Shared());
  return manager;
}

}  // namespace tc
