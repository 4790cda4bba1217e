// The real game-play scene, headless, played through the scripted input timeline: the hero's fists and
// feet, the health and money bags and the gun shop's zone in the city, death and the lost-level panel.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/GameScenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/GameControl.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/economy/AchievementNames.h"
#include "game/player/FightController.h"
#include "game/player/HealthController.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/ui/GameUI.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {
namespace {

using G = GlobalConstant;

constexpr int kFps = 60;

class FightAndHealthScenarioTest : public GamePlaySceneTest {
 protected:
  void Load(ControlMode mode = ControlMode::simple) {
    LoadGamePlay(mode);
    if (HasFatalFailure()) return;
    fight = hero->GetComponent<FightController>();
    health = hero->GetComponent<HealthController>();
    ASSERT_NE(fight, nullptr);
    ASSERT_NE(health, nullptr);
    // The draws (kick variant, money reward) repeat whatever ran before in this process.
    Random::InitState(1);
  }
  // Each line "T rest" with T in seconds from now.
  void Play(const std::vector<std::pair<double, std::string>>& events) {
    std::string script;
    for (const auto& [at, rest] : events) script += std::to_string(at) + " " + rest + "\n";
    GamePlaySceneTest::Play(script);
  }
  Animator* Body() const { return hero->GetComponent<Animator>(); }
  // Puts the hero down at a point of the city (feet there), at rest.
  void PlaceHero(const Vector3& at) {
    hero->transform()->SetPosition(at);
    if (auto* body = hero->GetComponent<Rigidbody>()) body->SetVelocity(Vector3(0));
    Frames(3);
  }
  // The city's bags with a tag ("healthBag", "money"), on their sidewalk markers.
  std::vector<GameObject*> Bags(const char* tag) const { return GameObject::FindGameObjectsWithTag(tag); }
  Vector3 FeetAt(GameObject* bag) const { return bag->transform()->parent()->position(); }
  // Onto a bag's spot from 4 m off, so that stepping on is an entry.
  void StepOnto(const Vector3& spot) {
    PlaceHero(spot + Vector3(4, 0.1f, 0));
    PlaceHero(spot + Vector3(0, 0.1f, 0));
  }

  FightController* fight = nullptr;
  HealthController* health = nullptr;
};

struct FistInput {
  const char* name;
  ControlMode mode;
  std::string punchDown, punchUp, kickDown, kickUp;
};

void PrintTo(const FistInput& in, std::ostream* out) { *out << in.name; }

class FistWindowsTest : public FightAndHealthScenarioTest, public ::testing::WithParamInterface<FistInput> {};

TEST_P(FistWindowsTest, APunchHoldsItsWindowForOnePointFourSecondsAndAKickItsVolumeForPointNine) {
  const FistInput& in = GetParam();
  Load(in.mode);
  // A punch, with a kick pressed half way through it that must be dropped, not queued.
  Play({{0, in.punchDown}, {0.1, in.punchUp}, {0.5, in.kickDown}, {0.6, in.kickUp}});
  int attackFrames = 0, kickDuringPunch = 0;
  for (int i = 0; i < 2 * kFps; ++i) {
    Frames(1);
    if (G::isAttack) ++attackFrames;
    if (Body()->GetBool("isKick") || Body()->GetBool("isKick2")) ++kickDuringPunch;
  }
  EXPECT_NEAR(attackFrames, 1.4 * kFps, 3) << "the punch's attack window";
  EXPECT_EQ(kickDuringPunch, 0) << "a kick pressed during a punch";
  EXPECT_FALSE(Body()->GetBool("isPunch"));
  EXPECT_FALSE(fight->isPress);

  // Kicks: the volume on for the whole kick and off after it, whichever variant is drawn.
  ASSERT_TRUE(fight->KickCollider);
  EXPECT_FALSE(fight->KickCollider->enabled());
  std::set<int> variants;
  for (int kick = 0; kick < 6; ++kick) {
    Play({{0, in.kickDown}, {0.1, in.kickUp}});
    int volumeFrames = 0, windowFrames = 0;
    bool animated = false;
    for (int i = 0; i < int(1.5 * kFps); ++i) {
      Frames(1);
      if (fight->KickCollider->enabled()) ++volumeFrames;
      if (G::isAttack) ++windowFrames;
      animated = animated || Body()->GetBool(fight->animstate == 1 ? "isKick2" : "isKick");
    }
    variants.insert(fight->animstate);
    EXPECT_NEAR(volumeFrames, 0.9 * kFps, 3) << "kick " << kick;
    EXPECT_EQ(volumeFrames, windowFrames) << "the volume lives exactly as long as the attack window";
    EXPECT_TRUE(animated);
    EXPECT_FALSE(Body()->GetBool("isKick") || Body()->GetBool("isKick2"));
  }
  EXPECT_EQ(variants.size(), 2u) << "both kick variants are drawn";
}

INSTANTIATE_TEST_SUITE_P(Inputs, FistWindowsTest,
                         ::testing::Values(FistInput{"Keys", ControlMode::simple, "key down X", "key up X",
                                                     "key down Z", "key up Z"},
                                           FistInput{"TouchButtons", ControlMode::touch, "button down punch",
                                                     "button up punch", "button down kick",
                                                     "button up kick"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FightAndHealthScenarioTest, HoldingXPunchesAgainEveryOnePointFourSeconds) {
  Load();
  Play({{0, "key down X"}, {4.3, "key up X"}});
  std::vector<int> starts;
  bool was = false;
  for (int i = 0; i < 6 * kFps; ++i) {
    Frames(1);
    const bool now = Body()->GetBool("isPunch");
    if (now && !was) starts.push_back(i);
    was = now;
  }
  ASSERT_EQ(starts.size(), 4u) << "at 0, 1.4, 2.8 and 4.2 s";
  for (size_t k = 1; k < starts.size(); ++k) EXPECT_NEAR(starts[k] - starts[k - 1], 1.4 * kFps, 2);
}

TEST_F(FightAndHealthScenarioTest, AHealthBagStaysAtFullHealthAndRefillsBelowIt) {
  Load();
  const std::vector<GameObject*> bags = Bags(kTagHealthBag);
  ASSERT_GE(bags.size(), 2u) << "health bags on the city's sidewalks";
  const Vector3 spot = FeetAt(bags.front());
  StepOnto(spot);
  EXPECT_EQ(G::playerHealth, 100);
  EXPECT_EQ(Bags(kTagHealthBag).size(), bags.size()) << "a bag touched at full health stays";

  G::playerHealth = 40;
  StepOnto(spot);
  EXPECT_EQ(G::playerHealth, 100);
  EXPECT_EQ(Bags(kTagHealthBag).size(), bags.size() - 1) << "and is used up below it";
}

TEST_F(FightAndHealthScenarioTest, MoneyBagsPayTwentyThirtyOrFortyIntoTheStoreAndTheHud) {
  Load();
  Data& data = Data::Instance();
  const std::vector<GameObject*> bags = Bags(kTagMoney);
  ASSERT_GE(bags.size(), 6u);
  std::multiset<int> paid;
  for (GameObject* bag : bags) {
    const int before = data.GetCoins();
    StepOnto(FeetAt(bag));
    paid.insert(data.GetCoins() - before);
    EXPECT_EQ(GameUI::Instance->panels.money->text, std::to_string(data.GetCoins()));
  }
  EXPECT_EQ(Bags(kTagMoney).size(), 0u) << "each bag is taken once";
  for (int amount : paid) EXPECT_TRUE(amount == 20 || amount == 30 || amount == 40) << amount;
  EXPECT_EQ(std::set<int>(paid.begin(), paid.end()), (std::set<int>{20, 30, 40}));
}

TEST_F(FightAndHealthScenarioTest, MoneyOnAFullPurseStopsAtTheLargestBalance) {
  Load();
  Data::Instance().SetCoins(INT_MAX - 10);
  StepOnto(FeetAt(Bags(kTagMoney).front()));
  EXPECT_EQ(Data::Instance().GetCoins(), INT_MAX);
}

TEST_F(FightAndHealthScenarioTest, TheGunShopsZoneRaisesTheShopFlagAndLeavingClearsIt) {
  Load();
  GameObject* zone = GameObject::FindWithTag(kTagGunShopingPoint);
  ASSERT_NE(zone, nullptr) << "the gun shop's zone at its door";
  PlaceHero(zone->transform()->parent()->position() + Vector3(0, 0.1f, 0));
  Frames(2);
  EXPECT_TRUE(G::isOnGunShopingPoint);
  EXPECT_TRUE(GameUI::Instance->panels.ShopButton->activeSelf()) << "the HUD offers the shop";
  PlaceHero(zone->transform()->parent()->position() + Vector3(0, 0.1f, 0) -
            zone->transform()->parent()->forward() * 8.0f);
  Frames(2);
  EXPECT_FALSE(G::isOnGunShopingPoint);
}

TEST_F(FightAndHealthScenarioTest, AnEnemyFistCostsOneBlowWhileAnEnemyFightsAndNothingOtherwise) {
  Load();
  // A fist as big as the hero's chest touches his body and both of his fists at once.
  GameObject* fist = GameObject::Create("EnemyFist");
  fist->SetTag(kTagEnemyFightingOrgan);
  fist->AddComponent<SphereCollider>(0.6f)->SetTrigger(true);
  const Vector3 away = hero->transform()->position() + Vector3(5, 1, 0);
  const auto punchHim = [&] {
    fist->transform()->SetPosition(away);
    Frames(3);
    fist->transform()->SetPosition(hero->transform()->position() + Vector3(0, 1.1f, 0.2f));
    Frames(3);
  };
  punchHim();
  EXPECT_EQ(G::playerHealth, 100) << "no enemy is fighting";
  G::isEnemyFight = true;
  punchHim();
  EXPECT_EQ(G::playerHealth, 99) << "one blow, however many of his colliders it touches";
}

TEST_F(FightAndHealthScenarioTest, HealthAtZeroKillsOnceAndTheLostLevelPanelFollows) {
  Load();
  GameUI* ui = GameUI::Instance.Get();
  ASSERT_NE(ui, nullptr);
  G::playerHealth = 0.5f;
  Frames(10);
  EXPECT_FALSE(G::isGameOver) << "half a point of health is still alive";
  EXPECT_FALSE(health->isDead);

  G::playerHealth = 0;
  Frames(2);  // the death, then the HUD's look at it
  EXPECT_TRUE(G::isGameOver);
  EXPECT_TRUE(health->isDead);
  EXPECT_TRUE(Body()->GetBool("isDead"));
  EXPECT_FALSE(hero->GetComponent<ThirdPersonUserControl>()->enabled()) << "a dead body does not walk";
  EXPECT_EQ(Data::Instance().GetAchievementProgressData(kAchievementDie10Time), 1);
  EXPECT_FALSE(ui->panels.playerControl->activeSelf()) << "the controls go at once";
  EXPECT_FALSE(ui->panels.gameOver->activeSelf());

  // More damage to the body changes nothing: one death per level.
  G::playerHealth = -20;
  Frames(3 * kFps + 5);
  EXPECT_TRUE(ui->panels.gameOver->activeSelf()) << "the lost-level panel, 3 s after death";
  EXPECT_FALSE(ui->panels.mainPannel->activeSelf());
  EXPECT_EQ(Data::Instance().GetAchievementProgressData(kAchievementDie10Time), 1);

  // A second level in the same process counts a second death.
  ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
  Frames(30);
  EXPECT_EQ(G::playerHealth, 100) << "every level starts at full health";
  EXPECT_FALSE(G::isGameOver);
  G::playerHealth = 0;
  Frames(2);
  EXPECT_EQ(Data::Instance().GetAchievementProgressData(kAchievementDie10Time), 2);
}

// How the hero is up in the air: the rope and flight controller switches the health controller off while
// he flies or hangs on a wall, and free flight raises the shared flying flag.
enum class Aloft { HealthControllerOff, FlyingFlag };

const char* NameOf(Aloft aloft) { return aloft == Aloft::FlyingFlag ? "FlyingFlag" : "HealthControllerOff"; }
void PrintTo(Aloft aloft, std::ostream* out) { *out << NameOf(aloft); }

class DamageAloftTest : public FightAndHealthScenarioTest, public ::testing::WithParamInterface<Aloft> {};

TEST_P(DamageAloftTest, DamageTakenAloftKillsOnlyOnceHeLands) {
  Load();
  const auto setAloft = [this](bool aloft) {
    if (GetParam() == Aloft::HealthControllerOff)
      health->SetEnabled(!aloft);
    else
      G::FlyingPos = aloft;
  };
  setAloft(true);
  G::playerHealth = -3;
  Frames(kFps);
  EXPECT_FALSE(G::isGameOver) << "still aloft";
  EXPECT_FALSE(health->isDead);
  setAloft(false);
  Frames(1);
  EXPECT_TRUE(G::isGameOver) << "landed";
  EXPECT_TRUE(health->isDead);
}

INSTANTIATE_TEST_SUITE_P(Ways, DamageAloftTest,
                         ::testing::Values(Aloft::HealthControllerOff, Aloft::FlyingFlag),
                         [](const auto& param) { return std::string(NameOf(param.param)); });

TEST_F(FightAndHealthScenarioTest, SprintingCostsNoStaminaWhileThePauseIsOpen) {
  // Offline the pause stops game time (online the game runs on behind the panel).
  Application::SetReachabilityOverride(NetworkReachability::NotReachable);
  struct Online {
    ~Online() { Application::SetReachabilityOverride(std::nullopt); }
  } restore;
  Load();
  // Sprint, pause mid-sprint for 5 s with the keys still held, resume.
  Play({{0, "key down W"},
        {0, "key down Left Shift"},
        {1, "key down Escape"},
        {1.05, "key up Escape"},
        {6, "key down Escape"},
        {6.05, "key up Escape"},
        {7, "key up W"},
        {7, "key up Left Shift"}});
  Frames(int(1.2 * kFps));
  ASSERT_TRUE(G::isPause);
  ASSERT_EQ(Time::timeScale(), 0);
  const float atPause = GameUI::Instance->staminaBar->value();
  EXPECT_LT(atPause, 95) << "a second of sprinting cost something";
  Frames(4 * kFps);
  EXPECT_TRUE(G::isPause);
  EXPECT_EQ(GameUI::Instance->staminaBar->value(), atPause) << "nothing behind the pause panel";
  Frames(int(1.5 * kFps));
  EXPECT_FALSE(G::isPause);
  EXPECT_LT(GameUI::Instance->staminaBar->value(), atPause - 5) << "and the sprint drains again after it";
}

}  // namespace
}  // namespace tc::test
