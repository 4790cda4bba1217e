/*
 * Builds traffic and chase cars from catalogue models. Every builder goes through BuildTrafficCar,
 * which picks the model and paint, builds the car switched off and tunes its controller. The
 * variant and chase builders then place the car and seat someone in it, leaving it off.
 * BuildTrafficCarAt instead ties the car to a way point and switches it on.
 */
#include "content/vehicles/TrafficCar.h"

#include <array>

#include "content/Catalogue.h"
#include "content/vehicles/CarModel.h"
#include "content/vehicles/CarPrefab.h"
#include "content/vehicles/PoliceCar.h"
#include "content/vehicles/SeatedDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "game/core/GameLayers.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/CreateAI.h"
#include "game/npc/Node.h"
#include "game/vehicles/CarComponents.h"

namespace tc {
namespace {

// Paints of the city's traffic, a car's own paint first.
const std::array<Color, 9> kPaints = {{{0.80f, 0.80f, 0.82f},
                                       {0.08f, 0.08f, 0.09f},
                                       {0.55f, 0.06f, 0.06f},
                                       {0.12f, 0.22f, 0.45f},
                                       {0.85f, 0.85f, 0.80f},
                                       {0.18f, 0.36f, 0.22f},
                                       {0.45f, 0.45f, 0.48f},
                                       {0.70f, 0.55f, 0.30f},
                                       {0.30f, 0.55f, 0.75f}}};

// What the rays see: walls, roofs, props and kerbs, people, the hero and vehicles.
constexpr uint32_t kRayMask = LayerMask::Of(kLayerDefault) | LayerMask::Of(kLayerBuilding) |
                              LayerMask::Of(kLayerRopeSurface) | LayerMask::Of(kLayerHumans) |
                              LayerMask::Of(kLayerVehicles) | LayerMask::Of(kLayerPlayer);

constexpr float kRayAhead = 0.3f;  // m in front of the lower body: the rays start clear of the car
constexpr float kRearReach = 1;    // m behind the car the rear ray looks

// Tries the named model, then the default one, then a bare CarModel carrying the default's name.
// That last one is static, so the returned reference outlives the call.
const CarModel& ModelOrDefault(const std::string& name) {
  const CarModel* m = Catalogue::Get().FindCarModel(name);
  if (!m) m = Catalogue::Get().FindCarModel(kDefaultCarModel);
  static const CarModel kFallback{.name = kDefaultCarModel};
  return m ? *m : kFallback;
}

}  // namespace

std::vector<std::string> TrafficCarModels() {
  std::vector<std::string> names;
  for (const CarModel& m : Catalogue::Get().carModels) {
    // Police cars are told by their roof, not their name, so any model with that roof is left out.
    if (m.roof != CarRoof::Police) names.push_back(m.name);
  }
  // Keeps the list from ever being empty, because BuildTrafficCarVariant divides by its size.
  if (names.empty()) names.emplace_back(kDefaultCarModel);
  return names;
}

void SetUpTrafficDriver(AIVehicle& ai, const CarModel& m) {
  Transform* root = ai.transform();
  GameObject* point = GameObject::Create("RayPoint", root);
  const float clearance = m.style == CarStyle::Monster ? m.wheelRadius * 1.05f : m.wheelRadius * 0.55f;
  // Half the body's height above its underside, and just clear of the nose. With a wheel radius of
  // 0.35, a body 0.8 high and 4.2 long, and an ordinary style, that is 0.1925 + 0.4 = 0.5925 m up
  // and 2.1 + 0.3 = 2.4 m forward.
  point->transform()->SetLocalPosition(
      Vector3(0, clearance + m.bodySize.y * 0.5f, m.bodySize.z * 0.5f + kRayAhead));
  ai.raycastPoint = point->transform();
  ai.layerMask = kRayMask;
  ai.forwardSpeed = 50;  // the pedal's full scale: the cruise holds the speed below it
  ai.steerSpeed = 1;
  ai.nextNodeDistance = 10;
  ai.wayPointReach = 0.5f;
  ai.rayCastLentgh = 1;
  ai.rayCastAngle = 1;
  // The rear ray starts at the same point ahead of the nose, so it must first cross the gap and
  // the whole body. For a 4.2 m car it is 4.2 + 0.3 + 1 = 5.5 m long.
  ai.rayCastBackLentgh = m.bodySize.z + kRayAhead + kRearReach;
  ai.cruiseSpeed = 30;
  ai.turnSpeed = 16;
  ai.followDistance = 6;
  ai.raySteerWeight = 3;
}

GameObject* BuildTrafficCar(const std::string& model, int paint, VehicleStatus status, Transform* parent) {
  // A copy, because the paint below must not change the catalogue's model.
  CarModel m = ModelOrDefault(model);
  // Wraps any number into 0 to 8. In C++ -1 % 9 is -1, so 9 is added and the remainder taken
  // again: -1 gives 8, and 9 gives 0.
  const int k = ((paint % static_cast<int>(kPaints.size())) + static_cast<int>(kPaints.size())) %
                static_cast<int>(kPaints.size());
  if (k > 0 && m.roof == CarRoof::None) m.color = kPaints[static_cast<size_t>(k)];
  GameObject* car = BuildCar(m, parent, status, false);
  // The tuning needs the same model the car was built from, since the ray point and rear reach
  // follow its size.
  if (auto* ai = car->GetComponent<AIVehicle>()) SetUpTrafficDriver(*ai, m);
  return car;
}

GameObject* BuildTrafficCarVariant(int variant, const Vector3& at, const Quaternion& rotation,
                                   Transform* parent) {
  const std::vector<std::string> models = TrafficCarModels();
  const int count = static_cast<int>(models.size());
  const int v = variant < 0 ? -variant : variant;
  // The remainder picks the model and the quotient the paint, so every model appears in its own
  // paint before the next paint begins. With 4 models, variant 6 is model 2 in paint 1, and -6
  // gives the same car.
  GameObject* car =
      BuildTrafficCar(models[static_cast<size_t>(v % count)], v / count, VehicleStatus::AI, parent);
  car->transform()->SetPositionAndRotation(at, rotation);
  // Someone drives it: the hero stealing it throws him out.
  if (auto* parts = car->GetComponent<CarComponents>()) SeatDriver(*parts);
  return car;
}

GameObject* BuildChaseCar(int variant, const Vector3& at, const Quaternion& rotation, Transform* parent) {
  // The variant is passed as the paint, which takes effect only on a model with no roof fitting.
  GameObject* car = BuildTrafficCar(kChaseCarModel, variant, VehicleStatus::ChasePlayer, parent);
  car->transform()->SetPositionAndRotation(at, rotation);
  SeatPoliceMan(*car);  // who shoots at the hero when the chase comes close
  return car;
}

GameObject* BuildTrafficCarAt(const std::string& model, GameObject* node, int paint, VehicleStatus status) {
  // Both this test and the road test come before the build, so a failure leaves no car behind.
  if (!node || !node->GetComponent<Node>()) return nullptr;
  Vector3 spot;
  if (!CreateAI::SpotUnder(node->transform()->position(), spot)) return nullptr;
  GameObject* car = BuildTrafficCar(model, paint, status, nullptr);
  car->transform()->SetPosition(spot);
  // Placed and tied to its node while still off, so it is already on its lane when switched on. No
  // driver figure is seated here, unlike in the two builders above.
  if (auto* ai = car->GetComponent<AIVehicle>()) ai->PlaceOnNode(node);
  car->SetActive(true);
  return car;
}

}  // namespace tc
