#pragma once
// Turns a RaceTrack into the racing mode's environment and fills the racing record of the game controller:
//   RacingEnvironment (switched off until the racing set-up)
//     RaceBarriers      a bar across every side street (the HUD hides them once the race is won)
//     CheckPoints       CheckPoint<N>: a trigger tagged "Node" with its NodeCounter and the way point the
//                       computer racers drive to (its nextNode is the next checkpoint), paired by the
//                       NodeAssigneHandler on the group
//     RaceFinish        the finish line: a trigger tagged "finishPoint" (RaceEndPoint), drawn with a gantry
//     RaceGrid          the grid's slots, the player's first; the RaceGrid behaviour puts the racers on it
//     RaceStart         the countdown (RaceStartCounter)
//     PositionManager   the ranking (switched off until the set-up)
//   Racer<N>            the computer racers (scene roots, switched off), each with its race record and a
//                       rank label over it in the HUD
// The HUD's race group (gamePlayUI) holds the rank, the countdown caption and the labels; without a HUD
// they are left out and the group is a bare object.
#include <vector>

#include "game/missions/GameController.h"

namespace tc {

class GameObject;
class GameUI;
class InfoItem;
class RaceStartCounter;
struct RaceTrack;

struct RaceTrackObjects {
  GameObject* environment = nullptr;
  GameObject* barriers = nullptr;
  std::vector<GameObject*> checkPoints;  // in lap order
  GameObject* finish = nullptr;
  std::vector<InfoItem*> racers;  // the computer racers' records
  RaceStartCounter* countdown = nullptr;
};

class RaceTrackBuilder {
 public:
  static constexpr int kComputerRacers = 4;
  static constexpr float kRacerLaneHalfWidth = 2.5f;  // m either side of the loop's middle a racer may take

  // raceHud: the HUD's race group (null: no HUD); ui: the HUD's controller, told where the barriers are.
  static RaceTrackObjects Build(GameController::RacingModeHandler& racing, const RaceTrack& track,
                                Transform* parent, GameObject* raceHud, GameUI* ui);
};

}  // namespace tc
