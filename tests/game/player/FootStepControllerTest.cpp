/*
 * Walks a hero across two trigger boxes and watches a flag that the trigger at his feet should
 * raise in the first box alone. SetUp builds the hero, the footstep component, the feet and both
 * boxes. The tests then hold a key or set a global, step the frames, and read the result from the
 * globals and the footstep component.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameTags.h"
#include "game/player/FootStepController.h"
#include "kits/motor/FootstepSounds.h"
#include "tests/game/player/PlayerFixture.h"

namespace tc::test {
namespace {

using G = GlobalConstant;

class FootStepControllerTest : public PlayerFixture {
 protected:
  // A hero whose feet carry the water trigger, and a shallow pool 10 m ahead of him.
  void SetUp() override {
    Hero();
    footsteps = hero->AddComponent<FootstepSounds>();
    GameObject* feet = GameObject::Create("Feet", hero->transform());
    feet->transform()->SetLocalPosition(Vector3(0, 0.1f, 0));
    feet->AddComponent<SphereCollider>(0.2f)->SetTrigger(true);
    feet->AddComponent<FootStepController>();
    pool = Volume(kTagWater, Vector3(0, 0.1f, 10));
    Volume(kTagPool, Vector3(0, 0.1f, 20));
  }
  GameObject* Volume(const char* tag, const Vector3& at) {
    GameObject* v = GameObject::Create(tag);
    v->SetTag(tag);
    v->transform()->SetPosition(at);
    v->AddComponent<BoxCollider>(Vector3(6, 0.3f, 4))->SetTrigger(true);
    return v;
  }
  FootstepSounds* footsteps = nullptr;
  GameObject* pool = nullptr;
};

TEST_F(FootStepControllerTest, FeetInTheWaterVolumeSplashUntilTheyLeaveIt) {
  G::isWalkOnWater = true;  // left over from another scene
  Steps(1);
  EXPECT_FALSE(G::isWalkOnWater) << "cleared on creation";
  Key(KeyCode::W, true);
  bool wet = false;
  while (position().z < 14) {
    Steps(1);
    // The first box is 4 m deep around z 10, so it spans 8 to 12. The 0.2 m left out at each end
    // allows for the step on which the trigger notices a change.
    const bool inside = position().z > 8.2f && position().z < 11.8f;
    if (inside) {
      wet = true;
      EXPECT_TRUE(G::isWalkOnWater) << "at z " << position().z;
      EXPECT_TRUE(footsteps->walkOnWater);
    }
  }
  EXPECT_TRUE(wet);
  EXPECT_FALSE(G::isWalkOnWater) << "out again";
  EXPECT_FALSE(footsteps->walkOnWater);
  while (position().z < 21) Steps(1);
  // The second box spans z 18 to 22 and W is still held, so the hero is standing in it here.
  EXPECT_FALSE(G::isWalkOnWater) << "only \"water\" counts for the feet";
}

TEST_F(FootStepControllerTest, SwimmingSilencesTheSteps) {
  G::isSwmming = true;
  Steps(1);
  EXPECT_TRUE(footsteps->swimming);
  G::isSwmming = false;
  Steps(1);
  EXPECT_FALSE(footsteps->swimming);
}

}  // namespace
}  // namespace tc::test
