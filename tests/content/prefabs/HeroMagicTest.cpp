#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "content/prefabs/HeroPrefab.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameLayers.h"
#include "game/npc/StatusInGame.h"
#include "game/player/RopeThrowController.h"
#include "tests/game/player/PlayerFixture.h"

namespace tc::test {
namespace {

// The effects' copies by their templates' names, and when each cast should show them.
struct Variant {
  const char* copy;   // the spawned copy's name
  const char* state;  // the upper body's cast state
  KeyCode key;        // O thrown, P area
  float delay;        // s from the cast to the effect
  float lifetime;     // s the copy lives
};
const std::array<Variant, 4> kVariants = {{
    {"MagicBall(Clone)", "Magic Ball", KeyCode::O, 1.5f, 3.5f},
    {"MagicLaser(Clone)", "Magic Laser", KeyCode::O, 0, 4},
    {"AreaMagicSlam(Clone)", "Area Magic 1", KeyCode::P, 0.75f, 5},
    {"AreaMagicNova(Clone)", "Area Magic 2", KeyCode::P, 0, 5},
}};

// The real hero on a ground box, cast with the keyboard (the simple control mode).
// The player fixture's ground, control, touch layout and camera, with the real hero on them.
class HeroMagicTest : public PlayerFixture {
 protected:
  static constexpr float kFrame = kStep;  // s, one physics step a frame

  HeroMagicTest() {
    hero = HeroPrefab::Build(Vector3(0));
    Frames(1, kFrame);
    animator = hero->GetComponent<Animator>();
  }
  void Cast(KeyCode key) {
    input().OnKey(key, true);
    Frames(1, kFrame);
    input().OnKey(key, false);
    Frames(1, kFrame);
  }
  static int Live(const Variant& v) {
    int n = 0;
    for (GameObject* root = GameObject::Find(v.copy); root; root = GameObject::Find(v.copy)) {
      ++n;
      root->SetActive(false);  // hidden from the next Find; removed by its own timer
    }
    return n;
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f), kFrame); }
};

// Which variant a cast gave is read from the animation it started; its effect then appears after its
// delay, at its spawn point ahead of the hero, and is gone after its lifetime. Seeds are run until every
// variant was seen.
TEST_F(HeroMagicTest, EachVariantPlaysItsCastAndSpawnsItsEffectOnTime) {
  std::array<bool, 4> seen{};
  for (uint32_t seed = 1; seed < 40 && !(seen[0] && seen[1] && seen[2] && seen[3]); ++seed) {
    for (KeyCode key : {KeyCode::O, KeyCode::P}) {
      Random::InitState(seed);
      Cast(key);
      const std::string state = animator->GetNextAnimatorStateInfo(1).name.empty()
                                    ? animator->GetCurrentAnimatorStateInfo(1).name
                                    : animator->GetNextAnimatorStateInfo(1).name;
      const Variant* v = nullptr;
      for (const Variant& candidate : kVariants) {
        if (candidate.key == key && state == candidate.state) v = &candidate;
      }
      ASSERT_NE(v, nullptr) << "the cast started no cast animation: " << state;
      seen[static_cast<size_t>(v - kVariants.data())] = true;
      SCOPED_TRACE(v->copy);
      Ref<GameObject> copy;
      if (v->delay > 0) {
        Seconds(v->delay - 0.1f);
        EXPECT_EQ(GameObject::Find(v->copy), nullptr) << "not before its delay";
        Seconds(0.12f);
      }
      copy = GameObject::Find(v->copy);
      ASSERT_TRUE(copy) << "spawned after its delay";
      EXPECT_GT(glm::dot(copy->transform()->position() - hero->transform()->position(),
                         hero->transform()->forward()),
                -0.01f)
          << "at its spawn point, not behind the hero";
      Seconds(v->lifetime - 0.14f);  // it spawned a frame or two before it was found
      EXPECT_TRUE(copy) << "alive until its lifetime";
      Seconds(0.2f);
      EXPECT_FALSE(copy) << "removed after its lifetime";
      Seconds(1.5f);  // the cast animation ends
    }
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
}

// Every variant hurts where it lands, 2 s after its effect appears: a human (a box on the human layer with
// a health record) where the nova, the slam, the ball's burst and the laser's tip reach dies then, not
// before. Seeds are run until the cast gave the variant wanted.
TEST_F(HeroMagicTest, EachVariantKillsAHumanWhereItLandsTwoSecondsAfterItAppears) {
  struct Case {
    size_t variant;
    Vector3 target;  // m, in front of the hero (+z)
  };
  const Case cases[] = {
      {3, {2, 1, 0}},       // the nova round him
      {2, {0, 1, 6}},       // the slam ahead
      {0, {0, 1, 25}},      // the ball's burst, 24 m out
      {1, {0.25f, 1, 30}},  // the laser's tip
  };
  for (const Case& c : cases) {
    const Variant& v = kVariants[c.variant];
    SCOPED_TRACE(v.copy);
    GameObject* human = GameObject::Create("Human");
    human->SetLayer(kLayerHumans);
    human->transform()->SetPosition(hero->transform()->TransformPoint(c.target));
    human->AddComponent<BoxCollider>(Vector3(0.6f, 1.8f, 0.6f));
    auto* status = human->AddComponent<StatusInGame>();
    bool cast = false;
    for (uint32_t seed = 1; seed < 40 && !cast; ++seed) {
      Random::InitState(seed);
      Cast(v.key);
      cast = animator->GetNextAnimatorStateInfo(1).name == v.state ||
             animator->GetCurrentAnimatorStateInfo(1).name == v.state;
      if (!cast) {
        Seconds(6);  // the other variant plays out (and may hurt him)
        status->hp = 100;
      }
    }
    ASSERT_TRUE(cast);
    Seconds(v.delay + 2 - 0.1f);
    EXPECT_FLOAT_EQ(status->hp, 100) << "not before 2 s";
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(status->hp, 0);
    Destroy(human);
    Seconds(6);
  }
}

// Two casts in quick succession give two effects, whichever variants they are, a second one during the
// ball's or the slam's delay included.
TEST_F(HeroMagicTest, TwoQuickCastsGiveTwoEffects) {
  for (KeyCode key : {KeyCode::O, KeyCode::P}) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      Random::InitState(seed);
      Cast(key);
      Seconds(0.2f);
      Cast(key);
      Seconds(1.6f);
      int effects = 0;
      for (const Variant& v : kVariants) effects += Live(v);
      EXPECT_EQ(effects, 2) << "key " << static_cast<int>(key) << " seed " << seed;
      Seconds(5);
    }
  }
}

}  // namespace
}  // namespace tc::test
