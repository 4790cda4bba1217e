#pragma once
// Small real contents for the modes other than the open world. Each builder makes its mode's environment
// under parent (null: a root of the active scene), switched off until the mode's set-up switches it on,
// and fills the mode's record of the game controller. Templates go under templates, an object that stays
// switched off. Each mode sits on its own ground far from the city, so any one of them can run in the
// game-play scene whatever else is there.
#include "game/missions/GameController.h"

namespace tc {

class GameObject;
class Transform;
struct CityLayout;

// Levels of the chase, shooting and stunt modes.
inline constexpr int kChaseLevels = 3;
inline constexpr int kShootingLevels = 3;
inline constexpr int kStuntLevels = 3;

// Per level: a car spawn placement and yaw, a police-car count and a finish point tagged "finishPoint".
void BuildChaseLevels(GameController::ChaseModeHandler& chase, Transform* parent);
// Ramp course templates (boxes), the course and vehicle spawn placements, monster trucks and funny vehicles.
void BuildMegaRampCourse(GameController::MegaRampHandler& ramp, Transform* parent, Transform* templates);
// Per level: the player's placement and yaw, a group of bottles and the man with watermelons, bullets,
// time limit and kill target; the keyboard's plain gun.
void BuildShootingLevels(GameController::ShootingModeHandler& shooting, Transform* parent);
// The race (RaceTrackBuilder.h): on the city's streets when there is a city, else on a ground of its own;
// its HUD is the race group of the HUD under hudRoot when there is one.
void BuildRaceGrid(GameController::RacingModeHandler& racing, Transform* parent, GameObject* hudRoot,
                   const CityLayout* city);
// Per level: a course with a start object and a finish volume tagged "win".
void BuildStuntCourses(GameController::StuntModeHandler& stunt, Transform* parent);

}  // namespace tc
