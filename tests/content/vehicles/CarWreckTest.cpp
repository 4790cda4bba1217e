// The wreck every car of the catalogue carries, on real cars in a street: switched off and healthy when
// built, and what its explosion leaves and does around it.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/vehicles/CarWreck.h"
#include "engine/core/Engine.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameModes.h"
#include "game/npc/VehicleDamage.h"
#include "game/player/ParticleCollisionController.h"
#include "game/vehicles/CarComponents.h"
#include "kits/weapons/CameraShake.h"
#include "tests/content/vehicles/CarFixture.h"

namespace tc::test {
namespace {

// Spawns catalogue cars in a bare street, sets their health to zero and looks at what the
// explosion leaves behind. The references to the smoke, fire, explosion, burnt model and last
// camera come from the car's AIVehicle record, and the tests follow them from switched off to in
// use. A car with its hero aboard stays alive with its looks hidden, while a traffic car is
// destroyed, so whatever is needed after the blast has to be taken from the car before it. A few
// frames must run between the health change and the checks.
class CarWreckTest : public CarFixture {
 protected:
  // The box around the drawn parts of an object, active or not.
  static Bounds DrawnBounds(const GameObject& o) {
    Bounds box;
    bool first = true;
    for (const MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>(true)) {
      const Bounds b = r->bounds();
      if (first) box = b;
      // The first renderer's bounds replace the default box, which would otherwise count towards
      // the result. An object without renderers gives the default box back.
      box.Encapsulate(b);
      first = false;
    }
    return box;
  }
  static GameObject* Blast() { return GameObject::Find("WreckExplosion(Clone)"); }
};

TEST_F(CarWreckTest, EveryModelIsBuiltHealthyWithItsWreckSwitchedOffAndShapedLikeTheCar) {
  for (const std::string& model : CarModelNames()) {
    SCOPED_TRACE(model);
    GameObject* built = BuildCar(model, nullptr, VehicleStatus::EmptyOff);
    const auto* record = built->GetComponent<AIVehicle>();
    EXPECT_EQ(record->status->hp, VehicleDamage::kHealth)
        << "above the smoke band: a fresh car does not smoke";
    for (const Ref<GameObject>* piece :
         {&record->Smoke, &record->fire, &record->explosion, &record->explosionCarObj, &record->LastCamera}) {
      // An ASSERT, because the next line goes through the reference and a missing piece would be a
      // null access.
      ASSERT_TRUE(*piece);
      EXPECT_FALSE((*piece)->activeInHierarchy()) << (*piece)->name() << ": nothing runs until it is used";
    }
    const Bounds whole = DrawnBounds(*built);
    // The burnt model is still switched off here, so the box can only be measured because
    // DrawnBounds asks for inactive renderers too.
    const Bounds burnt = DrawnBounds(*record->explosionCarObj);
    // The tolerance grows with the car: one 4.5 m long may have a wreck up to 0.45 m longer or
    // shorter.
    EXPECT_NEAR(burnt.size().z, whole.size().z, whole.size().z * 0.1f) << "as long as the car";
    EXPECT_NEAR(burnt.size().x, whole.size().x, whole.size().x * 0.15f) << "as wide";
    EXPECT_LT(burnt.max().y, whole.max().y) << "sagging on its rims";
    for (const MeshRenderer* part : record->explosionCarObj->GetComponentsInChildren<MeshRenderer>(true)) {
      const Color c = part->sharedMaterial->color;
      // The limit is on the sum of the channels, so an even grey has to stay below 0.2 in each.
      EXPECT_LT(c.r + c.g + c.b, 0.6f) << part->gameObject()->name() << " is charred";
      EXPECT_EQ(part->sharedMaterial->emission, Color::Black()) << "no lamp glows on a wreck";
    }
    Destroy(built);
    Frames(1);
  }
}

TEST_F(CarWreckTest, AnExplodingCarLeavesItsBurntModelPushesWhatIsNearAndClearsItsSmokeAway) {
  Spawn("saloon", VehicleStatus::AI, Vector3(0, 0, 0));
  // Spawn moves car, ai and Body() on to the newest vehicle, so what belongs to the saloon is kept
  // in locals before the two hatchbacks arrive.
  const Ref<GameObject> exploding = car;
  GameObject* burnt = ai->explosionCarObj.Get();
  const Vector3 at = car->transform()->position();
  Spawn("hatchback", VehicleStatus::EmptyOff, Vector3(4, 0, 0));
  Rigidbody& near = Body();
  Spawn("hatchback", VehicleStatus::EmptyOff, Vector3(40, 0, 0));
  Rigidbody& far = Body();
  exploding->GetComponent<StatusInGame>()->hp = 0;
  // Long enough for the explosion to start, short enough to catch the flash and the push before
  // they fade.
  Frames(3);

  EXPECT_FALSE(exploding) << "the car goes";
  ASSERT_TRUE(burnt->activeInHierarchy());
  // A root of its own: as a child of the car it would be destroyed together with it.
  EXPECT_EQ(burnt->transform()->parent(), nullptr);
  const Vector3 offset = burnt->transform()->position() - at;
  // Height is left out because the wreck is meant to sit lower; the next check covers that with
  // its sign.
  EXPECT_LT(glm::length(Vector3(offset.x, 0, offset.z)), 0.05f) << "where it stood";
  EXPECT_LT(offset.y, 0) << "a little lower, on its rims";
  for (const MeshRenderer* part : burnt->GetComponentsInChildren<MeshRenderer>())
    EXPECT_TRUE(part->enabled());
  GameObject* blast = Blast();
  ASSERT_NE(blast, nullptr);
  EXPECT_GT(blast->GetComponentInChildren<Light>()->intensity, 1) << "the flash";
  int playing = 0;
  // The bool adds 1 for each system still running and 0 for one that has finished.
  for (const ParticleSystem* p : blast->GetComponentsInChildren<ParticleSystem>()) playing += p->isPlaying();
  EXPECT_GE(playing, 4) << "flash, fireball, debris, sparks and cloud";
  EXPECT_GT(glm::length(near.velocity()), 0.3f) << "the car beside it is rocked";
  EXPECT_LT(glm::length(far.velocity()), 0.05f) << "one down the street is not";

  Frames(60 * 6);
  EXPECT_EQ(Blast(), nullptr) << "the explosion clears itself away";
  EXPECT_TRUE(burnt->IsAlive() && burnt->activeInHierarchy()) << "the wreck stays";
}

TEST_F(CarWreckTest, TheBlastShakesTheCameraOnlyWhenItIsNear) {
  GameObject* view = GameObject::Create("PlayerCamera");
  auto* shake = view->AddComponent<CameraShake>();
  // With a short decay the force could be gone again by the time it is read, and a near blast
  // would look like a far one.
  shake->decayTime = 10;  // long enough to read what the blast left
  struct Case {
    float distance;  // m from the camera
    bool shaken;
  };
  for (const Case c : {Case{8, true}, Case{80, false}}) {
    SCOPED_TRACE(c.distance);
    Spawn("hatchback", VehicleStatus::AI, Vector3(0, 0, c.distance));
    shake->Shake(0);
    Frames(2);
    // Both cases share one camera, so the blast is judged by how much it adds to the force found
    // here and not by the force itself.
    const float before = shake->force();
    ai->status->hp = 0;
    Frames(2);
    EXPECT_EQ(shake->force() > before + 0.5f, c.shaken);
  }
}

TEST_F(CarWreckTest, TheHerosBurntCarTakesTheCarsLooksAndLightsButLeavesHimAboard) {
  Spawn("taxi", VehicleStatus::Player);
  GameObject* hero = GameObject::Create("Hero", car->GetComponent<CarComponents>()->sitPoint->transform());
  hero->SetTag(kTagPlayer);
  auto* heroLook = hero->AddComponent<MeshRenderer>(MeshFactory::Capsule(), Material::Create(Color::White()));
  GlobalConstant::Mode = kModeChase;  // the chase keeps him in view
  ai->status->hp = 0;
  Frames(2);
  ASSERT_TRUE(car->IsAlive()) << "the hero's car stays to the end";
  for (const MeshRenderer* part : car->GetComponentsInChildren<MeshRenderer>()) {
    // He is parented to the seat, so the search through the car's children finds his renderer as
    // well. It is the one that must stay drawn, and is checked after the loops.
    if (part == heroLook) continue;
    EXPECT_FALSE(part->enabled()) << part->gameObject()->name() << " still drawn";
  }
  for (const Light* lamp : car->GetComponentsInChildren<Light>()) EXPECT_FALSE(lamp->enabled());
  EXPECT_TRUE(heroLook->enabled());
  EXPECT_TRUE(ai->LastCamera->activeInHierarchy());
}

TEST_F(CarWreckTest, TheLastViewComesInFrontOfAWallBetweenItAndTheCar) {
  Spawn("saloon", VehicleStatus::Player);
  Transform* view = ai->LastCamera->transform();
  const Vector3 target = car->transform()->position() + Vector3(0, 0.8f, 0);
  const Vector3 placed = view->position();
  GameObject* wall = GameObject::Create("Awning");
  // Half way along the line from the camera to the car and turned to face along it, so the 0.3 m
  // thickness lies across the view. Raised by 1.5 m, the 8 m high box still covers the line with 4
  // m to each side of its centre.
  wall->transform()->SetPositionAndRotation((placed + target) * 0.5f + Vector3(0, 1.5f, 0),
                                            Quat::LookRotation(glm::normalize(placed - target)));
  wall->AddComponent<BoxCollider>(Vector3(8, 8, 0.3f));
  Frames(2);
  ai->status->hp = 0;
  Frames(2);
  ASSERT_TRUE(ai->LastCamera->activeInHierarchy());
  const float wallDistance = glm::length(wall->transform()->position() - target);
  EXPECT_LT(glm::length(view->position() - target), wallDistance) << "on the car's side of the wall";
  // A dot product of 0.99 between unit vectors allows about 8 degrees off the target.
  EXPECT_GT(glm::dot(view->forward(), glm::normalize(target - view->position())), 0.99f) << "looking at it";
}

// The magic area looks at colliders, and a car's hang under the object with its health.
TEST_F(CarWreckTest, AMagicAreaAttackOnARealCarBlowsItUp) {
  GameObject* hero = GameObject::Create("Hero");
  hero->SetTag(kTagPlayer);
  hero->transform()->SetPosition(Vector3(-10, 0, 0));
  Spawn("police", VehicleStatus::AI);
  const Ref<GameObject> target = car;
  GameObject* burnt = ai->explosionCarObj.Get();
  GameObject::Create("Area")->AddComponent<ParticleCollisionController>()->radius = 4;
  // The attack does its damage only after kDamageDelay; the six extra frames give the lost health
  // time to turn into an explosion.
  Frames(static_cast<int>(ParticleCollisionController::kDamageDelay * 60) + 6);
  EXPECT_FALSE(target);
  EXPECT_TRUE(burnt->activeInHierarchy());
}

}  // namespace
}  // namespace tc::test
