// The UI's per-frame cost: layout and draw-list build of a HUD of 200 widgets.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Summary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace tc::bench {
namespace {

constexpr int kImages = 90;
constexpr int kTexts = 60;
constexpr int kButtons = 49;  // and one slider: 200 widgets

// A grid position for widget i, in canvas units.
Vector2 Cell(int i) {
  return {40.0f + 60.0f * static_cast<float>(i % 20), 40.0f + 65.0f * static_cast<float>(i / 20)};
}

void Place(Component* c, int i, Vector2 size) {
  c->GetComponent<RectTransform>()->Place({0, 0}, Cell(i), size);
}

// Images plain, textured, filled (bars and clocks) and turned; counters and labels; buttons with labels;
// a stamina slider. One counter changes every frame, as the HUD's do.
void BM_UiFrame(benchmark::State& state) {
  Engine engine;
  InputSystem::Get().input().SetScreenSize(1280, 720);
  UiSystem& ui = UiSystem::Get();
  Canvas* canvas = UiFactory::CreateCanvas("Hud");
  auto sprite = std::make_shared<Texture2D>();
  sprite->image = Image(64, 64, {255, 255, 255, 255});
  int cell = 0;
  for (int i = 0; i < kImages; ++i, ++cell) {
    UiImage* image =
        UiFactory::CreateImage("Image" + std::to_string(i), canvas->transform(), {1, 1, 1, 0.8f});
    Place(image, cell, {50, 50});
    if (i % 2) image->sprite = sprite;
    if (i % 3 == 0) {
      image->type = ImageType::Filled;
      image->fillMethod = i % 6 ? FillMethod::Horizontal : FillMethod::Radial360;
      image->fillAmount = 0.3f + 0.005f * static_cast<float>(i);
    }
    if (i % 5 == 0) image->transform()->SetLocalRotation(Quat::Euler(0, 0, 30));
  }
  Text* counter = nullptr;
  for (int i = 0; i < kTexts; ++i, ++cell) {
    Text* text = UiFactory::CreateText("Text" + std::to_string(i), canvas->transform(),
                                       i % 2 ? "Coins: 1250" : std::to_string(i * 37), 18);
    Place(text, cell, {58, 40});
    text->alignment = TextAnchor::MiddleCenter;
    if (i == 0) counter = text;
  }
  for (int i = 0; i < kButtons; ++i, ++cell) {
    Button* button = UiFactory::CreateButton("btn" + std::to_string(i), canvas->transform(), "OK");
    Place(button, cell, {56, 40});
  }
  Slider* stamina = UiFactory::CreateSlider("Stamina", canvas->transform());
  stamina->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -30}, {300, 20});
  stamina->maxValue = 100;
  engine.Frame(1.0f / 60);  // wake everything, bake the glyphs

  int frame = 0;
  for (auto _ : state) {
    counter->text = std::to_string(1000 + (frame % 50));
    stamina->SetValue(static_cast<float>(frame % 100));
    ++frame;
    ui.BuildDrawLists();
    benchmark::DoNotOptimize(ui.DrawLists().front()->vertices.data());
  }
  state.counters["quads"] = static_cast<double>(ui.DrawLists().front()->vertices.size() / 4);
}
BENCHMARK(BM_UiFrame);

TC_TIME_BUDGET("ui_frame", "BM_UiFrame", "ms", 1.0);

}  // namespace
}  // namespace tc::bench
