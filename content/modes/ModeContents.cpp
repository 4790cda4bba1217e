/*
 * Builds the grounds, start markers, targets and finish volumes of the chase, mega-ramp, shooting,
 * race and stunt modes, and records them in the game controller's handlers. Each builder makes a
 * switched-off environment at its own origin and places its pieces relative to that root; the race
 * can use the city's streets instead. Per-level data goes into parallel lists, so entry N of each
 * list belongs to level N and the pushes in a loop must stay together.
 */
#include "content/modes/ModeContents.h"

#include <optional>
#include <string>

#include "content/Catalogue.h"
#include "content/modes/ModeProps.h"
#include "content/modes/RaceTrack.h"
#include "content/modes/RaceTrackBuilder.h"
#include "content/modes/ShootingTargets.h"
#include "content/modes/StuntCharacter.h"
#include "content/vehicles/PlayerCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameTags.h"
#include "game/ui/GameUI.h"

namespace tc {
namespace {

// Where each mode's ground lies (m), well away from the city around the origin and from each other.
const Vector3 kChaseOrigin(3000, 0, 0);
const Vector3 kMegaRampOrigin(-3000, 0, 0);
const Vector3 kShootingOrigin(0, 0, 3000);
const Vector3 kRacingOrigin(0, 0, -3000);
const Vector3 kStuntOrigin(3000, 0, 3000);

const Color kGround(0.35f, 0.38f, 0.35f);
const Color kRoad(0.2f, 0.2f, 0.22f);
const Color kRamp(0.85f, 0.55f, 0.15f);

// The switched-off root of a mode's environment, with its ground: a slab whose top is at the root's height.
GameObject* Environment(const std::string& name, Transform* parent, const Vector3& origin,
                        const Vector3& groundSize) {
  GameObject* root = Marker(name, parent, origin);
  // Switched off while still empty, so pieces added later stay inactive with it.
  root->SetActive(false);
  // The slab is 1 m thick and centred at -0.5 m, which puts its top at 0. The height in groundSize
  // is not used.
  SolidBox("Ground", root->transform(), Vector3(0, -0.5f, 0), Vector3(groundSize.x, 1, groundSize.z), kGround)
      ->SetTag(kTagGround);
  return root;
}

std::string Numbered(const char* prefix, int index) { return prefix + std::to_string(index); }

}  // namespace

// Fills the chase records: one start, heading, police count and finish volume per level, all on a
// single straight road.
void BuildChaseLevels(GameController::ChaseModeHandler& chase, Transform* parent) {
  GameObject* environment = Environment("ChaseEnvironment", parent, kChaseOrigin, Vector3(400, 1, 800));
  Transform* root = environment->transform();
  chase.enviornment = environment;
  chase.envPos = root;
  // Centred at 0.02 m and 0.04 m thick, the road rests on the ground and rises 4 cm above it, so
  // the two tops do not flicker against each other.
  SolidBox("ChaseRoad", root, Vector3(0, 0.02f, 0), Vector3(14, 0.04f, 760), kRoad);
  // Longer runs and more police as the levels go on.
  const float finishDistance[kChaseLevels] = {250, 400, 550};  // m ahead of the start
  const float startYaw[kChaseLevels] = {0, 0, 0};              // degrees: down the road (+Z)
  const int policeCars[kChaseLevels] = {2, 3, 5};
  for (int level = 0; level < kChaseLevels; ++level) {
    // The starts lie 3 m apart across the road, at x = -3, 0 and 3 for levels 0 to 2.
    const Vector3 start(level * 3.0f - 3, 0.2f, -350);
    chase.playerCarPos.push_back(
        Marker(Numbered("ChaseStart", level), root, start, startYaw[level])->transform());
    chase.player_y.push_back(startYaw[level]);
    chase.numberOfPOliceCar.push_back(policeCars[level]);
    // The finish is measured from the start: level 2 ends at -350 + 550 = 200, still on the road,
    // which runs to z = 380. The volume is as wide as the road, so a car on it cannot pass beside
    // it.
    GameObject* finish = TriggerBox(Numbered("ChaseFinish", level), kTagFinishPoint, root,
                                    Vector3(0, 2, start.z + finishDistance[level]), Vector3(14, 4, 4));
    // The finishes share one road, so they start switched off; otherwise a long level would run
    // through a shorter level's finish.
    finish->SetActive(false);
    chase.finisedPoint.push_back(finish);
  }
}

// The environment holds the ground and the car's start, while the ramp courses and vehicles go
// under templates. The courses' coordinates match the environment's, so a course must be placed at
// envPos to line up with the car's start.
void BuildMegaRampCourse(GameController::MegaRampHandler& ramp, Transform* parent, Transform* templates) {
  GameObject* environment =
      Environment("MegaRampEnvironment", parent, kMegaRampOrigin, Vector3(300, 1, 1200));
  Transform* root = environment->transform();
  ramp.enviorment = environment;
  ramp.envPos = Marker("MegaRampCoursePos", root, Vector3(0, 0, 0))->transform();
  // The start deck's top is at 29.5 + 0.5 = 30 m, so the car starts 0.2 m above it.
  ramp.playerCarPos = Marker("MegaRampCarPos", root, Vector3(0, 30.2f, -480))->transform();
  ramp.player_y = 0;
  // Each course: a high start deck, a run down, a jump ramp, a landing deck and the finish volume. The
  // courses differ in the jump's height and gap.
  const struct {
    float kickPitch;  // degrees
    float gap;        // m between the jump and the landing
  } courses[] = {{18, 40}, {24, 60}, {30, 80}};
  int index = 0;
  for (const auto& course : courses) {
    GameObject* rampRoot = Marker(Numbered("MegaRamp", index++), templates);
    Transform* t = rampRoot->transform();
    SolidBox("StartDeck", t, Vector3(0, 29.5f, -480), Vector3(12, 1, 40), kRamp);
    // A slab 170 m long tilted by 10 degrees spans 170 * sin 10, about 29.5 m, in height, which is
    // roughly the drop from the deck to the ground.
    SolidBox("RunDown", t, Vector3(0, 15, -380), Vector3(12, 1, 170), kRamp, 0, -10);
    SolidBox("Kicker", t, Vector3(0, 1.5f, -280), Vector3(12, 1, 20), kRamp, 0, course.kickPitch);
    // The jump ends near z = -270 and the landing is 120 m long, so its centre is the gap plus 60
    // m further on. A gap of 40 m gives -170, a deck from -230 to -110.
    const float landingZ = -270 + course.gap + 60;
    SolidBox("Landing", t, Vector3(0, 1, landingZ), Vector3(20, 2, 120), kRamp);
    // The finish stands 5 m before the landing's far edge, so the car reaches it while still on
    // the deck.
    TriggerBox("MegaRampFinish", kTagFinishPoint, t, Vector3(0, 4, landingZ + 55), Vector3(20, 6, 4));
    ramp.Ramps.push_back(rampRoot);
  }
  ramp.levelObject.clear();
  for (const CatalogueVehicle& truck : Catalogue::Get().monsterTrucks)
    ramp.monsterTruck.push_back(BuildPlayerCarTemplate(truck.name, templates, truck.shape));
  for (const CatalogueVehicle& funny : Catalogue::Get().funnyVehicles)
    ramp.funnyVehicle.push_back(BuildPlayerCarTemplate(funny.name, templates, funny.shape));
}

// The levels share one range and differ in where the player stands and which targets are switched
// on.
void BuildShootingLevels(GameController::ShootingModeHandler& shooting, Transform* parent) {
  GameObject* environment = Environment("ShootingEnvironment", parent, kShootingOrigin, Vector3(200, 1, 200));
  Transform* root = environment->transform();
  shooting.enviornment = environment;
  shooting.envPos = root;
  SolidBox("BackWall", root, Vector3(0, 3, 60), Vector3(120, 6, 1), kGround);
  ShootingTargets::PlainGun(root);
  // More kills come with more bullets and time, but the margin per kill shrinks: 20 bullets for 3
  // kills, then 30 for 5.
  const int kills[kShootingLevels] = {3, 4, 5};
  const int bullets[kShootingLevels] = {20, 25, 30};
  const float seconds[kShootingLevels] = {60, 75, 90};
  const float yaws[kShootingLevels] = {0, 15, -15};  // degrees
  for (int level = 0; level < kShootingLevels; ++level) {
    shooting.playerPos.push_back(
        Marker(Numbered("ShootingStart", level), root, Vector3(level * 20.0f - 20, 0, -20), yaws[level])
            ->transform());
    shooting.player_y.push_back(yaws[level]);
    shooting.totalTagert.push_back(kills[level]);
    shooting.totalBullets.push_back(bullets[level]);
    shooting.totaltime.push_back(seconds[level]);
    GameObject* targets = Marker(Numbered("ShootingTargets", level), root);
    // Targets stay off until their level is chosen, since the levels' rows stand side by side on
    // the same ground.
    targets->SetActive(false);
    // A bottle per kill needed, 14 to 18 m ahead of the start, and the man's watermelons 22 m off besides, so
    // a miss or two does not end the level.
    const float left = level * 20.0f - 20 - static_cast<float>(kills[level] - 1) * 1.5f;
    for (int i = 0; i < kills[level]; ++i) {
      // Bottles are 3 m apart and centred on the start's x: level 0 with three kills has them at
      // -23, -20 and -17. Even ones stand at z = -6 and odd ones at -2.
      ShootingTargets::Bottle(
          i, targets->transform(),
          Vector3(left + static_cast<float>(i) * 3, 0, -6.0f + static_cast<float>(i % 2) * 4));
    }
    ShootingTargets::WatermelonMan(targets->transform(), Vector3(level * 20.0f - 20 + 5, 0, 2), 180);
    shooting.shootObject.push_back(targets);
  }
}

// Takes the route from the city if there is a city and it has a suitable one, otherwise lays out a
// loop on a separate ground. From then on track always holds a value, so it can be dereferenced
// below. A missing city is no cause for a warning; a city without a route is.
void BuildRaceGrid(GameController::RacingModeHandler& racing, Transform* parent, GameObject* hudRoot,
                   const CityLayout* city) {
  std::optional<RaceTrack> track = city ? RaceTrack::FromCity(*city) : std::nullopt;
  GameObject* ground = nullptr;
  if (!track) {
    if (city) Log::Warning("race: no square of two-way streets in the city; the race runs on its own ground");
    // A loop on a ground of its own, far from everything else.
    ground = Environment("RacingGround", parent, kRacingOrigin, Vector3(400, 1, 800));
    track = RaceTrack::OnOpenGround(kRacingOrigin + Vector3(-90, 0, -150), 180, 300, 14);
  }
  // Without a HUD root, or without this child, the race is built with a null display.
  Transform* hud = hudRoot ? hudRoot->transform()->Find("MainPannel/RaceHUD") : nullptr;
  GameUI* ui = hudRoot ? hudRoot->GetComponent<GameUI>() : nullptr;
  RaceTrackBuilder::Build(racing, *track, parent, hud ? hud->gameObject() : nullptr, ui);
  // Must follow Build, because the race's environment is read from the record passed to it. The
  // ground's own switch is then turned on, so that from here it appears and disappears with that
  // environment.
  if (ground) ground->transform()->SetParent(racing.enviornment->transform());
  if (ground) ground->SetActive(true);
}

void BuildStuntCourses(GameController::StuntModeHandler& stunt, Transform* parent) {
  GameObject* environment = Environment("StuntEnvironment", parent, kStuntOrigin, Vector3(600, 1, 400));
  Transform* root = environment->transform();
  stunt.enviorment = environment;
  stunt.envPos = root;
  for (int level = 0; level < kStuntLevels; ++level) {
    // Side by side courses, each a row of ramps that grows with the level.
    GameObject* course = Marker(Numbered("StuntCourse", level), root, Vector3(level * 150.0f - 150, 0, 0));
    course->SetActive(false);
    Transform* c = course->transform();
    GameObject* start = Marker(Numbered("StuntStart", level), c, Vector3(0, 0.2f, -150), 0);
    // Level 0 has two ramps and level 2 has four. They stand 60 m apart from z = -100, so level
    // 2's last is at 80 and its landing at 105, short of the win volume at 150.
    for (int i = 0; i <= level + 1; ++i) {
      const float z = -100.0f + static_cast<float>(i) * 60;
      // The slope grows by 4 degrees a level: 12, 16, then 20.
      SolidBox(Numbered("Ramp", i), c, Vector3(0, 1, z), Vector3(8, 1, 12), kRamp, 0,
               12.0f + 4 * static_cast<float>(level));
      SolidBox(Numbered("Landing", i), c, Vector3(0, 0.5f, z + 25), Vector3(10, 1, 16), kRamp);
    }
    TriggerBox("StuntWin", kTagWin, c, Vector3(0, 2, 150), Vector3(12, 4, 4));
    BuildStuntCharacter(c, Vector3(7, 0, -140), -90);
    stunt.levelStunts.push_back(course);
    stunt.playerPos.push_back(start);
  }
}

}  // namespace tc
