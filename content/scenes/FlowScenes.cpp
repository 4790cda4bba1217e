#include "content/scenes/FlowScenes.h"

#include <optional>
#include <string>

#include "content/ContentData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/core/SystemMemoryManager.h"
#include "game/missions/LoadingProgressBar.h"
#include "game/missions/LoadingScene.h"
#include "game/missions/SceneSwitch_Zo.h"
#include "game/ui/LookPanel.h"

namespace tc {

void BuildStartScene(Scene&) {
  GameObject* start = GameObject::Create("Start");
  start->AddComponent<SceneSwitch_Zo>()->time = kStartSeconds;
  start->AddComponent<SystemMemoryManager>();  // the graphics quality, once per launch
}

std::optional<PanelLayout> LoadFlowPanel(const char* file, Transform* parent) {
  const std::optional<std::string> text = ContentData::Read(file);
  if (!text) return std::nullopt;
  LoadResult<PanelLayout> layout = LookPanel::Load(*text, file, parent);
  if (!layout) {
    Log::Error(layout.error());
    return std::nullopt;
  }
  return std::move(layout.value());
}

void BuildLoadingScene(Scene&) {
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  Canvas* canvas = UiFactory::CreateCanvas("LoadingCanvas");
  auto* loading = canvas->gameObject()->AddComponent<LoadingScene>();
  std::optional<PanelLayout> layout = LoadFlowPanel("ui/loading.json", canvas->transform());
  if (!layout) return;  // the scene still loads the mode's scene, without its bar
  auto* progress = canvas->gameObject()->AddComponent<LoadingProgressBar>();
  progress->loading = loading;
  progress->bar = layout->Bind<UiImage>("LoadingPannel/LoadingBack/LoadingBar");
}

}  // namespace tc
