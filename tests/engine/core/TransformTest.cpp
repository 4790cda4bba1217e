/*
 * Checks that transforms combine position, rotation and scale down a hierarchy, and that
 * parenting, child order, lookups and change flags follow it. The tests build small trees of
 * objects, move or re-parent one of them and read the result from another. The last two hand
 * non-finite values to the setters, directly and through a physics body, and expect the old
 * placement to survive with one warning. LogCapture is created just before the step under test, so
 * it counts that step's messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

using TransformTest = EngineTest;

// The tolerance is absolute and applies to each component, which leaves room for rounding in the
// quaternion and scale arithmetic.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

Quaternion Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0)); }

TEST_F(TransformTest, WorldPlacementComposesThroughParentsAndFollowsThem) {
  auto* car = GameObject::Create("car");
  auto* seat = GameObject::Create("seat", car->transform());
  seat->transform()->SetLocalPosition({0, 1, 2});
  car->transform()->SetPosition({10, 0, 0});
  car->transform()->SetRotation(Yaw(90));  // +Z turns toward +X
  car->transform()->SetLocalScale({2, 2, 2});
  // The seat's local (0, 1, 2) is scaled by 2 to (0, 2, 4), turned by the yaw to (4, 2, 0) and
  // moved by the car's (10, 0, 0), which gives (14, 2, 0).
  ExpectNear(seat->transform()->position(), {14, 2, 0});
  ExpectNear(seat->transform()->forward(), {1, 0, 0});
  ExpectNear(seat->transform()->InverseTransformPoint({14, 2, 0}), {0, 0, 0});
  ExpectNear(car->transform()->InverseTransformPoint(seat->transform()->position()), {0, 1, 2});
  // The step is turned by the car's rotation but not multiplied by its scale of 2, so the car
  // moves from x 10 to 11 and not to 12.
  car->transform()->Translate({0, 0, 1});  // along its own forward
  ExpectNear(car->transform()->position(), {11, 0, 0});
  ExpectNear(seat->transform()->position(), {15, 2, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValuesAsAsked) {
  auto* a = GameObject::Create("a");
  a->transform()->SetPosition({5, 0, 0});
  a->transform()->SetRotation(Yaw(90));
  auto* b = GameObject::Create("b");
  b->transform()->SetPosition({5, 0, 3});
  b->transform()->SetParent(a->transform(), true);
  ExpectNear(b->transform()->position(), {5, 0, 3});
  // Seen from a, b lies 3 along world +Z. Undoing a's yaw of 90 degrees turns that into local -X.
  ExpectNear(b->transform()->localPosition(), {-3, 0, 0});
  auto* c = GameObject::Create("c");
  c->transform()->SetLocalPosition({0, 0, 1});
  // With false the local (0, 0, 1) is kept and the world position changes: a's yaw turns it to (1,
  // 0, 0), and a's own (5, 0, 0) makes it (6, 0, 0).
  c->transform()->SetParent(a->transform(), false);
  ExpectNear(c->transform()->position(), {6, 0, 0});
  // Without the second argument the world placement is kept, so c stays at (6, 0, 0) when it
  // leaves a, and b is the one child left.
  c->transform()->SetParent(nullptr);
  ExpectNear(c->transform()->position(), {6, 0, 0});
  EXPECT_EQ(a->transform()->childCount(), 1);
}

TEST_F(TransformTest, ParentingIntoItsOwnSubtreeIsRefused) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", a->transform());
  LogCapture log;
  // Accepting this would make a and b each other's parent, a loop without a root. The call has to
  // log an error and leave both links as they were.
  a->transform()->SetParent(b->transform());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SetParent"));
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_EQ(b->transform()->parent(), a->transform());
}

TEST_F(TransformTest, ChildrenAreOrderedAndFoundByPath) {
  auto* root = GameObject::Create("root");
  auto* x = GameObject::Create("x", root->transform());
  auto* y = GameObject::Create("y", root->transform());
  auto* z = GameObject::Create("z", y->transform());
  EXPECT_EQ(root->transform()->GetChild(0), x->transform());
  EXPECT_EQ(root->transform()->Find("y/z"), z->transform());
  EXPECT_EQ(root->transform()->Find("y/q"), nullptr);
  // Moves y in front of x, so child order is something callers can change and not just the order
  // of creation.
  y->transform()->SetSiblingIndex(0);
  EXPECT_EQ(root->transform()->GetChild(0), y->transform());
  EXPECT_EQ(z->transform()->root(), root->transform());
  EXPECT_TRUE(z->transform()->IsChildOf(root->transform()));
}

TEST_F(TransformTest, MovingAnAncestorMarksDescendantsChanged) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", a->transform());
  (void)b->transform()->position();
  // The flag is cleared after b's position has been read, so a true reading below can only come
  // from moving a. Nothing sets a value on b itself.
  b->transform()->SetHasChanged(false);
  a->transform()->SetPosition({1, 0, 0});
  EXPECT_TRUE(b->transform()->hasChanged());
}

TEST_F(TransformTest, ComponentLookupsWalkChildrenInOrderAndParents) {
  auto* root = GameObject::Create("root");
  auto* first = GameObject::Create("first", root->transform());
  auto* second = GameObject::Create("second", root->transform());
  auto* inFirst = first->AddComponent<Probe>("1");
  second->AddComponent<Probe>("2");
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), inFirst);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 2u);
  // An inactive object is skipped by the default lookup, which then goes on to the second child.
  // Passing true brings it back into the search.
  first->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Probe>()->label, "2");
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), inFirst);
  // The upward search starts at the object itself, so it finds second's own transform before
  // root's.
  EXPECT_EQ(second->GetComponentInParent<Transform>(), second->transform());
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whatever a setter is handed, the object and its children stay where they were, and the log says so once.
TEST_F(TransformTest, NonFinitePlacementsAreRefusedWithOneWarningPerObject) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const Quaternion nanRotation(kNan, 0, 0, 0);
  struct Case {
    const char* name;
    std::function<void(Transform&)> set;
  };
  // Some inputs are finite and still have to be refused. A quaternion with components of 1e30 has
  // squares of 1e60, far beyond the float range, so its length cannot be computed as a finite
  // float.
  const Case cases[] = {
      {"SetPosition NaN",
       [&](Transform& t) {
         t.SetPosition({kNan, 0, 0});
       }},
      {"SetPosition -inf",
       [&](Transform& t) {
         t.SetPosition({0, -kInf, 0});
       }},
      {"SetLocalPosition NaN",
       [&](Transform& t) {
         t.SetLocalPosition({0, 0, kNan});
       }},
      {"SetPosition overflowing",
       [&](Transform& t) {
         t.SetPosition({3e38f, 0, 0});
       }},  // x 2 in the parent
      {"Translate by inf",
       [&](Transform& t) {
         t.Translate({kInf, 0, 0}, Space::World);
       }},
      {"SetRotation NaN", [&](Transform& t) { t.SetRotation(nanRotation); }},
      {"SetLocalRotation huge", [&](Transform& t) { t.SetLocalRotation(Quaternion(1e30f, 1e30f, 0, 0)); }},
      {"SetPositionAndRotation",
       [&](Transform& t) {
         t.SetPositionAndRotation({kNan, 1, 1}, nanRotation);
       }},
      {"Rotate by NaN", [&](Transform& t) { t.Rotate(nanRotation); }},
      {"LookAt a NaN point",
       [&](Transform& t) {
         t.LookAt({kNan, 0, 0});
       }},
      {"SetLocalScale inf",
       [&](Transform& t) {
         t.SetLocalScale({1, kInf, 1});
       }},
  };
  auto* parent = GameObject::Create("parent");
  // At half scale a world position doubles when turned into a local one: 3e38 becomes 6e38, past
  // the float limit of about 3.4e38, and so infinite. This is also where the expected lossy scale
  // of 0.5 comes from.
  parent->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The warning is limited to one per object, so each case needs a hero of its own. A shared one
    // would have used up its warning in the first case.
    auto* hero = GameObject::Create("hero", parent->transform());
    auto* hand = GameObject::Create("hand", hero->transform());
    hero->transform()->SetPositionAndRotation({1, 2, 3}, Yaw(30));
    hand->transform()->SetLocalPosition({0, 1, 0});
    LogCapture log;
    // The second identical call must be refused as well but add no line to the log.
    c.set(*hero->transform());
    c.set(*hero->transform());
    ExpectNear(hero->transform()->position(), {1, 2, 3});
    // The dot product of two equal unit quaternions is 1, so this one number checks all four
    // components.
    EXPECT_NEAR(glm::dot(hero->transform()->rotation(), Yaw(30)), 1.0f, 1e-5f);
    ExpectNear(hero->transform()->lossyScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(IsFinite(hand->transform()->position()));
    EXPECT_EQ(log.Count("refused a non-finite"), 1) << "once per object, however often";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'hero'"));
    engine.DestroyImmediate(hero);
  }
}

// Physics hands its poses back through the same setters: a body whose simulation blew up stays put.
TEST_F(TransformTest, APhysicsBodyDrivenToNanLeavesItsObjectWhereItWas) {
  PhysicsWorld::Get();
  auto* crate = GameObject::Create("crate");
  crate->transform()->SetPosition({0, 5, 0});
  crate->AddComponent<BoxCollider>(Vector3(1));
  auto* body = crate->AddComponent<Rigidbody>();
  // Without gravity the crate has no reason to leave (0, 5, 0), so any movement would come from
  // the bad velocity.
  body->SetUseGravity(false);
  Frames(1, 0.02f);
  LogCapture log;
  body->SetVelocity({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  // Several frames are run so that a warning repeated at each pose update would show up as a count
  // above 1.
  Frames(3, 0.02f);
  ExpectNear(crate->transform()->position(), {0, 5, 0});
  EXPECT_EQ(log.Count("refused a non-finite"), 1);
}

}  // namespace
}  // namespace tc::test
