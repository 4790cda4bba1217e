#pragma once
// The hero driving down the open world's streets, for the driving benchmarks: his car on the lane nearest
// to where he starts, the driving camera following it, a pilot working the on-screen pedals and wheel to
// hold a speed along the lanes (weaving a little, so the tyres smoke and mark the road), and traffic (cars
// and bikes with live drive trains) on the lanes around him.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/city/CityTrafficMarkers.h"
#include "content/vehicles/BikePrefab.h"
#include "content/vehicles/CarPrefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/PlayerCamera.h"
#include "game/core/ControlMode.h"
#include "game/core/GameControl.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/vehicles/VehicleControl.h"

namespace tc::bench {

// Holds the hero's car at a speed along the way points, through the HUD's vehicle inputs.
class StreetPilot : public Behaviour {
  TC_COMPONENT(StreetPilot)

 public:
  Ref<VehicleControl> car;
  Ref<GameObject> next;      // the way point driven to
  float cruise = 100;        // speed units
  float weave = 0.12f;       // steering added in a slow sine: the tyres slide and smoke
  float weavePeriod = 2.5f;  // s

  void FixedUpdate() override {
    VehicleControl* v = car.Get();
    if (v == nullptr || !next) return;
    const Transform* body = v->transform();
    Vector3 to = next->transform()->position() - body->position();
    to.y = 0;
    const Vector3 ahead = body->forward();
    if (Vec3::Magnitude(to) < 15) Advance(ahead);
    const float angle =
        std::atan2(ahead.z * to.x - ahead.x * to.z, Vec3::Dot(Vector3(ahead.x, 0, ahead.z), to));
    const float sway = weave * std::sin(Time::time() * 6.2832f / weavePeriod);
    GameControl::steerAmount = std::clamp(angle / 0.4f + sway, -1.0f, 1.0f);
    // Off line by more than a few degrees: slow down until the narrower lock at speed can turn the car.
    const bool offLine = std::fabs(angle) > 0.3f && v->speed > 40;
    GameControl::accelFwd = !offLine && v->speed < cruise ? 1.0f : 0.0f;
    GameControl::accelBack = offLine ? -1.0f : 0.0f;
  }

 private:
  // On to the next way point that goes on most nearly straight: the pilot keeps to the long streets.
  void Advance(const Vector3& heading) {
    const auto* marker = next->GetComponent<CityWayPointMarker>();
    if (marker == nullptr || marker->nextPoints.empty()) return;
    const Vector3 here = next->transform()->position();
    float best = -2;
    for (const Ref<GameObject>& candidate : marker->nextPoints) {
      if (!candidate) continue;
      const float straight = Vec3::Dot(Vec3::Normalized(candidate->transform()->position() - here), heading);
      if (straight > best) {
        best = straight;
        next = candidate;
      }
    }
  }
};

struct StreetDrive {
  Ref<GameObject> heroCar;
  std::vector<Ref<GameObject>> traffic;
};

inline std::vector<GameObject*> WayPoints() {
  std::vector<GameObject*> points;
  for (GameObject* node : GameObject::FindGameObjectsWithTag(kTagNode)) {
    const auto* marker = node->GetComponent<CityWayPointMarker>();
    if (marker != nullptr && !marker->nextPoints.empty() && marker->nextPoints.front())
      points.push_back(node);
  }
  return points;
}

// On a way point, facing the next one.
inline void PlaceOnLane(GameObject* vehicle, const GameObject* point) {
  const GameObject* toward = point->GetComponent<CityWayPointMarker>()->nextPoints.front().Get();
  Vector3 along = toward->transform()->position() - point->transform()->position();
  along.y = 0;
  vehicle->transform()->SetPositionAndRotation(point->transform()->position() + Vector3(0, 0.3f, 0),
                                               Quat::LookRotation(Vec3::Normalized(along)));
}

// Call once the game-play scene runs (the hero on foot, his camera on). trafficCount vehicles, every fourth
// a bike, fill the way points nearest the hero's car at least 14 m apart.
inline StreetDrive StartStreetDrive(int trafficCount, float startSpeed) {
  StreetDrive drive;
  GameObject* hero = GameObject::FindWithTag(kTagPlayer);
  std::vector<GameObject*> points = WayPoints();
  if (hero == nullptr || points.empty()) return drive;
  const Vector3 from = hero->transform()->position();
  std::sort(points.begin(), points.end(), [&](const GameObject* a, const GameObject* b) {
    return Vec3::Distance(a->transform()->position(), from) <
           Vec3::Distance(b->transform()->position(), from);
  });

  GameObject* car = BuildCar("sports", nullptr, VehicleStatus::Player, false);
  PlaceOnLane(car, points.front());
  car->SetActive(true);
  car->GetComponent<Rigidbody>()->SetVelocity(car->transform()->forward() *
                                              (startSpeed / VehicleControl::kSpeedUnitsPerMetre));
  car->GetComponent<VehicleControl>()->currentGear = 3;  // a rolling start, not in reverse
  drive.heroCar = car;
  hero->SetActive(false);  // he sits in it
  GlobalConstant::isOnVehicle = true;
  if (GameControl* control = GameControl::manager.Get()) control->SetControlMode(ControlMode::touch);
  GameControl::driving = true;
  if (AIContoller* traffic = AIContoller::manager.Get()) {
    if (PlayerCamera* onFoot = traffic->playerCamera.Get()) onFoot->SetEnabled(false);
    if (VehicleCamera* follow = traffic->vehicleCamera.Get()) follow->Follow(car->transform());
  }
  auto* pilot = GameObject::Create("StreetPilot")->AddComponent<StreetPilot>();
  pilot->car = car->GetComponent<VehicleControl>();
  pilot->next = points.front()->GetComponent<CityWayPointMarker>()->nextPoints.front();

  const std::vector<std::string> models = CarModelNames();
  const Vector3 start = car->transform()->position();
  const Vector3 heading = car->transform()->forward();
  std::vector<Vector3> taken{car->transform()->position()};
  for (size_t i = 1; i < points.size() && static_cast<int>(drive.traffic.size()) < trafficCount; ++i) {
    const Vector3 at = points[i]->transform()->position();
    // Not on the road ahead of the hero: the pilot does not dodge.
    const Vector3 offset = at - start;
    const float ahead = Vec3::Dot(offset, heading);
    if (ahead > 0 && std::fabs(Vec3::Dot(offset, Vec3::Cross(Vector3(0, 1, 0), heading))) < 8) continue;
    if (std::any_of(taken.begin(), taken.end(), [&](const Vector3& p) { return Vec3::Distance(p, at) < 14; }))
      continue;
    taken.push_back(at);
    const int n = static_cast<int>(drive.traffic.size());
    GameObject* vehicle =
        n % 4 == 3
            ? BuildBike(BikeModels().front(), nullptr, {VehicleStatus::AI, true, false})
            : BuildCar(models.empty() ? kDefaultCarModel : models[static_cast<size_t>(n) % models.size()],
                       nullptr, VehicleStatus::AI, false);
    PlaceOnLane(vehicle, points[i]);
    vehicle->SetActive(true);
    if (auto* ai = vehicle->GetComponent<AIVehicle>()) ai->AIAccel = 0.4f;
    drive.traffic.push_back(vehicle);
  }
  return drive;
}

}  // namespace tc::bench
