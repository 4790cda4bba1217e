/*
 * Drives pairs of objects into, through and out of contact, then checks which trigger and
 * collision messages reach which side. Objects under test carry a MessageLog that writes one text
 * line per message to a shared journal; tests advance time with Steps and count or filter those
 * lines. BallThroughZone builds the scene several trigger tests share and must run before zone or
 * ball is used. Some tests clear the journal midway, so the order of stepping, clearing and
 * changing an object decides what a count means.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <ostream>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace tc::test {
namespace {

class ContactMessageTest : public PhysicsTest {
 protected:
  // A ball gliding along +X at 5 m/s without gravity, through a trigger zone 2 m wide at x = 0.
  void BallThroughZone(bool zoneLogEnabled = true) {
    // Without gravity the ball keeps y = 0 and its speed, 0.1 m per 0.02 s step. Overlap starts
    // when its centre passes x = -1.25, after about 17.5 steps, and ends at x = 1.25, after about
    // 42.5. Step counts in the tests below depend on these numbers.
    Physics::SetGravity(Vector3(0));
    zone = TriggerBox(Vector3(0), Vector3(2, 2, 2), "Zone");
    zone->AddComponent<MessageLog>("zone")->SetEnabled(zoneLogEnabled);
    ball = GameObject::Create("Ball");
    ball->transform()->SetPosition(Vector3(-3, 0, 0));
    ball->AddComponent<SphereCollider>(0.25f);
    ball->AddComponent<Rigidbody>()->SetVelocity(Vector3(5, 0, 0));
    ball->AddComponent<MessageLog>("ball");
  }
  // Compares whole lines, so label, kind and object name must all match exactly; a misspelt line
  // simply counts as 0.
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), line));
  }
  GameObject* zone = nullptr;
  GameObject* ball = nullptr;
};

TEST_F(ContactMessageTest, TriggerEnterThenStayEveryStepThenOneExitOnBothSides) {
  BallThroughZone();
  Steps(80);
  for (const char* side : {"zone", "ball"}) {
    const std::vector<std::string> lines = JournalOf(side);
    const std::string other = std::string(side) == "zone" ? "Ball" : "Zone";
    // Makes front() and back() valid and leaves at least one message between them for the loop.
    ASSERT_GE(lines.size(), 3u) << side;
    EXPECT_EQ(lines.front(), std::string(side) + ":TriggerEnter:" + other);
    EXPECT_EQ(lines.back(), std::string(side) + ":TriggerExit:" + other);
    for (size_t i = 1; i + 1 < lines.size(); ++i)
      EXPECT_EQ(lines[i], std::string(side) + ":TriggerStay:" + other);
    // Inside for (2 m + 0.5 m) / (5 m/s) = 0.5 s = 25 steps: one enter and a stay for each later step.
    EXPECT_NEAR(static_cast<int>(lines.size()) - 2, 24, 2) << side;
  }
}

// The zone's log is disabled from the start, yet it must receive both ends of the overlap:
// disabling a behaviour does not cut it off from physics messages.
TEST_F(ContactMessageTest, DisabledBehavioursStillHearTriggers) {
  BallThroughZone(false);
  Steps(80);
  EXPECT_EQ(Count("zone:TriggerEnter:Ball"), 1);
  EXPECT_EQ(Count("zone:TriggerExit:Ball"), 1);
}

// One way to end an overlap and who must hear about it. A deactivated or destroyed object gets no
// exit itself, while switching off only a collider leaves both objects listening, so both get one.
struct EndCase {
  const char* name;
  int action;  // 0 deactivate zone, 1 deactivate ball, 2 destroy ball, 3 disable ball collider, 4 disable
               // zone
  bool zoneHearsExit;
  bool ballHearsExit;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndMidOverlap : public ContactMessageTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndMidOverlap, SendsTheExitToEverySideStillThere) {
  const EndCase& c = GetParam();
  BallThroughZone();
  // The centre is at x = 0.5 here and at 0.8 after the three steps below, still short of 1.25. An
  // exit can therefore come only from the action, not from the ball flying out.
  Steps(35);  // well inside
  ASSERT_EQ(Count("zone:TriggerEnter:Ball"), 1);
  // Drops the enter and the stays so far, leaving only what follows the action to be counted.
  Journal().clear();
  switch (c.action) {
    case 0:
      zone->SetActive(false);
      break;
    case 1:
      ball->SetActive(false);
      break;
    case 2:
      Destroy(ball);
      break;
    case 3:
      ball->GetComponent<SphereCollider>()->SetEnabled(false);
      break;
    case 4:
      zone->GetComponent<BoxCollider>()->SetEnabled(false);
      break;
  }
  Steps(3);
  EXPECT_EQ(Count("zone:TriggerExit:Ball"), c.zoneHearsExit ? 1 : 0) << c.name;
  EXPECT_EQ(Count("ball:TriggerExit:Zone"), c.ballHearsExit ? 1 : 0) << c.name;
  // Destroy takes effect at the end of the frame, so a step may still report the pair first; never after.
  const auto& j = Journal();
  // With no exit in the journal this is j.end() and the check below passes on an empty range; the
  // counts above are what demand the exit.
  auto exit = std::find_if(j.begin(), j.end(),
                           [](const std::string& l) { return l.find("Exit") != std::string::npos; });
  EXPECT_TRUE(std::none_of(exit, j.end(), [](const std::string& l) {
    return l.find("Stay") != std::string::npos;
  })) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, EndMidOverlap,
                         ::testing::Values(EndCase{"DeactivateZone", 0, false, true},
                                           EndCase{"DeactivateBall", 1, true, false},
                                           EndCase{"DestroyBall", 2, true, false},
                                           EndCase{"DisableBallCollider", 3, true, true},
                                           EndCase{"DisableZoneCollider", 4, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ContactMessageTest, ReactivatedTriggerEntersAgain) {
  BallThroughZone();
  // The ball is at x = 0.2 now and at 0.5 after the three further steps, so it is inside the zone
  // the whole time the zone is switched off and on.
  Steps(32);
  zone->SetActive(false);
  Steps(1);
  // Cleared after the zone goes off, so neither the first enter nor its exit can stand in for the
  // new enter expected below.
  Journal().clear();
  zone->SetActive(true);
  Steps(2);
  EXPECT_EQ(Count("zone:TriggerEnter:Ball"), 1);
  EXPECT_EQ(Count("ball:TriggerEnter:Zone"), 1);
}

struct TriggerPairCase {
  const char* name;
  int carBody;  // 0 none (static volume), 1 kinematic, 2 dynamic
  bool meet;
};
void PrintTo(const TriggerPairCase& c, std::ostream* os) { *os << c.name; }

class TriggerAgainstTrigger : public ContactMessageTest,
                              public ::testing::WithParamInterface<TriggerPairCase> {};

TEST_P(TriggerAgainstTrigger, MeetOnlyWhenOneHasABody) {
  const TriggerPairCase& c = GetParam();
  Physics::SetGravity(Vector3(0));
  GameObject* checkpoint = TriggerBox(Vector3(0), Vector3(4, 4, 1), "Checkpoint");
  checkpoint->AddComponent<MessageLog>("checkpoint");
  // The car's own volume is a trigger on a child object; messages reach the child and the car itself.
  GameObject* car = GameObject::Create("Car");
  // The 4 m long volume has its front at z = -3 and meets the checkpoint's face at z = -0.5 after
  // 2.5 m, about 25 of the 50 steps. The car ends near z = 0, still overlapping, so one enter is
  // right.
  car->transform()->SetPosition(Vector3(0, 0, -5));
  car->AddComponent<MessageLog>("car");
  GameObject* volume = GameObject::Create("CarVolume", car->transform());
  volume->AddComponent<BoxCollider>(Vector3(2, 1, 4))->SetTrigger(true);
  volume->AddComponent<MessageLog>("volume");
  Rigidbody* body = c.carBody ? car->AddComponent<Rigidbody>() : nullptr;
  if (body) body->SetKinematic(c.carBody == 1);
  Steps(2);
  for (int i = 0; i < 50; ++i) {
    if (body && c.carBody == 2) {
      // Setting it before each step holds 5 m/s, which is the same 0.1 m per step that the other
      // cases get from moving the transform.
      body->SetVelocity(Vector3(0, 0, 5));
    } else {
      car->transform()->SetPosition(car->transform()->position() + Vector3(0, 0, 0.1f));
    }
    Steps(1);
  }
  const int expected = c.meet ? 1 : 0;
  EXPECT_EQ(Count("checkpoint:TriggerEnter:CarVolume"), expected) << c.name;
  EXPECT_EQ(Count("volume:TriggerEnter:Checkpoint"), expected) << c.name;
  // The car object has no collider of its own; it hears the message because its Rigidbody owns the
  // child's volume.
  EXPECT_EQ(Count("car:TriggerEnter:Checkpoint"), c.carBody ? expected : 0) << "the body's object hears too";
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerAgainstTrigger,
                         ::testing::Values(TriggerPairCase{"BothStatic", 0, false},
                                           TriggerPairCase{"KinematicCar", 1, true},
                                           TriggerPairCase{"DynamicCar", 2, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ContactMessageTest, CollisionEnterCarriesTheImpactSpeedAndContacts) {
  GameObject* floor = Floor(0);
  floor->AddComponent<MessageLog>("floor");
  GameObject* crate = DynamicBox(Vector3(0, 5.5f, 0));  // falls 5 m before touching
  auto* log = crate->AddComponent<MessageLog>("crate");
  // The 5 m fall takes about 1.01 s, or 51 steps, leaving nearly 30 for the resting contact that
  // is counted at the end.
  Steps(80);
  ASSERT_EQ(Count("crate:CollisionEnter:Floor"), 1);
  ASSERT_EQ(Count("floor:CollisionEnter:Crate"), 1);
  // The enter count asserted above guarantees an element, and no step runs after this that could
  // grow the vector and invalidate the reference.
  const Collision& hit = log->enters.front();
  // About 9.9 m/s. The tolerance of 0.4 used with it is roughly two steps of gravity at 0.196 m/s
  // each.
  const float impact = std::sqrt(2 * 9.81f * 5);
  EXPECT_NEAR(glm::length(hit.relativeVelocity), impact, 0.4f);
  EXPECT_GT(hit.relativeVelocity.y, 0) << "the floor approaches the falling crate from below";
  EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.gameObject, floor);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts.front().normal.y, 1, 1e-3f) << "from the floor toward the crate";
  EXPECT_NEAR(hit.contacts.front().point.y, 0, 0.05f);
  // Resting contact keeps reporting without flickering.
  EXPECT_EQ(Count("crate:CollisionExit:Floor"), 0);
  EXPECT_GT(Count("crate:CollisionStay:Floor"), 20);
}

TEST_F(ContactMessageTest, ASolidTurnedTriggerLetsGoAndReportsInstead) {
  GameObject* floor = Floor(0);
  floor->AddComponent<MessageLog>("floor");
  GameObject* crate = DynamicBox(Vector3(0, 0.5f, 0));
  Steps(30);
  ASSERT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  floor->GetComponent<BoxCollider>()->SetTrigger(true);
  // In 0.6 s of free fall the crate drops about 1.77 m, from y = 0.5 to about -1.27, so the limit
  // below is passed clearly.
  Steps(30);
  EXPECT_LT(crate->transform()->position().y, -0.5f);
  EXPECT_EQ(Count("floor:CollisionExit:Crate"), 1);
  EXPECT_EQ(Count("floor:TriggerEnter:Crate"), 1);
}

TEST_F(ContactMessageTest, IgnoredLayersPassThroughEachOther) {
  Physics::IgnoreLayerCollision(8, 9);
  GameObject* floor = Floor(0);
  floor->SetLayer(9);
  GameObject* ghost = DynamicBox(Vector3(0, 2, 0));
  ghost->SetLayer(8);
  GameObject* solid = DynamicBox(Vector3(3, 2, 0));
  Steps(60);
  EXPECT_LT(ghost->transform()->position().y, -2);
  EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.03f);
  // Allowing it again at run time takes effect at once.
  Physics::IgnoreLayerCollision(8, 9, false);
  // The resting crate moves to the layer that fell through before. If the pair were still ignored,
  // the 0.4 s that follow would drop it about 0.8 m.
  solid->SetLayer(8);
  Steps(20);
  EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.03f);
}

}  // namespace
}  // namespace tc::test
