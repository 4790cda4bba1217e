#pragma once
// Builds the game-play scene's GameController from what the rest of the scene supplies, with the player's
// car templates and the contents of every mode, each switched off until its mode's set-up switches it on.
#include <vector>

namespace tc {

class GameController;
class GameObject;
class Transform;
struct CityLayout;

struct GameControllerInputs {
  std::vector<GameObject*> players;            // playable characters, by selected-character number
  GameObject* hudRoot = nullptr;               // the HUD's root (its canvas)
  GameObject* cameraRig = nullptr;             // the player camera rig
  GameObject* openWorldEnvironment = nullptr;  // the city
  Transform* openWorldPlayerStart = nullptr;   // where the hero starts in the open world
  GameObject* firstGuidePoint = nullptr;
  GameObject* aiRoot = nullptr;           // root of pedestrian and traffic control
  std::vector<GameObject*> vehicleFirst;  // vehicles switched on at the open-world start
  const CityLayout* city = nullptr;       // the city's plan: the race runs on its streets
};

// The object "GameController" with its records filled, the mode contents under "ModeContents" and the
// templates under the switched-off "ModeTemplates".
GameController* BuildGameController(const GameControllerInputs& inputs);

// How many player car templates BuildGameController makes (selected-vehicle numbers 0..count-1).
inline constexpr int kPlayerCarCount = 10;

}  // namespace tc
