/*
 * Start schedules Switch by the name registered in the constructor, and Switch loads a fixed scene
 * index.
 */
#include "game/missions/SceneSwitch_Zo.h"

#include "engine/scene/SceneManager.h"

namespace tc {

SceneSwitch_Zo::SceneSwitch_Zo() { RegisterMethod("Switch", &SceneSwitch_Zo::Switch); }

void SceneSwitch_Zo::Start() { Invoke("Switch", static_cast<float>(time)); }

void SceneSwitch_Zo::Switch() { SceneManager::LoadScene(1); }

}  // namespace tc
