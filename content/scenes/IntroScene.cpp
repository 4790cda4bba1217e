// The intro scene: a short cut-scene (a camera flight over the city at first light, with captions), its
// skip button and its two loaders.
#include <cmath>
#include <optional>
#include <string>

#include "content/city/CityRandom.h"
#include "content/scenes/FlowScenes.h"
#include "content/scenes/SceneSoundManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/core/Data.h"
#include "game/core/SoundManger.h"
#include "game/missions/LevelLoader.h"
#include "game/missions/SkipButtonControl.h"
#include "kits/cutscene/CutscenePlayer.h"

namespace tc {
namespace {

constexpr int kBlocks = 7;        // city blocks per side
constexpr float kBlockSize = 40;  // m, a block with its street

// The sky, ambient and fog values go into the current render settings, not under root, so removing
// root would leave them in force.
void BuildSkyline(Transform* root) {
  RenderSettings& sky = RenderSettings::Current();
  sky.skyTopColor = Color(0.16f, 0.24f, 0.5f);
  sky.skyHorizonColor = Color(1.0f, 0.66f, 0.42f);
  sky.ambientSkyColor = Color(0.45f, 0.45f, 0.55f);
  sky.ambientGroundColor = Color(0.2f, 0.17f, 0.15f);
  sky.fog = true;
  sky.fogColor = Color(0.86f, 0.62f, 0.5f);
  sky.fogStartDistance = 60;
  sky.fogEndDistance = 420;

  GameObject* sun = GameObject::Create("Sunrise", root);
  sun->transform()->SetRotation(Quat::Euler(18, 40, 0));
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->color = Color(1.0f, 0.78f, 0.58f);
  light->intensity = 1.1f;

  const float extent = kBlocks * kBlockSize;
  GameObject* ground = GameObject::Create("Streets", root);
  ground->AddComponent<MeshRenderer>(MeshFactory::Plane(extent + 200, extent + 200),
                                     Material::Create(Color(0.2f, 0.2f, 0.22f)));
  // The seed is constant, so the skyline stays the same from run to run. Each tower draws height,
  // width and shade in that order from one sequence; an added or moved draw changes the towers
  // that follow.
  CityRandom random(18);
  for (int bx = 0; bx < kBlocks; ++bx) {
    for (int bz = 0; bz < kBlocks; ++bz) {
      // Block centres are symmetric about the origin: with 7 blocks of 40 m, bx 0 gives -120, bx 3
      // gives 0 and bx 6 gives 120.
      const float cx = (static_cast<float>(bx) - kBlocks * 0.5f + 0.5f) * kBlockSize;
      const float cz = (static_cast<float>(bz) - kBlocks * 0.5f + 0.5f) * kBlockSize;
      // Taller towers toward the centre, like a downtown.
      const float centre = 1.0f - (std::abs(cx) + std::abs(cz)) / extent;
      // The middle block has centre = 1 and stands 82 to 112 m high; a corner block has 1 -
      // 240/280, about 0.14, and stands 22 to 52 m.
      const float h = 12 + random.Range(0.0f, 30.0f) + centre * 70;
      const float w = random.Range(18.0f, 28.0f);
      const float shade = random.Range(0.3f, 0.55f);
      GameObject* tower = GameObject::Create("Tower", root);
      tower->transform()->SetPosition({cx, h * 0.5f, cz});
      auto material = Material::Create(Color(shade, shade * 0.95f, shade * 1.08f));
      tower->AddComponent<MeshRenderer>(MeshFactory::Box({w, h, w}), material);
      GameObject* roof = GameObject::Create("Roof", tower->transform());
      // The tower's origin is at half its height, so h/2 reaches its top and 0.6, half the slab's
      // thickness, rests the slab on it.
      roof->transform()->SetLocalPosition({0, h * 0.5f + 0.6f, 0});
      auto roofMaterial = Material::Create(Color(0.9f, 0.6f, 0.3f));
      roofMaterial->emission = Color(0.5f, 0.3f, 0.12f);
      roof->AddComponent<MeshRenderer>(MeshFactory::Box({w * 0.3f, 1.2f, w * 0.3f}), roofMaterial);
    }
  }
}

CutscenePlayer* BuildFlight(Camera* camera) {
  auto* timeline = camera->gameObject()->AddComponent<CutscenePlayer>();
  timeline->cameraRig = camera->transform();
  // clang-format off
  timeline->cameraPath = {
      {0, {-240, 170, -240}, {0, 30, 0}},
      {3.5f, {-130, 135, -60}, {40, 40, 40}},
      {7, {10, 150, 70}, {80, 20, -60}},
      {10.5f, {140, 120, -30}, {0, 40, -20}},
      {13, {90, 70, -150}, {-40, 30, 0}},
  };
  // clang-format on
  timeline->captions = {
      {0.5f, 3.5f, "Titan City never sleeps."},
      {4, 7.5f, "Gangs rule the streets. The police can't keep up."},
      {8, 11, "Someone has to stand up for it."},
      {11.2f, 13, "That someone is you."},
  };
  return timeline;
}

}  // namespace

// The scene has two ways out, the end of the flight and the skip button, each with its own loader
// component. Both are wired to the same timeline, panel and bar, so the player sees the same
// loading display either way.
void BuildIntroScene(Scene&) {
  BuildSceneSoundManager();
  GameObject* world = GameObject::Create("IntroCity");
  BuildSkyline(world->transform());

  GameObject* rig = GameObject::Create("Main Camera");
  auto* camera = rig->AddComponent<Camera>();
  camera->fieldOfView = 55;
  // Fog is already full at 420 m, so the ground and towers cut off at 600 m have faded out before
  // they reach the far plane.
  camera->farClipPlane = 600;
  rig->AddComponent<AudioListener>();
  CutscenePlayer* timeline = BuildFlight(camera);

  Canvas* canvas = UiFactory::CreateCanvas("IntroCanvas");
  std::optional<PanelLayout> layout = LoadFlowPanel("ui/intro.json", canvas->transform());
  if (!layout) {
    // Without its screens the intro still leads on to the game.
    timeline->onFinished = [] {
      SceneManager::LoadScene("GamePlay");
      Data::Instance().SetFirstTimeRun(1);
    };
    return;
  }
  timeline->caption = layout->Bind<Text>("CaptionBand/Caption");
  GameObject* panel = layout->Bind<GameObject>("LoadingPannel");
  auto* bar = layout->Bind<UiImage>("LoadingPannel/BarBack/Bar");
  auto* skip = layout->Bind<Button>("btnSkip");

  // The loader that runs at the cut-scene's end sits on an object the end switches on.
  GameObject* loaderObject = GameObject::Create("LevelLoader", canvas->transform());
  // Switched off before the loader is added, so the component does not become active while the
  // flight is still playing.
  loaderObject->SetActive(false);
  auto* loader = loaderObject->AddComponent<LevelLoader>();
  loader->loagingBar = bar;
  loader->loadingPannel = panel;
  loader->timeline = timeline;
  // The button is optional: without it the loader's field stays unset and the flight can still
  // finish by itself.
  if (skip) loader->SkipButton = skip->gameObject();
  // The object is switched on before LoadScene is called, so the loader is active when it starts
  // work. The callback holds Refs and tests them when it runs, because it fires long after this
  // function has returned.
  timeline->onFinished = [ref = Ref<LevelLoader>(loader), object = Ref<GameObject>(loaderObject)] {
    if (object) object->SetActive(true);
    if (ref) ref->LoadScene();
  };

  auto* skipControl = canvas->gameObject()->AddComponent<SkipButtonControl>();
  skipControl->loagingBar = bar;
  skipControl->loadingPannel = panel;
  skipControl->timeline = timeline;
  if (skip) {
    skipControl->skipButton = skip->gameObject();
    // A scene without a sound manager loses the click sound but still skips.
    skip->onClick.AddListener([ref = Ref<SkipButtonControl>(skipControl)] {
      if (SoundManger* sound = SoundManger::Instance()) sound->BtnClickSound();
      if (ref) ref->LoadScene();
    });
  }
}

}  // namespace tc
