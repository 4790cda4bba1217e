#include "content/scenes/GamePlayScene.h"

// A provisional composition of the game-play scene from the pieces that exist so far: ground standing in for
// the city, a stand-in hero, the camera rig, the HUD root, the traffic manager and the game controller with
// every mode's contents. The real scene replaces the stand-ins with the city, the hero and his camera.
#include "content/modes/GameControllerBuilder.h"
#include "content/modes/ModeProps.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameLayers.h"
#include "game/missions/ArrowManager.h"
#include "game/npc/AIContoller.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/VehicleCamera.h"

namespace tc {
namespace {

constexpr float kHeroHeight = 1.8f;  // m

GameObject* StandInHero(Transform* start) {
  GameObject* hero = GameObject::Create("Hero");
  hero->SetTag("Player");
  hero->SetLayer(kLayerPlayer);
  hero->SetActive(false);  // the open-world set-up switches the selected character on
  hero->transform()->SetPosition(start->position());
  GameObject* body = GameObject::Create("Body", hero->transform());
  body->transform()->SetLocalPosition(Vector3(0, kHeroHeight * 0.5f, 0));
  body->AddComponent<MeshRenderer>(MeshFactory::Capsule(0.3f, kHeroHeight),
                                   Material::Create(Color(0.2f, 0.3f, 0.7f)));
  GameObject* arrow = GameObject::Create("GuideArrow", hero->transform());
  arrow->transform()->SetLocalPosition(Vector3(0, kHeroHeight + 0.5f, 0));
  arrow->AddComponent<MeshRenderer>(MeshFactory::Box(Vector3(0.1f, 0.1f, 0.6f)),
                                    Material::Create(Color::Green()));
  auto* guide = hero->AddComponent<ArrowManager>();
  guide->arrow = arrow;
  return hero;
}

}  // namespace

void BuildGamePlayScene(Scene&) {
  GameObject* city = Marker("OpenWorldEnvironment", nullptr);
  city->SetActive(false);  // SceneActive switches it on
  SolidBox("Ground", city->transform(), Vector3(0, -0.5f, 0), Vector3(400, 1, 400), Color(0.4f, 0.45f, 0.4f))
      ->SetTag("ground");
  GameObject* start = Marker("PlayerStart", nullptr, Vector3(0, 0, -10));
  GameObject* guidePoint = Marker("GuidePoint0", nullptr, Vector3(0, 0, 40));
  guidePoint->SetActive(false);
  GameObject* aiRoot = Marker("AIControl", nullptr);
  aiRoot->SetActive(false);

  GameObject* hero = StandInHero(start->transform());

  GameObject* rig = GameObject::Create("PlayerCameraRig");
  rig->SetActive(false);
  GameObject* eye = GameObject::Create("Main Camera", rig->transform());
  eye->transform()->SetLocalPosition(Vector3(0, 3, -6));
  eye->AddComponent<Camera>();
  GameObject* driving = GameObject::Create("VehicleCamera");
  driving->AddComponent<VehicleCamera>()->SetEnabled(false);

  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
  GameObject* hud = canvas->gameObject();
  hud->SetActive(false);  // the set-up's common steps switch it on
  auto* gameUi = hud->AddComponent<GameUI>();
  gameUi->targetKill = UiFactory::CreateText("TargetKill", hud->transform(), "0", 28);
  // The HUD registers itself once it has its own behaviour; until then the scene does it.
  GameUI::Instance = gameUi;

  GameObject* traffic = GameObject::Create("AIContoller");
  traffic->AddComponent<AIContoller>()->vehicleCamera = driving->GetComponent<VehicleCamera>();

  GameControllerInputs inputs;
  inputs.players = {hero};
  inputs.hudRoot = hud;
  inputs.cameraRig = rig;
  inputs.openWorldEnvironment = city;
  inputs.openWorldPlayerStart = start->transform();
  inputs.firstGuidePoint = guidePoint;
  inputs.aiRoot = aiRoot;
  BuildGameController(inputs);
}

}  // namespace tc
