/*
 * Spreads self-driving traffic over the city's lanes: it samples lanes at an even stride, starts a
 * car from the way point halfway along each, and returns the cars it built. Lanes that fail a
 * check are skipped without a substitute, so the result can hold fewer than kCars.
 */
#include "content/city/CityAutoRunCars.h"

#include <glm/geometric.hpp>
#include <string>

#include "content/city/CityBuilder.h"
#include "content/city/CityLayout.h"
#include "content/vehicles/PoliceCar.h"
#include "content/vehicles/SeatedDriver.h"
#include "content/vehicles/TrafficCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/npc/AutoRunCar.h"
#include "game/npc/DestroyFarObject.h"
#include "game/npc/Node.h"
#include "game/vehicles/CarComponents.h"

namespace tc {

std::vector<GameObject*> CityAutoRunCars::Place(const CityObjects& city) {
  std::vector<GameObject*> cars;
  if (!city.layout) return cars;
  const std::vector<CityLane>& lanes = city.layout->lanes;
  const std::vector<std::string> models = TrafficCarModels();
  if (lanes.empty() || models.empty()) return cars;
  const Vector3 start = city.playerStart ? city.playerStart->position() : Vector3(0);
  // If kCars were 10, 45 lanes would give stride 4 and visit lanes 2, 6, 10 and so on; max keeps
  // the loop advancing when lanes are fewer than kCars.
  const size_t stride = std::max<size_t>(1, lanes.size() / kCars);
  for (size_t l = stride / 2; l < lanes.size() && static_cast<int>(cars.size()) < kCars; l += stride) {
    const std::vector<int>& points = lanes[l].points;
    if (points.size() < 3) continue;
    const size_t middle = static_cast<size_t>(points[points.size() / 2]);
    // A negative index wraps to a huge size_t in the cast above, so this bound rejects it too.
    if (middle >= city.wayPoints.size() || city.wayPoints[middle] == nullptr) continue;
    GameObject* node = city.wayPoints[middle];
    if (glm::distance(node->transform()->position(), start) < kCalmRadius) continue;
    const int k = static_cast<int>(cars.size());
    // k counts cars placed, not lanes visited, so skipped lanes don't upset the police spacing.
    const bool police = k % kPoliceEvery == kPoliceEvery - 1;
    const std::string& model = police ? kPoliceCarModel : models[static_cast<size_t>(k) % models.size()];
    GameObject* car = BuildTrafficCar(model, k, VehicleStatus::AI, nullptr);
    car->SetName("AutoRunCar_" + std::to_string(k));
    if (police) {
      SeatPoliceMan(*car);
    } else if (auto* parts = car->GetComponent<CarComponents>()) {
      SeatDriver(*parts);
    }
    car->AddComponent<AutoRunCar>()->CurrentNode = node->GetComponent<Node>();
    car->AddComponent<DestroyFarObject>()->isAuto = true;
    car->SetActive(true);
    cars.push_back(car);
  }
  return cars;
}

}  // namespace tc
