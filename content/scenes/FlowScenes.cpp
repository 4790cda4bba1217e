#include "content/scenes/FlowScenes.h"

#include "content/scenes/FlowPlaceholders.h"
#include "content/ui/StorePrefab.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/missions/LoadingScene.h"
#include "game/missions/SceneSwitch_Zo.h"
#include "game/ui/ObjectSelection.h"

namespace tc {
namespace {

Canvas* ScreenWithCamera(const char* canvasName) {
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  return UiFactory::CreateCanvas(canvasName);
}

Text* Caption(Transform* parent, const char* name, const std::string& text, float size, float y) {
  Text* caption = UiFactory::CreateText(name, parent, text, size);
  caption->alignment = TextAnchor::MiddleCenter;
  RectTransform* rect = caption->gameObject()->GetComponent<RectTransform>();
  rect->SetAnchors(Vector2(0.1f, y - 0.08f), Vector2(0.9f, y + 0.08f));
  rect->SetOffsets(Vector2(0, 0), Vector2(0, 0));
  return caption;
}

}  // namespace

void BuildStartScene(Scene&) {
  GameObject* start = GameObject::Create("Start");
  start->AddComponent<SceneSwitch_Zo>()->time = kStartSeconds;
}

void BuildMenuScene(Scene&) {
  Canvas* canvas = ScreenWithCamera("MenuCanvas");
  RectTransform* mainMenu = UiFactory::CreateRect("MainMenu", canvas->transform());
  mainMenu->Stretch();
  Transform* root = mainMenu->transform();
  Caption(root, "Title", "TITAN CITY", 64, 0.7f);
  auto* menu = canvas->gameObject()->AddComponent<MenuPlaceholder>();
  Button* play = UiFactory::CreateButton("BtOpenWorldMode", root, "PLAY");
  RectTransform* rect = play->gameObject()->GetComponent<RectTransform>();
  rect->SetAnchors(Vector2(0.4f, 0.3f), Vector2(0.6f, 0.42f));
  rect->SetOffsets(Vector2(0, 0), Vector2(0, 0));
  play->onClick.AddListener(menu, &MenuPlaceholder::Play);
  // The store: "BtnStore" swaps the menu for it, its "BtnStoreback" swaps back.
  Button* open = UiFactory::CreateButton("BtnStore", root, "STORE");
  RectTransform* storeRect = open->gameObject()->GetComponent<RectTransform>();
  storeRect->SetAnchors(Vector2(0.4f, 0.14f), Vector2(0.6f, 0.26f));
  storeRect->SetOffsets(Vector2(0, 0), Vector2(0, 0));
  const StoreView store = BuildObjectSelection(canvas->transform());
  if (!store.selection) return;
  Ref<GameObject> menuPanel = mainMenu->gameObject();
  open->onClick.AddListener(store.selection, &ObjectSelection::Open);
  open->onClick.AddListener([menuPanel] {
    if (menuPanel) menuPanel->SetActive(false);
  });
  store.back->onClick.AddListener([menuPanel] {
    if (menuPanel) menuPanel->SetActive(true);
  });
}

void BuildIntroScene(Scene&) {
  Canvas* canvas = ScreenWithCamera("IntroCanvas");
  Caption(canvas->transform(), "Caption", "The city needs a hero.", 40, 0.5f);
  canvas->gameObject()->AddComponent<IntroPlaceholder>();
}

void BuildLoadingScene(Scene&) {
  Canvas* canvas = ScreenWithCamera("LoadingCanvas");
  Transform* root = canvas->transform();
  Caption(root, "Caption", "LOADING", 40, 0.55f);
  UiImage* back = UiFactory::CreateImage("LoadingBack", root, Vector4(0.1f, 0.1f, 0.1f, 1));
  UiImage* fill = UiFactory::CreateImage("LoadingBar", root, Vector4(0.9f, 0.7f, 0.1f, 1));
  for (UiImage* image : {back, fill}) {
    RectTransform* rect = image->gameObject()->GetComponent<RectTransform>();
    rect->SetAnchors(Vector2(0.2f, 0.3f), Vector2(0.8f, 0.34f));
    rect->SetOffsets(Vector2(0, 0), Vector2(0, 0));
  }
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;
  auto* loading = canvas->gameObject()->AddComponent<LoadingScene>();
  auto* progress = canvas->gameObject()->AddComponent<LoadingProgressBar>();
  progress->loading = loading;
  progress->bar = fill;
}

}  // namespace tc
