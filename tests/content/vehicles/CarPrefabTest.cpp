// Every car model of the catalogue builds into a car the rest of the game can use: the status it was given,
// the parts getting in and out needs, and four wheels that steer at the front and roll when it moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicles/CarComponents.h"
#include "tests/content/vehicles/CarFixture.h"

namespace tc::test {
namespace {

// Builds cars straight from the catalogue and inspects the finished objects, mostly without
// running a frame. The structural tests look at tags, links, wheels and the sharing of meshes and
// materials on cars that stand still. Only the steering test spawns a car through the fixture,
// which lets it settle and connects the pedals, and then steps time to see the wheel models move.
class CarPrefabTest : public CarFixture {};

TEST_F(CarPrefabTest, TheCatalogueHasEveryKindOfCarTheCityNeeds) {
  const std::vector<std::string> names = CarModelNames();
  // These models must be present; others may be added to the catalogue without breaking the test.
  for (const char* model : {"hatchback", "saloon", "taxi", "van", "police", "sports", "monster", "bubble"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), model), names.end()) << model;
  }
}

TEST_F(CarPrefabTest, EachModelCarriesItsStatusItsPartsAndFourWheels) {
  // Looping over the catalogue itself means that a newly added model is checked without a change
  // here.
  for (const std::string& model : CarModelNames()) {
    SCOPED_TRACE(model);
    GameObject* built = BuildCar(model, nullptr, VehicleStatus::EmptyOff);
    EXPECT_TRUE(built->activeSelf());
    EXPECT_EQ(built->tag(), kTagVehicle);
    ASSERT_NE(built->GetComponent<AIVehicle>(), nullptr);
    EXPECT_EQ(built->GetComponent<AIVehicle>()->vehicleStatus, VehicleStatus::EmptyOff);
    EXPECT_NE(built->GetComponent<StatusInGame>(), nullptr);
    const auto* parts = built->GetComponent<CarComponents>();
    ASSERT_NE(parts, nullptr);
    for (const Ref<GameObject>* entry : {&parts->handleTrigger, &parts->handleTrigger2}) {
      ASSERT_TRUE(*entry);
      EXPECT_EQ((*entry)->tag(), kTagHandleTrigger);
      ASSERT_NE((*entry)->GetComponent<Collider>(), nullptr);
      EXPECT_TRUE((*entry)->GetComponent<Collider>()->isTrigger());
    }
    for (const Ref<GameObject>* point :
         {&parts->door, &parts->door2nd, &parts->sitPoint, &parts->sitPoint2}) {
      ASSERT_TRUE(*point);
      // Each point must be a direct child of the car's root, not merely somewhere below it.
      EXPECT_EQ((*point)->transform()->parent(), built->transform());
    }
    EXPECT_GT(parts->door->transform()->childCount(), 0) << "the door's panel hangs under its hinge";
    EXPECT_EQ(parts->taxi, model == "taxi");
    EXPECT_EQ(parts->van, model == "van");
    EXPECT_FALSE(parts->cameraViewSetting.cameraViews.empty());
    const auto* v = built->GetComponent<VehicleControl>();
    ASSERT_EQ(v->wheels.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_TRUE(v->wheels[i].collider);
      EXPECT_TRUE(v->wheels[i].wheel);
      // Wheels 0 and 1 are the front pair. Comparing two truth values checks both directions: a
      // back wheel with any positive steering angle fails as well.
      EXPECT_EQ(v->wheels[i].maxSteer > 0, i < 2) << "the front wheels steer";
    }
    // No car is given a position, so each is switched off before the next is built in the same
    // place.
    built->SetActive(false);
  }
}

// A street of one model must draw as a few instanced batches: two cars of a model share every mesh, yet
// each keeps materials of its own, so repainting one leaves the other as it was.
TEST_F(CarPrefabTest, CarsOfOneModelShareTheirMeshesButNotTheirPaint) {
  GameObject* a = BuildCar("hatchback", nullptr, VehicleStatus::EmptyOff);
  GameObject* b = BuildCar("hatchback", nullptr, VehicleStatus::EmptyOff);
  // The intact body's drawn parts (the wreck it carries switched off is another matter).
  const auto body = [](GameObject* built) {
    std::vector<MeshRenderer*> parts;
    // Inactive children are included, so the exact names below are what keeps other parts out of
    // the list.
    for (MeshRenderer* r : built->GetComponentsInChildren<MeshRenderer>(true)) {
      const std::string& name = r->gameObject()->name();
      for (const char* part : {"Paint", "Trim", "HeadLamps", "TailLamps", "Tyre", "Panel"}) {
        if (name == part) parts.push_back(r);
      }
    }
    return parts;
  };
  const std::vector<MeshRenderer*> as = body(a);
  const std::vector<MeshRenderer*> bs = body(b);
  ASSERT_EQ(as.size(), bs.size());
  ASSERT_EQ(as.size(), 10u) << "paint, trim, two lamp sets, four wheels, two doors";
  // Parts are paired by index, which relies on both cars listing their children in the same order.
  for (size_t i = 0; i < as.size(); ++i) {
    SCOPED_TRACE(as[i]->gameObject()->name());
    EXPECT_EQ(as[i]->mesh, bs[i]->mesh);
    EXPECT_NE(as[i]->sharedMaterial, bs[i]->sharedMaterial);
  }
  MeshRenderer* paintA = a->transform()->Find("Paint")->gameObject()->GetComponent<MeshRenderer>();
  MeshRenderer* paintB = b->transform()->Find("Paint")->gameObject()->GetComponent<MeshRenderer>();
  // This is a copy of the colour, not a reference, so it keeps the old value for the comparison
  // after the other car is repainted.
  const Color before = paintB->sharedMaterial->color;
  paintA->sharedMaterial->color = Color(0.1f, 0.9f, 0.2f);
  EXPECT_EQ(paintB->sharedMaterial->color, before);
  GameObject* van = BuildCar("van", nullptr, VehicleStatus::EmptyOff);
  EXPECT_NE(van->transform()->Find("Paint")->gameObject()->GetComponent<MeshRenderer>()->mesh, paintA->mesh)
      << "another shape, another mesh";
}

TEST_F(CarPrefabTest, TheWheelModelsSteerAndRollWithTheCar) {
  VehicleControl& v = Spawn();
  // Half throttle with full right steering, held for 60 frames, which is one second.
  Pedals(0.5f, 1);
  Frames(60);
  // DeltaAngle from 0 turns a yaw of 350 into -10, so a small turn to either side measures as
  // small.
  const auto yaw = [&](size_t i) { return Quat::EulerAngles(v.wheels[i].wheel->localRotation()).y; };
  EXPECT_GT(std::fabs(Mathf::DeltaAngle(0, yaw(0))), 5) << "front right turned";
  EXPECT_GT(std::fabs(Mathf::DeltaAngle(0, yaw(1))), 5) << "front left turned";
  EXPECT_LT(std::fabs(Mathf::DeltaAngle(0, yaw(2))), 0.5f) << "the back wheels do not steer";
  // Wheel 3 is a back wheel, so its change comes from rolling and not from steering.
  const float before = v.wheels[3].rotation;
  Frames(5);
  EXPECT_NE(v.wheels[3].rotation, before) << "rolling";
}

TEST_F(CarPrefabTest, AnUnknownModelBuildsTheDefaultCar) {
  // The name is not in the catalogue. The fallback replaces only the model; the status asked for
  // must still be applied.
  GameObject* built = BuildCar("rocket", nullptr, VehicleStatus::AI);
  EXPECT_EQ(built->name(), kDefaultCarModel);
  EXPECT_EQ(built->GetComponent<AIVehicle>()->vehicleStatus, VehicleStatus::AI);
}

}  // namespace
}  // namespace tc::test
