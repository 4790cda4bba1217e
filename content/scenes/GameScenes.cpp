#include "content/scenes/GameScenes.h"

#include "content/scenes/FlowScenes.h"
#include "content/scenes/GamePlayScene.h"
#include "content/workshop/WorkshopScene.h"
#include "engine/core/Engine.h"

namespace tc {

void RegisterGameScenes(Engine& engine) {
  // Positions 0, 1 and 2 are fixed by the flow: start, menu, intro. The game-play scenes share one builder;
  // the controller in each sets up the mode. The development scene is reachable by name only.
  engine.SetBuildList({"Start", "Menu", "Intro", "LoadingScene", "GamePlay", "OpenWorld", "Chasing",
                       "MegaRamp", "OpenShooting", "Racing", "StuntMode"});
  engine.RegisterScene("Start", BuildStartScene);
  engine.RegisterScene("Menu", BuildMenuScene);
  engine.RegisterScene("Intro", BuildIntroScene);
  engine.RegisterScene("LoadingScene", BuildLoadingScene);
  for (const char* name :
       {"GamePlay", "OpenWorld", "Chasing", "MegaRamp", "OpenShooting", "Racing", "StuntMode"}) {
    engine.RegisterScene(name, BuildGamePlayScene);
  }
  RegisterWorkshopScene(engine);
}

}  // namespace tc
