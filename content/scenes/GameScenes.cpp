#include "content/scenes/GameScenes.h"

#include "content/workshop/WorkshopScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tc {

void RegisterGameScenes(Engine& engine) {
  // Position 0 is the start scene. The menu, the intro and the game-play scenes join the list as they are
  // built; until then the start scene is where every run begins.
  engine.SetBuildList({"Start"});
  engine.RegisterScene("Start", [](Scene&) { GameObject::Create("Start"); });
  RegisterWorkshopScene(engine);
}

}  // namespace tc
