/*
 * Builds simple screens around game play from code, each builder creating its objects and leaving
 * the work to components. The start scene holds a timed switch, while the captioned screens first
 * get a camera and a canvas, then hang text, images and behaviours on that canvas. On the loading
 * screen one component holds the load and another copies its progress into the bar, so the two are
 * linked here.
 */
#include "content/scenes/FlowScenes.h"

#include "content/scenes/FlowPlaceholders.h"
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

namespace tc {
namespace {

Canvas* ScreenWithCamera(const char* canvasName) {
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  return UiFactory::CreateCanvas(canvasName);
}

// y is the caption's middle as a fraction of the parent's height: 0.55 gives a band from 0.47 to
// 0.63, which zero offsets make the rectangle fill exactly.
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
  // Both images take the same rectangle, so the dark back shows where the fill has not reached.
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
