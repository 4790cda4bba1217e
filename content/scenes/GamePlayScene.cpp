#include "content/scenes/GamePlayScene.h"

// The game-play scene: the whole open city, the hero and his camera, the HUD, the traffic manager, the
// sound manager and the game controller with every mode's contents. Each game-play scene name is built by
// this one function; the controller decides what is switched on.
#include <cstdint>

#include "content/city/CityBuilder.h"
#include "content/city/CityVehiclesBuilder.h"
#include "content/modes/GameControllerBuilder.h"
#include "content/prefabs/HeroOutfits.h"
#include "content/prefabs/HeroPrefab.h"
#include "content/prefabs/PlayerCameraRig.h"
#include "content/scenes/CityPopulation.h"
#include "content/scenes/SceneSoundManager.h"
#include "content/sounds/GameSounds.h"
#include "content/sounds/SoundMangerClips.h"
#include "content/ui/GameHudPrefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/PlayerCamera.h"
#include "game/core/GameControl.h"
#include "game/core/GameLayers.h"
#include "game/core/SoundManger.h"
#include "game/npc/AIContoller.h"
#include "game/ui/GameUI.h"
#include "game/ui/PlayerSettings.h"
#include "game/vehicles/Skidmarks.h"
#include "game/vehicles/VehicleCamera.h"

namespace tc {
namespace {

// The city is the same on every run and every machine: its seed is part of the game, not of the session.
constexpr uint32_t kCitySeed = 20261223;

void SetTheLook() {
  RenderSettings& look = RenderSettings::Current();
  look.fog = true;
  look.fogColor = Color(0.74f, 0.8f, 0.88f);
  look.fogStartDistance = 120;
  look.fogEndDistance = 520;
  // Streets between tall blocks spend most of the day in shadow: a brighter sky keeps them readable.
  look.ambientSkyColor = Color(0.58f, 0.62f, 0.7f);
  look.ambientGroundColor = Color(0.32f, 0.3f, 0.27f);
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quat::Euler(50, -35, 0));
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->shadows = LightShadows::Soft;
  light->intensity = 1.1f;
}

}  // namespace

void BuildGamePlayScene(Scene&) {
  RegisterGameLayerNames();
  SetTheLook();
  BuildSceneSoundManager();

  // The city is built switched on, and its walkable mesh with it, so the cost lands in the load; the
  // open-world set-up's SceneActive finds it on already.
  GameObject* environment = GameObject::Create("OpenWorld");
  std::optional<CityObjects> city = CityBuilder::BuildFromData(kCitySeed, environment->transform());
  Transform* start = city ? city->playerStart : environment->transform();
  if (city) CityVehiclesBuilder::Place(*city);
  GameObject* aiRoot = GameObject::Create("AIControl");
  aiRoot->SetActive(false);

  GameObject* hero = HeroPrefab::Build(start->position());
  hero->transform()->SetRotation(start->rotation());
  hero->SetActive(false);  // the set-up switches the selected character on

  if (city) CityPopulation::Place(*city, aiRoot, hero);

  GameObject* camera = PlayerCameraRig::Build();
  // Behind the hero, looking the way he faces: the orbit starts from the camera's own yaw.
  camera->transform()->SetPositionAndRotation(
      start->position() + start->rotation() * Vector3(0, 2, -PlayerCameraRig::kNormalDistance),
      start->rotation());
  camera->SetActive(false);  // on once the hero is: the camera follows the "Player" it finds at its start
  // The HUD's map marker lives on the UI layer, seen only by the map cameras.
  camera->GetComponent<Camera>()->cullingMask &= ~LayerMask::Of(kLayerUi);

  GameHud hud = GameHudPrefab::Build();
  hud.root->SetActive(false);  // the set-up's common steps switch it on
  hud.ui->panels.mainCamera = camera;
  hud.control->skidmark = Skidmarks::Create(nullptr);
  PlayerSettings::ApplyToGamePlay(camera->GetComponent<PlayerCamera>(), hud.canvas);

  GameObject* traffic = GameObject::Create("AIContoller");
  auto* manager = traffic->AddComponent<AIContoller>();
  manager->showStatus = false;  // the diagnostic overlay is for development builds
  manager->vehicleCamera = camera->GetComponent<VehicleCamera>();
  manager->playerCamera = camera->GetComponent<PlayerCamera>();

  GameControllerInputs inputs;
  inputs.players = HeroPerCharacter(hero);
  inputs.hudRoot = hud.root;
  inputs.cameraRig = camera;
  inputs.openWorldEnvironment = environment;
  inputs.openWorldPlayerStart = start;
  inputs.aiRoot = aiRoot;
  inputs.city = city ? city->layout.get() : nullptr;
  BuildGameController(inputs);

  NavMesh::Build();
}

}  // namespace tc
