// The pedestrian prefab in the real city: people that stand on the sidewalk, walk the navigation mesh and
// look like different people.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "content/prefabs/PedestrianPrefab.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/render/Camera.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/StatusInGame.h"
#include "kits/weapons/WeaponLauncher.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {
namespace {

// Builds people with PedestrianPrefab and checks the result: how they walk, how their animation
// slows its steps with distance, how they look and what they carry. The scene tests load the game
// first, because NearHero needs both the hero and the navigation mesh to find a place to stand.
// They then build people there and read their components, stepping frames where movement or
// animation is measured. The test of looks needs no scene, so it runs without the fixture and
// calls Look directly.
class PedestrianPrefabTest : public GamePlaySceneTest {
 protected:
  static bool FindDeep(GameObject* root, const std::string& name) {
    for (Transform* t : root->GetComponentsInChildren<Transform>(true)) {
      if (t->gameObject()->name() == name) return true;
    }
    return false;
  }
  // A sidewalk point a few metres from the hero.
  Vector3 NearHero(const Vector3& offset) {
    NavMeshHit hit;
    // A fatal assertion cannot be used in a function that returns a value, so a failed search is
    // recorded and the test runs on. The point found may lie some way from the offset asked for,
    // as it is moved onto the mesh.
    EXPECT_TRUE(NavMesh::SamplePosition(hero->transform()->position() + offset, hit, 10, 1));
    return hit.position;
  }
};

TEST_F(PedestrianPrefabTest, APedestrianWalksTheSidewalksOnHisFeet) {
  LoadGamePlay();
  if (HasFatalFailure()) return;
  const Vector3 start = NearHero(Vector3(4, 0, 0));
  GameObject* person = PedestrianPrefab::Build(CharacterAction::Runner, 3, start);
  ASSERT_NE(person, nullptr);
  auto* control = person->GetComponent<AICharacterControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(person->CompareTag(kTagHuman));
  EXPECT_NE(person->GetComponent<StatusInGame>(), nullptr);

  float walked = 0;
  Vector3 last = person->transform()->position();
  float lowest = last.y;
  float highest = last.y;
  for (int i = 0; i < 10 * 60; ++i) {
    Frames(1);
    const Vector3 now = person->transform()->position();
    // Adds up the path frame by frame instead of measuring from start to end, so a person who
    // turns round and comes back still counts as having walked.
    walked += glm::length(now - last);
    last = now;
    lowest = std::min(lowest, now.y);
    highest = std::max(highest, now.y);
  }
  // At about 1.2 m/s for 10 s, with turns and a new destination now and then.
  EXPECT_GT(walked, 6.0f);
  // 1.2 m/s for 10 s is 12 m. The limits leave room for pauses and turns, yet someone who stood
  // still or ran at 6 m/s, which makes 60 m, would fall outside them.
  EXPECT_LT(walked, 20.0f);
  // On the mesh's height the whole way (the mesh is within the climb of the real floor).
  EXPECT_GT(lowest, start.y - 0.6f);
  // The extremes are kept over all the frames, so a single frame of sinking or floating fails,
  // even if he ends at the right height.
  EXPECT_LT(highest, start.y + 0.6f);
  EXPECT_TRUE(person->GetComponent<NavMeshAgent>()->isOnNavMesh());
  EXPECT_GT(person->GetComponent<Animator>()->GetFloat("Forward"), 0.2f) << "his legs walk";
}

// Twelve people of one role in a row are twelve different people, and the police wear their uniform.
// Far from the camera the animator runs every fourth frame on the time it missed; brought near, every frame.
TEST_F(PedestrianPrefabTest, FarFromTheCameraAPersonAnimatesInCoarserStepsAtTheSamePace) {
  LoadGamePlay();
  if (HasFatalFailure()) return;
  ASSERT_NE(Camera::main(), nullptr);
  const Vector3 viewer = Camera::main()->transform()->position();
  auto sidewalkFrom = [&](float range) {
    for (int i = 0; i < 64; ++i) {
      // Steps of 0.7 radians, about 40 degrees, send one try after another to quite different
      // sides. The 64 tries go round the camera about seven times without repeating a direction.
      const float angle = static_cast<float>(i) * 0.7f;
      NavMeshHit hit;
      const Vector3 guess = viewer + Vector3(std::sin(angle), 0, std::cos(angle)) * range;
      // The point has to be near the guess and still far from the camera: for a range of 60 it
      // must lie more than 57 m away.
      if (NavMesh::SamplePosition(guess, hit, 3, 1) && glm::length(hit.position - viewer) > range - 3)
        return hit.position;
    }
    ADD_FAILURE() << "no sidewalk " << range << " m from the camera";
    return viewer;
  };
  struct Person {
    GameObject* o;
    Animator* animator;
    float Clock() const {  // s played in the current state
      const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
      // Turns the played fraction into seconds: 0.5 of a 2 s state is 1 s. Two readings can be
      // subtracted only while the person stays in the same state.
      return info.normalizedTime * info.length;
    }
  };
  auto place = [&](const Vector3& at) {
    GameObject* o = PedestrianPrefab::Build(CharacterAction::Other, 1, at);
    // Stopped, he keeps his distance from the camera and stays in one animation state, and the
    // clock readings depend on both.
    o->GetComponent<NavMeshAgent>()->SetStopped(true);
    return Person{o, o->GetComponent<Animator>()};
  };
  const Person near = place(NearHero(Vector3(3, 0, 3)));
  const Person far = place(sidewalkFrom(60));
  Frames(60);  // settled into standing
  ASSERT_TRUE(near.animator->enabled());
  ASSERT_FALSE(far.animator->enabled()) << "driven by the person's own pace";

  const float nearStart = near.Clock(), farStart = far.Clock();
  int nearSteps = 0, farSteps = 0;
  float nearLast = nearStart, farLast = farStart;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // The comparison adds 1 for a frame in which the clock moved and 0 for one in which it stood
    // still.
    nearSteps += near.Clock() != nearLast;
    farSteps += far.Clock() != farLast;
    nearLast = near.Clock();
    farLast = far.Clock();
  }
  EXPECT_EQ(nearSteps, 60);
  // One update in four frames gives 60 / 4 = 15, whichever frame the count happens to start on.
  EXPECT_EQ(farSteps, 15);
  const float second = 60 * Time::deltaTime();
  EXPECT_NEAR(nearLast - nearStart, second, 0.02f);
  // The far clock jumps by four frames' time at once, so a reading can be behind by part of a
  // jump. The tolerance is one whole jump and a little more.
  EXPECT_NEAR(farLast - farStart, second, 4 * Time::deltaTime() + 0.01f) << "the same pace";

  far.o->GetComponent<NavMeshAgent>()->Warp(NearHero(Vector3(-3, 0, 3)));
  Frames(2);
  EXPECT_TRUE(far.animator->enabled()) << "near again, it runs itself";
  farLast = far.Clock();
  Frames(1);
  // Checked over one frame on purpose: at the far pace the clock would stand still in three frames
  // out of four.
  EXPECT_NE(far.Clock(), farLast);
}

TEST(PedestrianLookTest, NeighboursDifferAndRolesDressTheirPart) {
  using Colours = std::tuple<float, float, float, float, float, float, float>;
  std::set<Colours> seen;
  for (int look = 0; look < 12; ++look) {
    const PedestrianLook a = PedestrianPrefab::Look(CharacterAction::Runner, look);
    const PedestrianLook b = PedestrianPrefab::Look(CharacterAction::Runner, look + 1);
    EXPECT_NE(a.shirt, b.shirt) << look;
    EXPECT_FALSE(a.cap || a.holster) << "a passer-by carries no gun";
    // Two looks count as the same only if all seven values match, so a set of 12 means that no two
    // of these people are alike.
    seen.insert({a.skin.x, a.hair.x, a.shirt.x, a.shirt.y, a.trousers.x, a.width, a.height});
  }
  EXPECT_EQ(seen.size(), 12u);
  for (CharacterAction police : {CharacterAction::PoliceMan, CharacterAction::PoliceManStatic}) {
    const PedestrianLook one = PedestrianPrefab::Look(police, 0);
    const PedestrianLook other = PedestrianPrefab::Look(police, 5);
    EXPECT_TRUE(one.cap && one.holster);
    EXPECT_EQ(one.shirt, other.shirt) << "one uniform";
    EXPECT_EQ(one.trousers, other.trousers);
    EXPECT_NE(one.skin, other.skin) << "worn by different men";
  }
  EXPECT_TRUE(PedestrianPrefab::Look(CharacterAction::Shooter, 3).holster);
}

TEST_F(PedestrianPrefabTest, GunmenAndPoliceCarryAGunTheyDrawOnlyToShoot) {
  LoadGamePlay();
  if (HasFatalFailure()) return;
  // The people of earlier rounds stay in the scene, but each check goes through the person just
  // built, so they do not disturb it.
  for (CharacterAction role :
       {CharacterAction::Shooter, CharacterAction::PoliceMan, CharacterAction::PoliceManStatic,
        CharacterAction::Fighter, CharacterAction::Runner}) {
    SCOPED_TRACE(static_cast<int>(role));
    GameObject* person = PedestrianPrefab::Build(role, 1, NearHero(Vector3(3, 0, 3)));
    auto* control = person->GetComponent<AICharacterControl>();
    const bool armed = role == CharacterAction::Shooter || role == CharacterAction::PoliceMan ||
                       role == CharacterAction::PoliceManStatic;
    EXPECT_EQ(static_cast<bool>(control->weapon), armed);
    // A fighter draws a knife, a passer-by has nothing to draw.
    EXPECT_EQ(static_cast<bool>(control->WeaponObj), armed || role == CharacterAction::Fighter);
    if (armed) {
      EXPECT_FALSE(control->WeaponObj->activeSelf()) << "holstered until he shoots";
      EXPECT_TRUE(control->weapon->transform()->IsChildOf(person->transform())) << "in his hand";
    }
    EXPECT_EQ(FindDeep(person, "Cap"),
              role == CharacterAction::PoliceMan || role == CharacterAction::PoliceManStatic);
    EXPECT_TRUE(control->moneyBag);
    // A cry from a few voices, picked at random; police bark their order, the others cry out.
    EXPECT_EQ(control->deathSoundClips.size(), 3u);
    for (const auto& clip : control->deathSoundClips) EXPECT_NE(clip, nullptr);
    ASSERT_TRUE(control->audioSource);
    ASSERT_NE(control->audioSource->clip(), nullptr);
    // Not the same as armed: a Shooter carries a gun too, but he cries out like the unarmed roles.
    const bool police = role == CharacterAction::PoliceMan || role == CharacterAction::PoliceManStatic;
    EXPECT_EQ(control->audioSource->clip()->name(), police ? "shout_hands_up" : "cry_hands_up");
  }
}

}  // namespace
}  // namespace tc::test
