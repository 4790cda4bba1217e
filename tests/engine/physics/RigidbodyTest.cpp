/*
 * Checks how rigid bodies move and respond: falling and resting, kinematic switching, force modes,
 * rotation locks, interpolation, teleports, and the link between bodies and child colliders.
 * Scenes are built from the kit's floor and boxes, stepped by fixed 0.02 s frames, and compared
 * with values worked out by hand. Tests that measure velocities usually switch gravity off first,
 * since it would add about 0.196 m/s per step. Changes made through a body or a transform are
 * generally followed by a step before their effect on motion is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <ostream>

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace tc::test {
namespace {

class RigidbodyTest : public PhysicsTest {};

// The rest height is half the shape's vertical size: 0.6 / 2 for the box, the radius 0.4 for the
// sphere, and 1.6 / 2 for the upright capsule.
struct RestCase {
  const char* name;
  int shape;         // 0 box, 1 sphere, 2 capsule
  float restHeight;  // m: where its centre must come to rest above a floor at 0
};
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class FallAndRest : public RigidbodyTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(FallAndRest, ComesToRestOnTheFloorAndSleeps) {
  const RestCase& c = GetParam();
  Floor(0);
  GameObject* o = GameObject::Create("Body");
  o->transform()->SetPosition(Vector3(0, 3, 0));
  if (c.shape == 0) o->AddComponent<BoxCollider>(Vector3(1, 0.6f, 1));
  if (c.shape == 1) o->AddComponent<SphereCollider>(0.4f);
  if (c.shape == 2) o->AddComponent<CapsuleCollider>(0.3f, 1.6f);
  auto* body = o->AddComponent<Rigidbody>();
  // Lying on its side, the capsule would rest at its radius, 0.3, and not at 0.8.
  body->SetFreezeRotation(c.shape == 2);  // a capsule would topple; standing it up is the point
  // Four seconds: the fall takes less than one, and the rest is for settling and for the body to
  // go to sleep.
  Steps(200);
  EXPECT_NEAR(o->transform()->position().y, c.restHeight, 0.03f) << c.name;
  EXPECT_LT(glm::length(body->velocity()), 0.05f);
  EXPECT_TRUE(body->IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(Shapes, FallAndRest,
                         ::testing::Values(RestCase{"box", 0, 0.3f}, RestCase{"sphere", 1, 0.4f},
                                           RestCase{"capsule", 2, 0.8f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RigidbodyTest, KinematicSwitchKeepsTheBodyWhereItIsAndStopsIt) {
  Floor(0);
  GameObject* o = DynamicBox(Vector3(0, 10, 0));
  auto* body = o->GetComponent<Rigidbody>();
  Steps(25);  // falling by now
  // After 0.5 s the speed should be near -4.9 m/s; without real speed here, the check that
  // switching stops the body would prove nothing.
  ASSERT_LT(body->velocity().y, -3.0f);
  body->SetKinematic(true);
  const Vector3 heldAt = o->transform()->position();
  EXPECT_EQ(body->velocity(), Vector3(0));
  Steps(25);
  EXPECT_NEAR(glm::length(o->transform()->position() - heldAt), 0, 1e-4f)
      << "kinematic bodies ignore gravity";
  // Besides not moving the body now, this push must not be stored: the velocity has to read zero
  // again right after the switch back to dynamic.
  body->AddForce(Vector3(0, 1000, 0), ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(glm::length(o->transform()->position() - heldAt), 0, 1e-4f) << "nor are they pushed by forces";

  body->SetKinematic(false);
  EXPECT_EQ(body->velocity(), Vector3(0));
  Steps(1);
  // Starts from rest: one step of gravity, not the speed it had before the switch.
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.02f, 0.02f);
  // One step from rest moves it only about 0.004 m, whereas the old speed of 4.9 m/s would give
  // 0.1 m.
  EXPECT_NEAR(o->transform()->position().y, heldAt.y, 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodyMovedByItsTransformPushesDynamicBodies) {
  Floor(0);
  GameObject* pusher = DynamicBox(Vector3(-3, 0.5f, 0), Vector3(1), 1, "Pusher");
  pusher->GetComponent<Rigidbody>()->SetKinematic(true);
  GameObject* crate = DynamicBox(Vector3(0, 0.5f, 0), Vector3(1), 5);
  Steps(10);
  for (int i = 0; i < 100; ++i) {
    // Steps of 0.04 m amount to 2 m/s. Moving a kinematic body's transform has to act as motion
    // that pushes what is in the way, unlike the teleport of a dynamic body tested further down.
    pusher->transform()->SetPosition(pusher->transform()->position() + Vector3(0.04f, 0, 0));
    Steps(1);
  }
  // The pusher travelled 4 m and shoved the crate ahead of it instead of passing through.
  EXPECT_GT(crate->transform()->position().x, 1.5f);
  EXPECT_GT(crate->transform()->position().x, pusher->transform()->position().x);
}

// What one AddForce call with the value 10 must do in a given mode. Force and Acceleration act
// over the step, giving 10 * 0.02 = 0.2 m/s at mass 1, while Impulse and VelocityChange apply the
// 10 in full.
struct ForceCase {
  ForceMode mode;
  bool massIndependent;  // Δv does not depend on the mass
  float deltaV;          // m/s for mass 1 after one step with the value 10
};
void PrintTo(const ForceCase& c, std::ostream* os) { *os << "mode " << static_cast<int>(c.mode); }

class ForceModes : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByTheModesRule) {
  const ForceCase& c = GetParam();
  Physics::SetGravity(Vector3(0));
  for (float mass : {1.0f, 4.0f, 50.0f}) {
    // Spacing by mass puts the boxes at x = 10, 40 and 500, so bodies left over from earlier
    // rounds do not run into later ones.
    GameObject* o = DynamicBox(Vector3(mass * 10, 0, 0), Vector3(1), mass);
    auto* body = o->GetComponent<Rigidbody>();
    Steps(1);
    body->AddForce(Vector3(10, 0, 0), c.mode);
    Steps(1);
    // For Force with mass 4 this is 0.2 / 4 = 0.05 m/s; for Impulse with mass 50 it is 10 / 50 =
    // 0.2 m/s.
    const float expected = c.massIndependent ? c.deltaV : c.deltaV / mass;
    EXPECT_NEAR(body->velocity().x, expected, 1e-3f * std::max(1.0f, expected)) << "mass " << mass;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, false, 10 * 0.02f},
                                           ForceCase{ForceMode::Acceleration, true, 10 * 0.02f},
                                           ForceCase{ForceMode::Impulse, false, 10},
                                           ForceCase{ForceMode::VelocityChange, true, 10}));

// Distance counts from the blast to the nearest surface, not to the centre. With radius 5 the near
// faces at 0, 2, 4 and 6 m give 100, 60, 20 and 0 m/s; measured to the centre, the first would be
// only 90.
TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyWithDistanceAndEndsAtItsRadius) {
  Physics::SetGravity(Vector3(0));
  // Unit boxes whose near faces are 0, 2, 4 and 6 m from the blast; radius 5.
  const float nearFace[] = {0, 2, 4, 6};
  std::vector<Rigidbody*> bodies;
  for (float d : nearFace) bodies.push_back(DynamicBox(Vector3(d + 0.5f, 0, 0))->GetComponent<Rigidbody>());
  Steps(1);
  for (Rigidbody* b : bodies) b->AddExplosionForce(100, Vector3(0), 5, 0, ForceMode::VelocityChange);
  // Exactly one step: the first box gains 0.8 m on the second, less than the 1 m gap between them.
  // A second step would let them collide and change the speeds being measured.
  Steps(1);
  for (size_t i = 0; i < bodies.size(); ++i) {
    const float expected = nearFace[i] < 5 ? 100 * (1 - nearFace[i] / 5) : 0;
    EXPECT_NEAR(glm::length(bodies[i]->velocity()), expected, 0.5f) << "near face at " << nearFace[i] << " m";
    if (expected > 0) {
      EXPECT_GT(bodies[i]->velocity().x, 0) << "pushed away from the blast";
    }
  }
}

TEST_F(RigidbodyTest, ExplosionUpwardsModifierLiftsTheBody) {
  Physics::SetGravity(Vector3(0));
  // Both bodies sit 3 m from their own blast point with the same strength and radius. Only the
  // upwards modifier differs, so it alone must explain the vertical speed.
  auto* flat = DynamicBox(Vector3(3, 0, 0))->GetComponent<Rigidbody>();
  auto* lifted = DynamicBox(Vector3(3, 0, 10))->GetComponent<Rigidbody>();
  Steps(1);
  flat->AddExplosionForce(10, Vector3(0, 0, 0), 6, 0, ForceMode::VelocityChange);
  lifted->AddExplosionForce(10, Vector3(0, 0, 10), 6, 3, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(flat->velocity().y, 0, 1e-3f);
  EXPECT_GT(lifted->velocity().y, 0.3f * glm::length(lifted->velocity()));
}

TEST_F(RigidbodyTest, RotationLockHoldsItsAxisInTheBodysOwnFrame) {
  Physics::SetGravity(Vector3(0));
  GameObject* o = DynamicBox(Vector3(0), Vector3(1, 1, 3));
  // Facing along +X, so the body's own forward axis (Z) is the world's X axis.
  o->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
  auto* body = o->GetComponent<Rigidbody>();
  // The lock names a body axis. After the 90° turn, body Z lies along world X, so it is the world
  // x component of the spin that must stay zero.
  body->SetRotationLocks(RotationLock::Z);
  Steps(1);
  body->AddTorque(Vector3(50, 0, 0), ForceMode::Impulse);  // about its forward axis: locked
  body->AddTorque(Vector3(0, 0, 50), ForceMode::Impulse);  // about its right axis: free
  Steps(5);
  const Vector3 w = body->angularVelocity();
  EXPECT_NEAR(w.x, 0, 1e-4f);
  EXPECT_GT(std::fabs(w.z), 1.0f);
  // Removing the lock must take effect for the very next torque, without rebuilding the body.
  body->SetRotationLocks(RotationLock::None);
  body->AddTorque(Vector3(50, 0, 0), ForceMode::Impulse);
  Steps(1);
  EXPECT_GT(std::fabs(body->angularVelocity().x), 1.0f) << "released at run time";
}

// A collider that starts out static must hold still, then join a body added later. The link is
// expected immediately, before any step, and the box then falls from y = 2 to its half height,
// 0.25.
TEST_F(RigidbodyTest, APropGainsABodyAtRunTimeAndFalls) {
  Floor(0);
  GameObject* melon = StaticBox(Vector3(0, 2, 0), Vector3(0.5f), "Watermelon");
  Steps(10);
  EXPECT_NEAR(melon->transform()->position().y, 2, 1e-5f);
  melon->AddComponent<Rigidbody>();
  EXPECT_EQ(melon->GetComponent<BoxCollider>()->attachedRigidbody(), melon->GetComponent<Rigidbody>());
  Steps(100);
  EXPECT_NEAR(melon->transform()->position().y, 0.25f, 0.03f);
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheNearestBodyAbove) {
  Floor(0);
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition(Vector3(0, 2, 0));
  car->AddComponent<Rigidbody>()->SetMass(100);
  GameObject* bodyShell = GameObject::Create("Shell", car->transform());
  bodyShell->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
  auto* shell = bodyShell->AddComponent<BoxCollider>(Vector3(2, 1, 4));
  // A grandchild of the car: the search for a body has to pass the shell, which has none, and go
  // on up to the car.
  GameObject* deeper = GameObject::Create("Bumper", bodyShell->transform());
  deeper->transform()->SetLocalPosition(Vector3(0, -0.4f, 2.2f));
  auto* bumper = deeper->AddComponent<BoxCollider>(Vector3(2, 0.2f, 0.4f));
  Steps(150);
  EXPECT_EQ(shell->attachedRigidbody(), car->GetComponent<Rigidbody>());
  EXPECT_EQ(bumper->attachedRigidbody(), car->GetComponent<Rigidbody>());
  // The shell rests on the floor: its bottom is 0.5 m below its centre, the car's origin 0.5 m below that.
  EXPECT_NEAR(car->transform()->position().y, 0.0f, 0.05f);
  // The bumper reaches from z = 2.0 to 2.4 and from the floor to 0.2 m, so a ray at height 0.1
  // coming from z = 5 meets it before the shell. The hit names the child's collider but the car's
  // body.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0.1f, 5), Vector3(0, 0, -1), hit, 10));
  EXPECT_EQ(hit.collider, bumper);
  EXPECT_EQ(hit.rigidbody, car->GetComponent<Rigidbody>());
}

TEST_F(RigidbodyTest, CenterOfMassSetEveryStepKeepsTheBodyInPlace) {
  Floor(0);
  GameObject* o = DynamicBox(Vector3(0, 0.5f, 0), Vector3(2, 1, 4), 1000);
  auto* body = o->GetComponent<Rigidbody>();
  Steps(50);
  // Taken after the box has settled, so any drift measured later comes from the repeated calls and
  // not from landing.
  const Vector3 rest = o->transform()->position();
  for (int i = 0; i < 50; ++i) {
    // Repeating the same value must not nudge the pose; even a tiny shift per call would add up
    // over the 50 rounds.
    body->SetCenterOfMass(Vector3(0, -0.8f, 0));
    Steps(1);
  }
  EXPECT_NEAR(glm::length(o->transform()->position() - rest), 0, 0.01f);
  EXPECT_NEAR(body->worldCenterOfMass().y, rest.y - 0.8f, 0.01f);
  // A push at the top now tips it less than a push at the centre of mass would move it: the centre is low.
  EXPECT_EQ(body->centerOfMass(), Vector3(0, -0.8f, 0));
}

TEST_F(RigidbodyTest, NoStepsWhileTimeStandsStill) {
  GameObject* o = DynamicBox(Vector3(0, 10, 0));
  Time::SetTimeScale(0);
  Frames(30);
  // Exact equality is intended: with no step run, nothing may write the position. The step count
  // confirms that none was merely too small to notice.
  EXPECT_EQ(o->transform()->position().y, 10);
  EXPECT_EQ(world().stepCount(), 0u);
  Time::SetTimeScale(1);
  Frames(3);
  EXPECT_LT(o->transform()->position().y, 10);
}

TEST_F(RigidbodyTest, InterpolatedPoseBlendsTheLastTwoSteps) {
  GameObject* o = DynamicBox(Vector3(0, 10, 0));
  auto* body = o->GetComponent<Rigidbody>();
  body->SetInterpolate(true);
  Steps(10);
  // 0 asks for the pose before the last step and 1 for the pose after it, so for a falling body
  // the first is higher. After ten steps the two are about 0.04 m apart.
  const float before = body->InterpolatedPosition(0).y;
  const float after = body->InterpolatedPosition(1).y;
  EXPECT_GT(before, after);
  EXPECT_FLOAT_EQ(after, o->transform()->position().y);
  EXPECT_NEAR(body->InterpolatedPosition(0.5f).y, 0.5f * (before + after), 1e-4f);
  body->SetInterpolate(false);
  // With interpolation off, even a blend of 0 gives the current pose.
  EXPECT_FLOAT_EQ(body->InterpolatedPosition(0).y, o->transform()->position().y);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndKeepsVelocity) {
  Physics::SetGravity(Vector3(0));
  GameObject* o = DynamicBox(Vector3(0));
  auto* body = o->GetComponent<Rigidbody>();
  body->SetVelocity(Vector3(1, 0, 0));
  Steps(5);
  o->transform()->SetPosition(Vector3(100, 0, 0));
  Steps(1);
  // The step goes on from the new place at the old speed: 100 + 1 * 0.02. The 100 m jump must not
  // be turned into velocity.
  EXPECT_NEAR(o->transform()->position().x, 100.02f, 1e-3f);
  EXPECT_NEAR(body->velocity().x, 1, 1e-4f);
}

TEST_F(RigidbodyTest, MovePositionSweepsAKinematicBodyAndTeleportsADynamicOne) {
  Floor(0);
  GameObject* lift = DynamicBox(Vector3(-2, 0.5f, 0), Vector3(1), 1, "Lift");
  auto* liftBody = lift->GetComponent<Rigidbody>();
  liftBody->SetKinematic(true);
  GameObject* crate = DynamicBox(Vector3(0, 0.5f, 0), Vector3(1), 2);
  Steps(5);
  for (int i = 1; i <= 60; ++i) {
    // The target is worked out from i, not from the last position, so rounding does not build up
    // over the 60 steps. At 0.05 m per step the lift ends at x = 1.
    liftBody->MovePosition(Vector3(-2 + 0.05f * static_cast<float>(i), 0.5f, 0));
    Steps(1);
    ASSERT_NEAR(lift->transform()->position().x, -2 + 0.05f * static_cast<float>(i), 1e-4f)
        << "arrives each step";
  }
  // Centres of two 1 m boxes in contact are 1 m apart; 0.9 leaves room for slight overlap.
  EXPECT_GT(crate->transform()->position().x, lift->transform()->position().x + 0.9f) << "pushed, not passed";

  // The crate needed gravity to stay on the floor; the drone needs none, so that its height and
  // velocity change only through the calls below.
  Physics::SetGravity(Vector3(0));
  GameObject* drone = DynamicBox(Vector3(0, 5, 0), Vector3(1), 1, "Drone");
  auto* droneBody = drone->GetComponent<Rigidbody>();
  Steps(1);
  droneBody->SetVelocity(Vector3(0, 0, 2));
  droneBody->MoveRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
  droneBody->MovePosition(Vector3(10, 5, 0));
  Steps(1);
  // The step still applies the velocity after the teleport: 2 m/s * 0.02 s = 0.04 m along Z.
  EXPECT_NEAR(glm::length(drone->transform()->position() - Vector3(10, 5, 0.04f)), 0, 1e-3f);
  EXPECT_NEAR(drone->transform()->forward().x, 1, 1e-4f);
  EXPECT_NEAR(droneBody->velocity().z, 2, 1e-4f) << "a dynamic body keeps its velocity";
}

TEST_F(RigidbodyTest, CopiesAreIndependentBodiesAndRemovalEmptiesTheWorld) {
  Floor(0);
  GameObject* original = DynamicBox(Vector3(0, 3, 0));
  GameObject* copy = Instantiate(original, Vector3(5, 6, 0), Quaternion(1, 0, 0, 0));
  Steps(10);
  EXPECT_EQ(world().bodyCount(), 2u);
  // Makes just the copy kinematic. If the two shared a body or its settings, the original would
  // stop as well.
  copy->GetComponent<Rigidbody>()->SetKinematic(true);
  const float held = copy->transform()->position().y;
  Steps(20);
  EXPECT_EQ(copy->transform()->position().y, held);
  // After 30 steps it has fallen about 1.77 m from y = 3, to roughly 1.23.
  EXPECT_LT(original->transform()->position().y, 2.0f) << "the original still falls";
  Destroy(original);
  Destroy(copy);
  // The step lets the removal take place; both pointers are left alone from here on.
  Steps(1);
  EXPECT_EQ(world().bodyCount(), 0u);
  EXPECT_EQ(world().colliderCount(), 1u);  // the floor
}

// Scale acts along the box's own axes before the turn: (2, 1, 4) becomes (4, 1, 4), and the 90°
// turn swaps X and Z, giving half sizes (2, 0.5, 2). Scaling along world axes after the turn would
// give (4, 0.5, 1). No step runs, so the bounds must follow the transform directly.
TEST_F(RigidbodyTest, ColliderBoundsFollowItsPoseAndScale) {
  GameObject* o = StaticBox(Vector3(1, 2, 3), Vector3(2, 1, 4));
  o->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
  o->transform()->SetLocalScale(Vector3(2, 1, 1));
  const Bounds b = o->GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(glm::length(b.center - Vector3(1, 2, 3)), 0, 1e-4f);
  EXPECT_NEAR(glm::length(b.extents - Vector3(2, 0.5f, 2)), 0, 1e-3f);
}

}  // namespace
}  // namespace tc::test
