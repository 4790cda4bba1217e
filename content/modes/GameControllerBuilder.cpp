/*
 * Creates the controller object and fills its records from the scene's inputs, then lets each
 * mode's builder add its own contents. Two roots keep the results apart: one for templates to be
 * copied, one for the modes' environments.
 */
#include "content/modes/GameControllerBuilder.h"

#include "content/Catalogue.h"
#include "content/modes/ModeContents.h"
#include "content/modes/ModeProps.h"
#include "content/vehicles/PlayerCar.h"
#include "engine/core/GameObject.h"
#include "game/missions/GameController.h"

namespace tc {

GameController* BuildGameController(const GameControllerInputs& inputs) {
  GameObject* owner = GameObject::Create("GameController");
  auto* controller = owner->AddComponent<GameController>();

  // Switched off before anything is put under it, so the templates built below it never become
  // active in the scene.
  GameObject* templates = Marker("ModeTemplates", nullptr);
  templates->SetActive(false);
  GameObject* contents = Marker("ModeContents", nullptr);

  // The order is kept, because a character's place in this list is its selection number.
  for (GameObject* character : inputs.players) controller->player.push_back(character);
  const std::vector<CatalogueVehicle>& cars = Catalogue::Get().playerCars;
  // Stops at the end of the catalogue if it holds fewer than kPlayerCarCount cars, so the list can
  // be shorter than that number.
  for (int i = 0; i < kPlayerCarCount && i < static_cast<int>(cars.size()); ++i) {
    const CatalogueVehicle& car = cars[static_cast<size_t>(i)];
    controller->playerCar.push_back(BuildPlayerCarTemplate(car.name, templates->transform(), car.shape));
  }

  GameController::OpenWorldHandler& openWorld = controller->openWorldHandler;
  openWorld.enviorment = inputs.openWorldEnvironment;
  // The city may be missing; its position reference is then null too.
  openWorld.envPos = inputs.openWorldEnvironment ? inputs.openWorldEnvironment->transform() : nullptr;
  openWorld.playerPos = inputs.openWorldPlayerStart;
  openWorld.AIControl = inputs.aiRoot;
  openWorld.firstPoint = inputs.firstGuidePoint;
  for (GameObject* vehicle : inputs.vehicleFirst) openWorld.vehicleFirst.push_back(vehicle);

  BuildChaseLevels(controller->chaseModeHandler, contents->transform());
  BuildMegaRampCourse(controller->megaRampHandler, contents->transform(), templates->transform());
  BuildShootingLevels(controller->shootingModeHandler, contents->transform());
  // The race also needs the HUD for its display and the city's plan for its route; either may be
  // null.
  BuildRaceGrid(controller->racingModeHandler, contents->transform(), inputs.hudRoot, inputs.city);
  BuildStuntCourses(controller->stuntModeHandler, contents->transform());

  controller->Canvas = inputs.hudRoot;
  controller->camera = inputs.cameraRig;
  return controller;
}

}  // namespace tc
