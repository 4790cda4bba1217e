// Fights in the real city: a street fighter's 8 s against the hero, gunmen's fists, policemen's bullets.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "kits/motor/ThirdPersonCharacter.h"
#include "kits/weapons/WeaponLauncher.h"
#include "tests/content/prefabs/PedestrianScenarioTest.h"

namespace tc::test {
namespace {

using G = GlobalConstant;

// Plays fights between the hero and one pedestrian at a time in the loaded game scene, stepping it
// frame by frame. Each test loads the scene, places its person and lets him settle, then sets him
// off with a blow, a call to RunOnFire or the activeEnemy flag. The outcome is read from the
// person's own state, his weapon's shot count and the globals in G. Those globals carry the fight
// both ways: the tests open the hero's attack window there and read his health back.
class PedestrianCombatTest : public PedestrianScenarioTest {};

TEST_F(PedestrianCombatTest, APunchedFighterFightsTheHeroForExactlyEightSecondsThenLetsGo) {
  LoadGamePlay();
  // A fatal assertion inside LoadGamePlay leaves only that function, so the test has to stop
  // itself here before it uses a scene that did not load.
  if (HasFatalFailure()) return;
  AICharacterControl* fighter = Person(CharacterAction::Fighter, Vector3(2.5f, 0, 0));
  Frames(10);
  G::isAttack = true;
  Strike(fighter, kTagFightingOrgan);
  G::isAttack = false;
  // Strike steps frames itself before it returns, so the start is set four frames back. Counted
  // from the return, letGo would come out four frames short and miss the 1.5 frame tolerance
  // below.
  const double provoked = Time::time() - 4.0 / kFps;  // Strike's blow landed in its first step
  ASSERT_TRUE(fighter->isAttack);
  ASSERT_TRUE(fighter->WeaponObj);
  EXPECT_TRUE(fighter->WeaponObj->activeSelf()) << "he draws his knife";
  const float healthBefore = G::playerHealth;

  // A second blow half way through changes nothing about when he lets go.
  bool struckAgain = false;
  // Stays -1 if he is still fighting when the 9 s run out, and that fails the comparison with
  // kFightLength.
  double letGo = -1;
  while (Time::time() - provoked < 9) {
    Frames(1);
    // If this blow restarted the eight seconds, the fight would last until about 3 + 8 = 11 s,
    // past the end of the loop.
    if (!struckAgain && Time::time() - provoked > 3) {
      G::isAttack = true;
      Strike(fighter, kTagFightingOrgan);
      G::isAttack = false;
      struckAgain = true;
    }
    if (letGo < 0 && !fighter->isAttack) letGo = Time::time() - provoked;
  }
  EXPECT_NEAR(letGo, AICharacterControl::kFightLength, 1.5 / kFps);
  EXPECT_LT(G::playerHealth, healthBefore) << "his fists reached the hero";
  EXPECT_FALSE(G::isEnemyFight);
  // He goes off at a run, in a hurry.
  EXPECT_TRUE(Bool(fighter, "RunOnfire"));
  EXPECT_FLOAT_EQ(Agent(fighter)->speed(), AICharacterControl::kFleeSpeed);
  EXPECT_TRUE(fighter->GetComponent<ThirdPersonCharacter>()->enabled());
  EXPECT_FALSE(fighter->WeaponObj->activeSelf()) << "and puts it away";
}

TEST_F(PedestrianCombatTest, AProvokedPolicemanClosesInAndEachBulletTakesHpDecRatioPlayer) {
  LoadGamePlay();
  if (HasFatalFailure()) return;
  AICharacterControl* police = PersonInSight(CharacterAction::PoliceMan, 16);
  ASSERT_NE(police, nullptr);
  ASSERT_TRUE(police->weapon);
  Frames(10);
  police->RunOnFire();
  std::vector<float> drops;
  float last = G::playerHealth;
  for (int i = 0; i < 10 * kFps; ++i) {
    // Health is compared after every single frame, so a drop is the loss of one frame. Over longer
    // steps two bullets could add up to one drop of twice the size and fail the check below.
    Frames(1);
    if (G::playerHealth < last) drops.push_back(last - G::playerHealth);
    last = G::playerHealth;
  }
  EXPECT_GE(police->weapon->shotsFired(), 3);
  // Fatal, because the loop over an empty list would pass without checking anything.
  ASSERT_GE(drops.size(), 2u) << "his bullets hit the hero";
  for (float d : drops) EXPECT_FLOAT_EQ(d, G::HpDecRatioPlayer);
  EXPECT_TRUE(police->WeaponObj->activeSelf()) << "the gun shows while he shoots";
  EXPECT_TRUE(Bool(police, "weaponOn"));
}

TEST_F(PedestrianCombatTest, AGunmanWithinTwoMetresFightsWithHisFistsAndHolstersHisGun) {
  LoadGamePlay();
  if (HasFatalFailure()) return;
  // Face to face with the hero, within his fists' reach.
  const Vector3 front = hero->transform()->position() + hero->transform()->forward() * 0.9f;
  AICharacterControl* gunman =
      PedestrianPrefab::Build(CharacterAction::Shooter, 4, front, 180)->GetComponent<AICharacterControl>();
  Frames(10);
  gunman->RunOnFire();
  const float healthBefore = G::playerHealth;
  bool fought = false;
  for (int i = 0; i < 4 * kFps; ++i) {
    Frames(1);
    // All three signs have to show in the same frame. Once they have, the result stays true
    // whatever he does in the remaining frames.
    fought = fought || (Bool(gunman, "StartFight") && G::isEnemyFight && !gunman->WeaponObj->activeSelf());
  }
  EXPECT_TRUE(fought) << "fists at close range, the gun put away";
  EXPECT_LT(G::playerHealth, healthBefore) << "and they land";
  EXPECT_EQ(gunman->weapon->shotsFired(), 0) << "no shot from within arm's reach";
}

TEST_F(PedestrianCombatTest, AStaticPolicemanStandsUntilWokenThenChasesAndShoots) {
  LoadGamePlay();
  if (HasFatalFailure()) return;
  AICharacterControl* police = PersonInSight(CharacterAction::PoliceManStatic, 16);
  ASSERT_NE(police, nullptr);
  const Vector3 post = police->transform()->position();
  Frames(10 * kFps);
  EXPECT_LT(glm::length(police->transform()->position() - post), 0.05f) << "never moves unwoken";
  EXPECT_EQ(police->shotsFired(), 0);

  police->activeEnemy = true;  // what an activation volume does
  Frames(static_cast<int>(0.2f * kFps));
  EXPECT_TRUE(police->isPlayerInRange);
  EXPECT_GE(police->shotsFired(), 1) << "a first shot as he wakes";
  Frames(4 * kFps);
  EXPECT_LT(glm::length(police->transform()->position() - hero->transform()->position()), 11.0f)
      << "closed in";
  EXPECT_GE(police->weapon->shotsFired(), 2);
}

}  // namespace
}  // namespace tc::test
