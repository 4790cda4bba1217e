/*
 * Runs the character motor in the physics world on a wide ground box whose top lies at height 0. A
 * driver component passes one request to the motor in each physics step; the tests change the
 * driver's fields between calls to Steps and then read position, velocity, animator parameters or
 * footstep clips. The motor and driver members point to the character created last, so Character
 * must be called before they or the body and position helpers are used. Fifty calls of 0.02 s make
 * one second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <memory>
#include <ostream>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kits/motor/FootstepSounds.h"
#include "kits/motor/ThirdPersonCharacter.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// Stands in for player input or AI: hands the motor the same request every physics step.
class MoveDriver : public Behaviour {
  TC_COMPONENT(MoveDriver)

 public:
  Vector3 move{0, 0, 0};
  bool crouch = false;
  bool jump = false;
  // Starts far below the scene so that the first physics step replaces it.
  float highestY = -1e9f;  // m, of the character over the run
  void FixedUpdate() override {
    // The motor is looked up on the same object, so a driver needs a motor beside it; Character
    // adds the motor first.
    GetComponent<ThirdPersonCharacter>()->Move(move, crouch, jump);
    highestY = std::max(highestY, transform()->position().y);
  }
};

std::shared_ptr<const AnimatorController> MotorParameters() {
  using T = AnimatorParameterType;
  std::vector<AnimatorParameter> params = {{"Forward", T::Float}, {"Turn", T::Float}, {"Crouch", T::Bool},
                                           {"OnGround", T::Bool}, {"Jump", T::Float}, {"JumpLeg", T::Float}};
  AnimatorLayer layer;
  layer.name = "Base";
  // One looping state and a clip library without clips are enough, because the tests read only the
  // parameters the motor writes.
  layer.states.push_back(AnimatorState{.name = "Idle", .loop = true});
  return std::make_shared<AnimatorController>(
      "Motor", std::make_shared<ClipLibrary>("none", std::vector<std::string>{}), std::move(params),
      std::vector<AnimatorLayer>{layer});
}

class MotorTest : public EngineTest {
 protected:
  void SetUp() override {
    PhysicsWorld::Get();
    // A centre at -0.5 with a height of 1 puts the top at y = 0. The box reaches 30 m from the
    // origin in x and z, which leaves room for the walks and for characters placed off to the
    // side.
    Box(Vector3(0, -0.5f, 0), Vector3(60, 1, 60));
  }
  GameObject* Box(const Vector3& center, const Vector3& size) {
    GameObject* o = GameObject::Create("Ground");
    o->transform()->SetPosition(center);
    o->AddComponent<BoxCollider>(size);
    return o;
  }
  // A character standing at position, facing +Z.
  ThirdPersonCharacter* Character(const Vector3& position = Vector3(0), bool withAnimator = false) {
    GameObject* o = GameObject::Create("Walker");
    o->transform()->SetPosition(position);
    if (withAnimator) o->AddComponent<Animator>(MotorParameters());
    motor = o->AddComponent<ThirdPersonCharacter>();
    driver = o->AddComponent<MoveDriver>();
    return motor;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }
  Rigidbody* body() const { return motor->GetComponent<Rigidbody>(); }
  Vector3 position() const { return motor->transform()->position(); }

  ThirdPersonCharacter* motor = nullptr;
  MoveDriver* driver = nullptr;
};

TEST_F(MotorTest, TurnsTowardTheMoveAndWalksThatWay) {
  Character();
  driver->move = Vector3(1, 0, 0);
  Steps(100);
  // The character starts out facing +Z, so this asks for a quarter turn; a dot product above 0.99
  // means within about 8° of +X.
  EXPECT_GT(glm::dot(motor->transform()->forward(), Vector3(1, 0, 0)), 0.99f);
  EXPECT_GT(position().x, 2.0f);
  EXPECT_NEAR(position().z, 0, 1.0f) << "it should turn first and not run on straight ahead";
  EXPECT_NEAR(motor->transform()->up().y, 1, 1e-3f) << "the locked rotation keeps it upright";
}

TEST_F(MotorTest, OverlongMoveIsClampedToFullSpeed) {
  Character();
  // 1.41 is about the length of two full axes pushed together, (1, 1). The expected speed is the
  // plain run speed, not 1.41 times it.
  driver->move = Vector3(0, 0, 1.41f);
  Steps(50);
  EXPECT_NEAR(glm::length(body()->velocity()), motor->m_RunSpeed, 0.2f);
}

class MotorSpeedTest : public MotorTest, public ::testing::WithParamInterface<float> {};

TEST_P(MotorSpeedTest, SpeedScalesWithTheMultiplier) {
  Character();
  motor->m_MoveSpeedMultiplier = GetParam();
  driver->move = Vector3(0, 0, 1);
  // The first 30 steps let the speed settle, so the distance measured after z0 leaves out the
  // start. Over one second, metres travelled equal metres per second; a multiplier of 0 must give
  // no travel.
  Steps(30);
  const float z0 = position().z;
  Steps(50);  // 1 s of steady walking
  EXPECT_NEAR(position().z - z0, motor->m_RunSpeed * GetParam(), 0.15f);
}
INSTANTIATE_TEST_SUITE_P(Multipliers, MotorSpeedTest, ::testing::Values(0.0f, 0.5f, 1.0f, 1.8f));

TEST_F(MotorTest, JumpsFromTheGroundAndLandsWithOnGroundBackOn) {
  Character(Vector3(0), true);
  auto* animator = motor->GetComponent<Animator>();
  // Lets the character come to rest on the ground first; the assertion below stops the test if it
  // has not, since the jump would then prove nothing.
  Steps(10);
  ASSERT_TRUE(animator->GetBool("OnGround"));
  driver->jump = true;
  Steps(1);
  // The request lasts a single step, so the character does not jump again when it lands.
  driver->jump = false;
  Steps(5);
  EXPECT_FALSE(motor->isGrounded());
  EXPECT_FALSE(animator->GetBool("OnGround"));
  EXPECT_GT(animator->GetFloat("Jump"), 0) << "rising";
  Steps(100);
  // The driver records the height in each physics step, so the peak is caught although it falls
  // between the checks made here.
  EXPECT_GT(driver->highestY, 0.5f);
  EXPECT_TRUE(motor->isGrounded());
  EXPECT_TRUE(animator->GetBool("OnGround"));
  EXPECT_NEAR(position().y, 0, 0.05f);
}

TEST_F(MotorTest, NoJumpInTheAir) {
  Character(Vector3(0, 4, 0));
  driver->jump = true;
  float highest = position().y;
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    highest = std::max(highest, position().y);
    // Jump is requested throughout the fall. Checking the velocity after each step catches a short
    // upward push that would only slow the fall and never raise the highest point.
    EXPECT_LE(body()->velocity().y, 0.0f) << "step " << i;
  }
  EXPECT_LE(highest, 4.0f + 1e-3f);
}

TEST_F(MotorTest, ExtraGravityShortensTheFall) {
  auto fallSteps = [this](float multiplier) {
    // The offset puts the two characters at x = 5 and x = 15, so the second does not land on the
    // first, which is still there.
    Character(Vector3(multiplier * 5, 6, 0));
    motor->m_GravityMultiplier = multiplier;
    int steps = 0;
    // One step runs before the grounded state is first read, so a value left from creation does
    // not end the loop. The step that lands is not counted, and the limit of 200 ends the loop if
    // the character never lands.
    do {
      Steps(1);
    } while (!motor->isGrounded() && ++steps < 200);
    return steps;
  };
  const int normal = fallSteps(1);
  const int heavy = fallSteps(3);
  // Free fall time goes with 1 / sqrt(g): three times the pull lands in about 0.58 of the time.
  EXPECT_NEAR(static_cast<float>(heavy) / static_cast<float>(normal), 0.577f, 0.08f);
}

struct KerbCase {
  const char* name;
  float height;  // m
  bool climbs;
};

void PrintTo(const KerbCase& c, std::ostream* os) { *os << c.name; }

class MotorKerbTest : public MotorTest, public ::testing::WithParamInterface<KerbCase> {};

TEST_P(MotorKerbTest, ClimbsKerbsButNotWalls) {
  const KerbCase& c = GetParam();
  // Centring the box at half its height stands it on the ground with its top at c.height, the
  // height a climbing character must end at.
  Box(Vector3(0, c.height * 0.5f, 12), Vector3(6, c.height, 20));  // near edge at z = 2
  Character();
  driver->move = Vector3(0, 0, 1);
  Steps(150);
  if (c.climbs) {
    EXPECT_GT(position().z, 3.0f) << c.name;
    EXPECT_NEAR(position().y, c.height, 0.05f) << c.name;
  } else {
    // The near face is at z = 2, so a character that was stopped has to remain in front of it and
    // on the ground.
    EXPECT_LT(position().z, 2.0f) << c.name;
    EXPECT_NEAR(position().y, 0, 0.05f) << c.name;
  }
}
INSTANTIATE_TEST_SUITE_P(Heights, MotorKerbTest,
                         ::testing::Values(KerbCase{"kerb", 0.15f, true}, KerbCase{"step", 0.3f, true},
                                           KerbCase{"wall", 0.6f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MotorTest, MadeKinematicItHoldsStillWithoutErrorsAndWalksOnWhenDynamic) {
  Character();
  driver->move = Vector3(0, 0, 1);
  Steps(20);
  // Capturing starts after the first walk, so the log covers just the switch to kinematic, the
  // hold and the walk afterwards.
  LogCapture log;
  body()->SetKinematic(true);
  const Vector3 held = position();
  Steps(50);
  EXPECT_NEAR(glm::length(position() - held), 0, 1e-3f);
  EXPECT_EQ(body()->velocity(), Vector3(0));
  body()->SetKinematic(false);
  Steps(50);
  // The distance covers one second including the start from rest, so 80% of the run speed is
  // enough.
  EXPECT_GT(position().z - held.z, 0.8f * motor->m_RunSpeed);
  for (const LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(MotorTest, StepsSoundWhileWalkingButNotStandingOrCrouching) {
  Character();
  auto* feet = motor->gameObject()->AddComponent<FootstepSounds>();
  // Two clips are needed because the loop below counts steps by changes of lastClip, and a single
  // clip would never change.
  feet->landClips = {AudioClip::Create("a", 8000, 1, std::vector<float>(80, 0.0f)),
                     AudioClip::Create("b", 8000, 1, std::vector<float>(80, 0.0f))};
  feet->stepInterval = 0.4f;
  Steps(50);
  EXPECT_EQ(feet->lastClip(), nullptr) << "standing still";
  driver->move = Vector3(0, 0, 1);
  // Crouch is set together with the move, before a step runs; an upright step in between could
  // already sound.
  driver->crouch = true;
  Steps(50);
  EXPECT_TRUE(motor->isCrouching());
  EXPECT_EQ(feet->lastClip(), nullptr) << "crouching creeps silently";
  driver->crouch = false;
  int steps = 0;
  auto last = feet->lastClip();
  for (int i = 0; i < 100; ++i) {  // 2 s at full stride: 2 m of cycle
    Steps(1);
    if (feet->lastClip() != last) ++steps;
    last = feet->lastClip();
  }
  EXPECT_EQ(steps, 5) << "one step now, then one each 0.4 m of cycle";
}

}  // namespace
}  // namespace tc::test
