// What each role does when the hero punches or kicks him, fires near him, runs him over or loses: one table
// of cases over all the roles, played in the real city with the blows and cars arriving through physics.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/core/Data.h"
#include "game/economy/AchievementNames.h"
#include "game/world/NearObjectController.h"
#include "tests/content/prefabs/PedestrianScenarioTest.h"

namespace tc::test {
namespace {

using G = GlobalConstant;
using R = CharacterAction;

// Runs a table of roles and events in the loaded game scene and compares each person's state
// afterwards with his row. The one test groups the rows by event and loads the scene again for
// each group. Place then stands the group's people on the sidewalk, and Happen brings the event on
// all of them and lets time pass before anything is read. Events leave flags set in G, such as
// isOnVehicle or isGameOver, so the initial values are restored after each group to keep them out
// of the next.
enum class Event {
  Punched,               // a fist lands while the hero's attack window is open
  Kicked,                // the kick volume alone
  ShotNear,              // gunfire near him
  ShotNearFromCar,       // gunfire while the hero sits in a vehicle
  ShotNearAfterRunOver,  // gunfire after the hero has run someone over (the police alarm is up)
  RunOverAt4,            // the hero's car at exactly 4 m/s
  RunOverAbove4,         // the hero's car at 4.5 m/s
  TrafficRunsOver,       // a traffic car at 6 m/s
  GameOver,              // provoked by gunfire, then the hero loses
};

// One row: who he is, what happens to him and what must be true of him afterwards. In a row with
// hp 0 the columns after hp are not compared, because the dead no longer have the component they
// are read from.
struct Case {
  R role;
  Event event;
  // Health left after the event. Unhurt people keep 100, a punch takes 5 and leaves 95, a kick
  // takes 20 and leaves 80, and 0 stands for dead, however far below zero the real value went.
  float hp;
  bool attack;     // provoked and engaged
  bool runOnFire;  // the flight animation
  bool isRun;      // the hit runner's flight
  bool isShooter;
  bool onGameOver;
  float speed;  // m/s, the agent's top speed afterwards: 6 is a chase
};

// The speed of someone the event has not stirred. Taken from the prefab, so the table follows if
// the walking pace is changed there.
constexpr float kWalk = PedestrianPrefab::kWalkSpeed;

// clang-format off
const Case kCases[] = {
    // role                event                         hp   attack  runOnFire isRun  shooter gameOver speed
    {R::Fighter,          Event::Punched,               95, true,   false,    false, false,  false,   kWalk},
    {R::Runner,           Event::Punched,               95, true,   false,    true,  false,  false,   7},
    {R::Shooter,          Event::Punched,               95, true,   false,    false, true,   false,   6},
    {R::PoliceManStatic,  Event::Punched,               95, false,  false,    false, false,  false,   kWalk},
    {R::PoliceMan,        Event::Punched,               95, true,   false,    false, true,   false,   6},
    {R::Other,            Event::Punched,               95, false,  false,    false, false,  false,   kWalk},

    {R::Fighter,          Event::Kicked,                80, false,  false,    false, false,  false,   kWalk},
    {R::Runner,           Event::Kicked,                80, false,  false,    false, false,  false,   kWalk},
    {R::Shooter,          Event::Kicked,                80, false,  false,    false, false,  false,   kWalk},
    {R::PoliceManStatic,  Event::Kicked,                80, false,  false,    false, false,  false,   kWalk},
    {R::PoliceMan,        Event::Kicked,                80, false,  false,    false, false,  false,   kWalk},
    {R::Other,            Event::Kicked,                80, false,  false,    false, false,  false,   kWalk},

    {R::Fighter,          Event::ShotNear,             100, false,  true,     false, false,  false,   6},
    {R::Runner,           Event::ShotNear,             100, false,  true,     false, false,  false,   6},
    {R::Shooter,          Event::ShotNear,             100, true,   false,    false, true,   false,   6},
    {R::PoliceManStatic,  Event::ShotNear,             100, false,  false,    false, false,  false,   kWalk},
    {R::PoliceMan,        Event::ShotNear,             100, true,   false,    false, true,   false,   6},
    {R::Other,            Event::ShotNear,             100, false,  false,    false, false,  false,   kWalk},

    {R::Fighter,          Event::ShotNearFromCar,      100, false,  false,    false, false,  false,   kWalk},
    {R::Runner,           Event::ShotNearFromCar,      100, false,  false,    false, false,  false,   kWalk},
    {R::Shooter,          Event::ShotNearFromCar,      100, true,   false,    false, true,   false,   6},
    {R::PoliceMan,        Event::ShotNearFromCar,      100, true,   false,    false, true,   false,   6},

    {R::Runner,           Event::ShotNearAfterRunOver, 100, false,  true,     false, false,  false,   6},
    {R::Shooter,          Event::ShotNearAfterRunOver, 100, false,  false,    false, false,  false,   kWalk},
    {R::PoliceMan,        Event::ShotNearAfterRunOver, 100, true,   false,    false, true,   false,   6},

    {R::Fighter,          Event::RunOverAt4,           100, false,  false,    false, false,  false,   kWalk},
    {R::Runner,           Event::RunOverAt4,           100, false,  false,    false, false,  false,   kWalk},
    {R::Shooter,          Event::RunOverAt4,           100, false,  false,    false, false,  false,   kWalk},
    {R::PoliceManStatic,  Event::RunOverAt4,           100, false,  false,    false, false,  false,   kWalk},
    {R::PoliceMan,        Event::RunOverAt4,           100, false,  false,    false, false,  false,   kWalk},
    {R::Other,            Event::RunOverAt4,           100, false,  false,    false, false,  false,   kWalk},

    {R::Fighter,          Event::RunOverAbove4,          0, false,  false,    false, false,  false,   kWalk},
    {R::Runner,           Event::RunOverAbove4,          0, false,  false,    false, false,  false,   kWalk},
    {R::Shooter,          Event::RunOverAbove4,          0, false,  false,    false, false,  false,   kWalk},
    {R::PoliceManStatic,  Event::RunOverAbove4,          0, false,  false,    false, false,  false,   kWalk},
    {R::PoliceMan,        Event::RunOverAbove4,          0, false,  false,    false, false,  false,   kWalk},
    {R::Other,            Event::RunOverAbove4,          0, false,  false,    false, false,  false,   kWalk},

    {R::Runner,           Event::TrafficRunsOver,        0, false,  false,    false, false,  false,   kWalk},
    {R::PoliceMan,        Event::TrafficRunsOver,        0, false,  false,    false, false,  false,   kWalk},

    {R::Fighter,          Event::GameOver,             100, false,  true,     false, false,  false,   6},
    {R::Runner,           Event::GameOver,             100, false,  true,     false, false,  false,   6},
    {R::Shooter,          Event::GameOver,             100, false,  false,    false, true,   true,    6},
    {R::PoliceManStatic,  Event::GameOver,             100, false,  false,    false, false,  true,    kWalk},
    {R::PoliceMan,        Event::GameOver,             100, false,  false,    false, true,   true,    6},
    {R::Other,            Event::GameOver,             100, false,  false,    false, false,  false,   kWalk},
};
// clang-format on

const char* Name(Event e) {
  // Without a default branch, compilers can warn when a new event has no name here. The return
  // after the switch serves only values outside the enumeration.
  switch (e) {
    case Event::Punched:
      return "punched";
    case Event::Kicked:
      return "kicked";
    case Event::ShotNear:
      return "shot near";
    case Event::ShotNearFromCar:
      return "shot near from a car";
    case Event::ShotNearAfterRunOver:
      return "shot near after a run-over";
    case Event::RunOverAt4:
      return "run over at 4 m/s";
    case Event::RunOverAbove4:
      return "run over above 4 m/s";
    case Event::TrafficRunsOver:
      return "run over by traffic";
    case Event::GameOver:
      return "game over";
  }
  return "?";
}

class PedestrianReactionsTest : public PedestrianScenarioTest {
 protected:
  // Everyone of the event's cases, each on his own stretch of sidewalk.
  std::vector<AICharacterControl*> Place(const std::vector<const Case*>& cases) {
    std::vector<AICharacterControl*> people;
    people.reserve(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
      // People stand 5 m apart, starting at 4 m: the first at 4, the sixth at 29. Their order is
      // that of the cases, and the test relies on it to match person i with row i.
      people.push_back(
          Person(cases[i]->role, Vector3(0, 0, 4 + 5.0f * static_cast<float>(i)), static_cast<int>(i)));
    }
    // Gives everyone a few frames of life before the event, so that it does not meet them in the
    // frame they were built.
    Frames(10);
    return people;
  }

  void Happen(Event event, const std::vector<AICharacterControl*>& people) {
    switch (event) {
      case Event::Punched:
        // The window stays open for the whole round of blows and is closed before the half second
        // at the end. The kick below is struck without opening it, and its rows expect lost health
        // but no anger.
        G::isAttack = true;
        for (AICharacterControl* p : people) Strike(p, kTagFightingOrgan);
        G::isAttack = false;
        break;
      case Event::Kicked:
        for (AICharacterControl* p : people) Strike(p, kTagKick);
        break;
      case Event::ShotNearFromCar:
        // Has to be set before the shots, since people react to the gunfire according to where the
        // hero is. It stays set until the test restores the globals.
        G::isOnVehicle = true;
        [[fallthrough]];
      case Event::ShotNear:
        for (AICharacterControl* p : people) p->RunOnFire();
        break;
      case Event::ShotNearAfterRunOver:
        // Nobody is run over here: the alarm is raised by hand to put the scene in that state.
        // With it up, the table expects a Shooter to stay calm, while a PoliceMan still attacks.
        G::policeManActive = true;
        for (AICharacterControl* p : people) p->RunOnFire();
        break;
      case Event::RunOverAt4:
      case Event::RunOverAbove4:
      case Event::TrafficRunsOver: {
        const bool herosCar = event != Event::TrafficRunsOver;
        // 4.0 and 4.5 stand on either side of the limit. The table expects full health at exactly
        // 4 m/s and death at 4.5, so a limit that included 4 itself would fail.
        const float speed = event == Event::RunOverAt4 ? 4.0f : event == Event::RunOverAbove4 ? 4.5f : 6.0f;
        for (AICharacterControl* p : people) {
          // Tag and status are switched together, so a car is the hero's in both respects or
          // traffic in both. The kill count and the alarm checked later depend on whose car it
          // was.
          Car(p, herosCar ? kTagPlayerVehicle : kTagVehicle, speed,
              herosCar ? VehicleStatus::Player : VehicleStatus::AI);
        }
        Frames(kFps);
        break;
      }
      case Event::GameOver:
        // The shots come first, and half a second passes, so that people are already fleeing or
        // attacking when the game ends. This is why the Shooter's row still expects speed 6 and
        // isShooter although his attack is over.
        for (AICharacterControl* p : people) p->RunOnFire();
        Frames(kFps / 2);
        G::isGameOver = true;
        break;
    }
    // Runs for every event, after any time its own branch has used: the cars get 1.5 s in all, a
    // punch half a second on top of what Strike takes.
    Frames(kFps / 2);  // a few decisions
  }
};

TEST_F(PedestrianReactionsTest, EachRoleReactsToBlowsShotsCarsAndTheEndAsItsTableSays) {
  std::map<Event, std::vector<const Case*>> byEvent;
  // Keeps pointers into the constant table, which outlives the test. The map is ordered by the
  // enumeration, so the events run in the order they are declared there.
  for (const Case& c : kCases) byEvent[c.event].push_back(&c);
  for (const auto& [event, cases] : byEvent) {
    SCOPED_TRACE(Name(event));
    LoadGamePlay();
    // Gives up the whole test, not just this event, as the later events would need the same scene.
    if (HasFatalFailure()) return;
    // The hero's near-object scanner answers the alarm (and clears it) within 0.2 s; the table asks who
    // raises it and how each person reacts, so the scanner leaves the scene first.
    Destroy(hero->GetComponent<NearObjectController>());
    // Progress carries on from one event to the next, so kills are counted as the difference from
    // this value.
    const float killsBefore = Data::Instance().GetAchievementProgressData(kAchievementKill100People);
    std::vector<AICharacterControl*> people = Place(cases);
    // The plain pointers cannot tell when a component has been destroyed, while these references
    // turn false. After the event each person is reached through them.
    std::vector<Ref<AICharacterControl>> refs(people.begin(), people.end());
    std::vector<Ref<StatusInGame>> health;
    health.reserve(people.size());
    // Fetched before the event, while everyone is alive. Afterwards the dead have lost the
    // component that p points to, and asking it for their health would use a destroyed object.
    for (AICharacterControl* p : people) health.emplace_back(p->GetComponent<StatusInGame>());
    Happen(event, people);

    int heroKills = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
      const Case& c = *cases[i];
      SCOPED_TRACE(static_cast<int>(c.role));
      // Holds for the dead as well: the cars' event takes 1.5 s, well within the 5 s that a body
      // lies before it goes.
      ASSERT_TRUE(health[i]) << "still there";
      // A blow may take health below zero, so it is raised to 0 first: -20 counts as the 0 in the
      // table.
      EXPECT_FLOAT_EQ(std::max(health[i]->hp, 0.0f), c.hp);
      if (c.hp <= 0) {
        EXPECT_FALSE(refs[i]) << "the dead lose their decisions";
        // Only the hero's victims go towards his achievement. His car at 4.5 m/s kills all six
        // roles, which makes 6, while the two killed by traffic leave the count at 0.
        if (event != Event::TrafficRunsOver) ++heroKills;
        // The remaining checks all read the control component, which has just been shown to be
        // gone.
        continue;
      }
      AICharacterControl* p = refs[i].Get();
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->isAttack, c.attack);
      EXPECT_EQ(Bool(p, "RunOnfire"), c.runOnFire);
      EXPECT_EQ(Bool(p, "isRun"), c.isRun);
      EXPECT_EQ(Bool(p, "isShooter"), c.isShooter);
      EXPECT_EQ(Bool(p, "onGameOver"), c.onGameOver);
      EXPECT_FLOAT_EQ(Agent(p)->speed(), c.speed);
    }
    // In the first of these events the car has to raise the alarm itself. In the second Happen
    // raised it, and the check shows that it is still up after the shots.
    const bool alarm = event == Event::RunOverAbove4 || event == Event::ShotNearAfterRunOver;
    EXPECT_EQ(G::policeManActive, alarm) << "only the hero's car raises the police alarm";
    EXPECT_EQ(Data::Instance().GetAchievementProgressData(kAchievementKill100People) - killsBefore,
              heroKills);
    G::RestoreInitialValues();
  }
}

}  // namespace
}  // namespace tc::test
