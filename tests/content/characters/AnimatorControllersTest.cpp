/*
 * Checks the animator controllers in three steps: the data files hold together, they offer the
 * parameters and states that the game names, and a character playing them moves through the
 * vehicle sequences on time. The scenarios build a rig with an Animator, set parameters as the
 * vehicle code does, step frames and read the state on layer 0. Their timing rests on 60 frames a
 * second and on restarting the current state at each step. The test of bad files points
 * TITANCITY_DATA at a temporary folder and puts it back, since the other tests load the real data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/characters/AnimatorControllers.h"
#include "content/characters/HumanoidRig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace tc::test {
namespace {

// These names must be available. The first test then goes through whatever is available, so a
// further controller file is checked without being added here.
const char* kControllers[] = {"hero", "jet", "pedestrian", "passenger", "walker", "bystander", "stunt"};

TEST(AnimatorControllers, EveryControllerLoadsAndEveryNameInItResolves) {
  const std::vector<std::string> available = AnimatorControllers::Available();
  for (const char* name : kControllers) {
    EXPECT_NE(std::find(available.begin(), available.end(), name), available.end()) << name;
  }
  for (const std::string& name : available) {
    SCOPED_TRACE(name);
    const auto controller = AnimatorControllers::Load(name);
    ASSERT_TRUE(controller);
    const ClipLibrary& clips = controller->clips();
    // Checks the range before the index is used; a failed ASSERT leaves just this lambda, not the
    // test. Looking the name up again must lead back to the same index, which fails if two
    // parameters share a name. A null type accepts any type.
    auto parameterOk = [&](int index, AnimatorParameterType* type = nullptr) {
      ASSERT_GE(index, 0);
      ASSERT_LT(index, static_cast<int>(controller->parameters().size()));
      const AnimatorParameter& p = controller->parameters()[static_cast<size_t>(index)];
      EXPECT_EQ(controller->FindParameter(p.name), index);
      if (type) {
        EXPECT_EQ(p.type, *type);
      }
    };
    for (const AnimatorLayer& layer : controller->layers()) {
      // Starts with the default state, which needs no transition leading to it.
      std::set<int> reached{layer.defaultState};
      // Does two jobs in one pass: it notes each destination for the check at the end of the layer
      // and checks the parameters of each condition.
      auto transitionsOk = [&](const std::vector<AnimatorTransition>& list) {
        for (const AnimatorTransition& t : list) {
          reached.insert(t.destination);
          for (const AnimatorCondition& c : t.conditions) parameterOk(c.parameter);
        }
      };
      transitionsOk(layer.anyState);
      for (const AnimatorState& state : layer.states) {
        SCOPED_TRACE(state.name);
        if (state.clip) {
          EXPECT_EQ(clips.Find(state.clip->name), state.clip);  // the clip is in the clip table
        }
        AnimatorParameterType floatType = AnimatorParameterType::Float;
        // A blend tree is steered by floats, and its second parameter counts only when the tree is
        // two-dimensional.
        if (state.hasTree) {
          parameterOk(state.tree.parameterX, &floatType);
          if (state.tree.twoDimensional()) parameterOk(state.tree.parameterY, &floatType);
          for (const BlendTreeChild& child : state.tree.children)
            EXPECT_EQ(clips.Find(child.clip->name), child.clip);
        }
        transitionsOk(state.transitions);
      }
      // A state nothing leads to would be dead data: every one is the default or some transition's target.
      for (size_t s = 0; s < layer.states.size(); ++s) {
        EXPECT_TRUE(reached.count(static_cast<int>(s))) << layer.name << " / " << layer.states[s].name;
      }
    }
  }
}

TEST(AnimatorControllers, OfferTheParametersAndStatesTheGameDrivesThemBy) {
  using T = AnimatorParameterType;
  // The least a controller must offer. Further parameters in the file pass, but a missing name or
  // a changed type fails. baseStates are looked up on layer 0.
  struct Contract {
    const char* controller;
    std::vector<std::pair<const char*, T>> parameters;
    std::vector<const char*> baseStates;
  };
  // Shared by the hero and the pedestrian, who each add their own parameters to these through the
  // lambda below.
  const std::vector<std::pair<const char*, T>> motor = {{"Forward", T::Float}, {"Turn", T::Float},
                                                        {"Crouch", T::Bool},   {"OnGround", T::Bool},
                                                        {"Jump", T::Float},    {"JumpLeg", T::Float}};
  auto with = [&](std::vector<std::pair<const char*, T>> more) {
    more.insert(more.end(), motor.begin(), motor.end());
    return more;
  };
  const Contract contracts[] = {
      {"hero",
       with({{"isSMpistol", T::Bool},
             {"isSMGun", T::Bool},
             {"isReloading", T::Bool},
             {"isPistol", T::Bool},
             {"isShooting", T::Bool},
             {"isRunFast", T::Bool},
             {"isDance", T::Bool},
             {"exbicep", T::Bool},
             {"exweight", T::Bool},
             {"exrunning", T::Bool},
             {"RopeThrow", T::Trigger},
             {"FlyHeroIdle", T::Trigger},
             {"Fly", T::Trigger},
             {"IdleOnWall", T::Trigger},
             {"RoofClimb", T::Trigger},
             {"MoveUp", T::Trigger},
             {"GetHit", T::Trigger},
             {"IsGrounding", T::Trigger},
             {"Flying", T::Bool},
             {"WallForward", T::Float},
             {"WallTurn", T::Float},
             {"FlyTurn", T::Float},
             {"FlyForward", T::Float},
             {"isPunch", T::Bool},
             {"isPunch2", T::Bool},
             {"isKick", T::Bool},
             {"isKick2", T::Bool},
             {"isDead", T::Bool},
             {"isSwimming", T::Bool},
             {"IsThrowMagicLaser", T::Trigger},
             {"IsThrowMagicBall", T::Trigger},
             {"IsAreaMagicAttack_1", T::Trigger},
             {"IsAreaMagicAttack_2", T::Trigger},
             {"CarStatus", T::Float},
             {"BikeStatus", T::Float},
             {"DriveCar", T::Bool},
             {"DriveBike", T::Bool},
             {"BikeHit", T::Bool},
             {"hitGround", T::Bool}}),
       {"Drive Car", "Drive Bike"}},
      {"jet", {{"Close", T::Trigger}, {"Open", T::Trigger}}, {}},
      {"pedestrian",
       with({{"isRun", T::Bool},
             {"isAttack", T::Bool},
             {"RunOnfire", T::Bool},
             {"isShooter", T::Bool},
             {"StartFight", T::Bool},
             {"weaponOn", T::Bool},
             {"walkInAttack", T::Bool},
             {"onGameOver", T::Bool}}),
       {}},
      {"passenger", {{"walk", T::Bool}, {"CarStatus", T::Float}}, {}},
      {"walker", {{"isAttack", T::Bool}, {"isRun", T::Bool}}, {}},
      {"bystander", {{"Blend", T::Float}, {"clap", T::Bool}, {"die", T::Bool}}, {}},
      {"stunt",
       {{"RightTurn", T::Trigger},
        {"RightTurnOff", T::Trigger},
        {"Land", T::Trigger},
        {"Idle", T::Trigger},
        {"Run", T::Trigger}},
       {}},
  };
  for (const Contract& c : contracts) {
    SCOPED_TRACE(c.controller);
    const auto controller = AnimatorControllers::Load(c.controller);
    ASSERT_TRUE(controller);
    for (const auto& [name, type] : c.parameters) {
      const int index = controller->FindParameter(name);
      ASSERT_GE(index, 0) << name;
      EXPECT_EQ(controller->parameters()[static_cast<size_t>(index)].type, type) << name;
    }
    // FindState is expected to give an index of 0 or more for a state that exists.
    for (const char* state : c.baseStates) EXPECT_GE(controller->layers()[0].FindState(state), 0) << state;
  }
}

TEST(AnimatorControllers, ABadOrMissingFileGivesOneErrorLineAndNoController) {
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "animators");
  // Each file fails at another stage: this one is cut off and is not valid JSON, odd names an
  // unknown clip, alien an unknown rig, and absent is not written at all. The temporary streams
  // close at the end of their statements, so the files are complete before Load reads them.
  std::ofstream(folder.File("animators/torn.json")) << R"({"name": "torn", "layers": [)";
  std::ofstream(folder.File("animators/odd.json"))
      << R"({"name": "odd", "layers": [{"name": "Base", "states": [{"name": "A", "clip": "moonwalk"}]}]})";
  std::ofstream(folder.File("animators/alien.json"))
      << R"({"name": "alien", "rig": "tentacles", "layers": []})";
  const char* before = std::getenv("TITANCITY_DATA");
  // Copied before setenv, which may make the pointer from getenv invalid.
  const std::string saved = before ? before : "";
  setenv("TITANCITY_DATA", folder.Path().c_str(), 1);
  for (const char* name : {"torn", "odd", "alien", "absent"}) {
    SCOPED_TRACE(name);
    // A new capture for each name, so the count of one line is per file.
    LogCapture log;
    EXPECT_FALSE(AnimatorControllers::Load(name));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(std::string(name) + ".json"), std::string::npos)
        << log.Lines()[0].text;
  }
  if (before) {
    setenv("TITANCITY_DATA", saved.c_str(), 1);
  } else {
    unsetenv("TITANCITY_DATA");
  }
}

// A character played as the game plays it: the sequences below do frame by frame what the vehicle code
// does, reading the normalised time of the current state on layer 0.
class ControllerScenario : public EngineTest {
 protected:
  // Builds the rig first and adds the Animator last. It also sets character, through which a test
  // adds a second Animator or reads the position.
  Animator* Character(const char* controller, bool jetPack = false) {
    character = GameObject::Create(controller);
    HumanoidRigOptions options;
    options.jetPack = jetPack;
    HumanoidRig::Build(character->transform(), options);
    return character->AddComponent<Animator>(AnimatorControllers::Load(controller));
  }
  // 0 is the start of the current state and 1 one full pass, whatever the clip's length in
  // seconds.
  float T(const Animator* a) const { return a->GetCurrentAnimatorStateInfo(0).normalizedTime; }
  // Frames until done() (checked after each frame); the seconds that took, or a large number.
  float Until(
      const std::function<bool()>& done, const std::function<void()>& eachFrame = [] {}) {
    // Each turn runs eachFrame, then one frame, then done, so eachFrame sees the state as the
    // previous frame left it. Being done on the 72nd frame gives 72 / 60 = 1.2 s. After 600
    // frames, 10 s, the wait gives up, and the large number fails the range checks made on the
    // result.
    for (int frame = 1; frame <= 600; ++frame) {
      eachFrame();
      Frames(1);
      if (done()) return frame / 60.0f;
    }
    return 1e9f;
  }
  // Plays the current state again from 0. Without it the time would still be past 1 after a
  // finished step, and the next wait would end on its first frame.
  static void Restart(Animator* a) { a->Play(a->GetCurrentAnimatorStateInfo(0).name, 0, 0); }

  GameObject* character = nullptr;
};

TEST_F(ControllerScenario, TheHeroGoesThroughTheCarSequenceInTheDriveCarStateAndFoldsHisJetPack) {
  Animator* hero = Character("hero", true);
  // A second Animator on the same object with its own controller, so the pack folds independently
  // of the hero's states.
  auto* jet = character->AddComponent<Animator>(AnimatorControllers::Load("jet"));
  // Half a second of movement first, so the sequence does not start from an Animator that has just
  // been created.
  hero->SetFloat("Forward", 0.5f);
  Frames(30);
  hero->SetFloat("Forward", 0);
  Restart(hero);
  hero->SetFloat("CarStatus", 1);
  // Set before Play, because clearing DriveCar is what lets the hero leave the state later.
  hero->SetBool("DriveCar", true);
  hero->Play("Drive Car");
  // Steps 1 to 4 leave when t >= 1; each takes its clip's length.
  const float lengths[] = {1.0f, 1.2f, 1.0f};
  // One state plays all the steps and CarStatus selects which, so each pass moves CarStatus on and
  // restarts the state. The tolerance of 0.05 s is three frames.
  for (int status = 1; status <= 3; ++status) {
    SCOPED_TRACE(status);
    const float took = Until([&] { return T(hero) >= 1; },
                             [&] {
                               // Set again on each frame of the first step, so the jet's
                               // controller has to use up repeated triggers; the check after the
                               // drive makes sure none is left over.
                               if (status == 1) jet->SetTrigger("Close");
                               EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName("Drive Car"));
                             });
    EXPECT_NEAR(took, lengths[status - 1], 0.05f);
    hero->SetFloat("CarStatus", static_cast<float>(status + 1));
    Restart(hero);
  }
  // Two seconds in step 4, which has no end of its own here: the state must hold for as long as
  // DriveCar is true.
  Frames(120);  // driving
  EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName("Drive Car"));
  EXPECT_TRUE(jet->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
  EXPECT_FALSE(jet->IsTriggerSet("Close"));

  hero->SetFloat("CarStatus", 5);
  Restart(hero);
  EXPECT_NEAR(Until([&] { return T(hero) >= 1; }), 1.2f, 0.05f);
  hero->SetFloat("CarStatus", 6);
  Restart(hero);
  // The last step reads t up to 0.5, clearing DriveCar from 0.2: the state must hold until then.
  Until([&] { return T(hero) > 0.5f; },
        [&] {
          jet->SetTrigger("Open");
          // The flag goes at 0.2 but the name is checked until 0.5, so the way out must wait for
          // the clip and not start as soon as the flag is cleared.
          if (T(hero) > 0.2f) hero->SetBool("DriveCar", false);
          EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName("Drive Car"));
        });
  EXPECT_LT(Until([&] { return hero->GetCurrentAnimatorStateInfo(0).IsName("Grounded"); }), 0.5f);
  // Gives the pack a second to unfold. Neither trigger may still be pending, or the pack would
  // move again by itself.
  Frames(60);
  EXPECT_TRUE(jet->GetCurrentAnimatorStateInfo(0).IsName("Open"));
  EXPECT_FALSE(jet->IsTriggerSet("Open"));
  EXPECT_FALSE(jet->IsTriggerSet("Close"));
}

TEST_F(ControllerScenario, TheHeroGetsOffABikeOnHisFeetOrIsThrownOffAndGetsUp) {
  Animator* hero = Character("hero");
  // Getting on takes two steps, 1.2 s of mounting and 1 s of sitting, and leaves the hero in Drive
  // Bike with BikeStatus 2. Both ways off the bike start from there.
  auto mount = [&] {
    Restart(hero);
    hero->SetFloat("BikeStatus", 1);
    hero->SetBool("DriveBike", true);
    hero->Play("Drive Bike");
    EXPECT_NEAR(Until([&] { return T(hero) >= 1; }), 1.2f, 0.05f);
    hero->SetFloat("BikeStatus", 2);
    Restart(hero);
    // He may leave only once the sitting has played to its end.
    EXPECT_NEAR(Until([&] { return T(hero) >= 1; }), 1.0f, 0.05f);
  };
  mount();
  hero->SetFloat("BikeStatus", 3);
  Restart(hero);
  Until([&] { return T(hero) > 0.8f; },
        [&] {
          // Cleared from 0.4 on, while the state has to hold until 0.8; only after that may the
          // blend to Grounded begin.
          if (T(hero) > 0.4f) hero->SetBool("DriveBike", false);
          EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName("Drive Bike"));
        });
  EXPECT_LT(Until([&] { return hero->GetCurrentAnimatorStateInfo(0).IsName("Grounded"); }), 0.5f);

  // Mounts again from Grounded, so the second half also shows that getting off left nothing behind
  // that stops a new ride.
  mount();
  Frames(30);
  // Chooses the way out: the first time hitGround was left alone and clearing DriveBike led to
  // Grounded, while with it cleared the same change leads to Thrown.
  hero->SetBool("hitGround", false);  // the crash
  hero->SetBool("DriveBike", false);
  Frames(10);  // past the short cross-fade
  EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName("Thrown"));
  // The fall has no fixed length: Thrown is left once BikeHit reports the landing.
  Frames(40);
  hero->SetBool("BikeHit", true);  // landed
  Frames(20);
  EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName("Knocked Down"));
  Frames(180);
  hero->SetBool("BikeHit", false);  // got up, 3 s later
  hero->SetBool("hitGround", true);
  Frames(20);
  EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo(0).IsName("Get Up"));
  EXPECT_LT(Until([&] { return hero->GetCurrentAnimatorStateInfo(0).IsName("Grounded"); }), 2.0f);
}

TEST_F(ControllerScenario, ThePassengerRidesThroughItsStepsAndWalksAwayOnItsOwnFeet) {
  Animator* passenger = Character("passenger");
  passenger->SetBool("walk", true);
  Frames(20);
  EXPECT_TRUE(passenger->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  passenger->SetBool("walk", false);  // reached the door
  // Unlike the hero, the passenger is not sent there by Play: with walk off and CarStatus at 1 the
  // controller has to find Ride Car through its own transitions.
  passenger->SetFloat("CarStatus", 1);
  Frames(30);  // still being moved to the handle
  EXPECT_TRUE(passenger->GetCurrentAnimatorStateInfo(0).IsName("Ride Car"));
  // The clip has been running during the approach, so the first step is started afresh once the
  // passenger is in place.
  Restart(passenger);
  // Five steps in one state, each ending at time 1. The last pass sets CarStatus to 6, which
  // starts the door-shutting clip that the wait below measures.
  for (int status = 1; status <= 5; ++status) {
    SCOPED_TRACE(status);
    Until([&] { return T(passenger) >= 1; });
    EXPECT_TRUE(passenger->GetCurrentAnimatorStateInfo(0).IsName("Ride Car"));
    if (status == 4) passenger->applyRootMotion = true;  // enabled again to leave, on root motion
    passenger->SetFloat("CarStatus", static_cast<float>(status + 1));
    Restart(passenger);
  }
  // Taken before the last clip, with root motion already on, so that the distance below is
  // measured from here.
  const Vector3 atTheDoor = character->transform()->position();
  // The door-shutting clip (1 s) and the cross-fade into the walk (0.3 s).
  EXPECT_LT(Until([&] { return passenger->GetCurrentAnimatorStateInfo(0).IsName("Walk Away"); }), 1.4f);
  Frames(120);
  // Nothing in the test moves the object, so the distance has to come from the root motion of the
  // clips.
  EXPECT_GT(glm::length(character->transform()->position() - atTheDoor), 2.0f);
}

}  // namespace
}  // namespace tc::test
