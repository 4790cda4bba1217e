/*
 * Builds small object trees, copies them with Instantiate and compares copy with template. The
 * Body component carries a plain value, references into and out of its own tree, and a wake
 * counter, so one copy shows how each kind of field is carried over. The other tests use the
 * journal written by Probe, world positions and captured log lines to check waking, placement
 * under a parent and a null template.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// A car-like template: the body refers to its own door (inside the tree) and to the road (outside it).
struct Body : Behaviour {
  TC_COMPONENT(Body)
 public:
  float topSpeed = 0;  // m/s
  Ref<GameObject> door;
  Ref<GameObject> road;
  std::vector<Ref<Transform>> wheels;
  int awakeCount = 0;
  // Counts on top of whatever value the field already holds, so a copy that starts from the
  // template's count ends one higher.
  void Awake() override { ++awakeCount; }
};

using InstantiateTest = EngineTest;

TEST_F(InstantiateTest, CopiesTheTreeWithValuesAndRepointsReferencesInsideIt) {
  auto* road = GameObject::Create("road");
  auto* car = GameObject::Create("car");
  car->SetTag("Vehicle");
  car->SetLayer(16);
  auto* door = GameObject::Create("door", car->transform());
  door->transform()->SetLocalPosition({1, 0, 0});
  auto* wheel = GameObject::Create("wheel", car->transform());
  auto* body = car->AddComponent<Body>();
  body->topSpeed = 42;
  body->door = door;
  body->road = road;
  // A reference held in a vector must be repointed just like a plain field; wheel is the second
  // child, hence GetChild(1) in the check below.
  body->wheels = {wheel->transform()};

  GameObject* copy = Instantiate(car, Vector3(10, 0, 0), Quaternion(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  auto* copyBody = copy->GetComponent<Body>();
  ASSERT_NE(copyBody, nullptr);
  EXPECT_NE(copyBody, body);
  EXPECT_EQ(copyBody->topSpeed, 42);
  EXPECT_EQ(copy->tag(), "Vehicle");
  EXPECT_EQ(copy->layer(), 16);
  EXPECT_EQ(copy->name(), "car(Clone)");
  ASSERT_EQ(copy->transform()->childCount(), 2);
  GameObject* copyDoor = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(copyBody->door.Get(), copyDoor);
  EXPECT_EQ(copyBody->road.Get(), road);  // outside the tree: unchanged
  ASSERT_EQ(copyBody->wheels.size(), 1u);
  EXPECT_EQ(copyBody->wheels[0].Get(), copy->transform()->GetChild(1));
  // The copy's root is placed at x = 10 and the door keeps its local x = 1, which gives 11 in the
  // world.
  EXPECT_NEAR(copyDoor->transform()->position().x, 11, 1e-5);
  EXPECT_EQ(body->door.Get(), door);                      // the original is untouched
  EXPECT_EQ(copyBody->awakeCount, body->awakeCount + 1);  // the copied value, then its own Awake
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Vehicle").size(), 2u);
}

TEST_F(InstantiateTest, AnInactiveTemplateGivesAnInactiveCopyThatWakesWhenActivated) {
  auto* prefab = GameObject::Create("prefab");
  // Switched off before the Probe is added; on an active object the template itself would wake and
  // write to the journal, which must stay empty until the copy is activated.
  prefab->SetActive(false);
  prefab->AddComponent<Probe>("copy");
  GameObject* copy = Instantiate(prefab);
  Frames(1);
  EXPECT_TRUE(Journal().empty());
  copy->SetActive(true);
  Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"copy:Awake", "copy:OnEnable", "copy:Start"}));
}

TEST_F(InstantiateTest, CopyUnderAParentKeepsLocalPlacement) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({0, 5, 0});
  auto* prefab = GameObject::Create("prefab");
  prefab->transform()->SetLocalPosition({1, 0, 0});
  // Local (1, 0, 0) under a parent at (0, 5, 0) lands at world (1, 5, 0), so the template's
  // position is read as relative to the new parent.
  GameObject* copy = Instantiate(prefab, parent->transform());
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_NEAR(copy->transform()->position().y, 5, 1e-5);
  EXPECT_NEAR(copy->transform()->position().x, 1, 1e-5);
}

TEST_F(InstantiateTest, MissingTemplateIsAnErrorNotACrash) {
  LogCapture log;
  EXPECT_EQ(Instantiate(nullptr), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Instantiate"));
}

}  // namespace
}  // namespace tc::test
