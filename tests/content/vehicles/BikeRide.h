#pragma once
// The real bike on a wide flat road, ridden by the hero with the on-screen controls (the touch mode), with
// the scene's tyre-mark renderer. Shared by the bike's handling and picture tests.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "content/vehicles/BikePrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameControl.h"
#include "game/core/GameTags.h"
#include "game/vehicles/BikeControl.h"
#include "game/vehicles/Skidmarks.h"

namespace tc::test {

class BikeRide {
 public:
  static constexpr float kStep = 0.02f;  // s, one physics step a frame

  BikeRide() {
    PhysicsWorld::Get();
    GameObject* road = GameObject::Create("Road");
    road->SetTag(kTagStreet);
    road->transform()->SetPosition(Vector3(0, -0.5f, 0));
    road->AddComponent<BoxCollider>(Vector3(3000, 1, 3000));
    control = GameObject::Create("GameControl")->AddComponent<GameControl>();
    control->controlMode = ControlMode::touch;
    marks = Skidmarks::Create(nullptr);
    control->skidmark = marks;
    Release();
    bike = BuildBike("sport", nullptr, {.status = VehicleStatus::Player});
    drive = bike->GetComponent<BikeControl>();
    body = bike->GetComponent<Rigidbody>();
  }
  ~BikeRide() { Release(); }
  static void Release() {
    GameControl::accelFwd = GameControl::accelBack = GameControl::steerAmount = 0;
    GameControl::brake = GameControl::shift = false;
  }
  // The on-screen pedals: throttle -1..1, steering -1..1.
  static void Hold(float throttle, float steering = 0, bool handBrake = false, bool boost = false) {
    GameControl::accelFwd = std::max(throttle, 0.0f);
    GameControl::accelBack = std::min(throttle, 0.0f);
    GameControl::steerAmount = steering;
    GameControl::brake = handBrake;
    GameControl::shift = boost;
  }
  float Kmh() const { return glm::length(body->velocity()) * 3.6f; }
  // Degrees the physics body leans or pitches away from upright.
  float Tilt() const { return glm::degrees(std::acos(std::clamp(bike->transform()->up().y, -1.0f, 1.0f))); }
  float Heading() const {
    const Vector3 f = bike->transform()->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  Transform* MainBody() const { return drive->bikeSetting.MainBody.Get(); }

  GameControl* control = nullptr;
  Skidmarks* marks = nullptr;
  GameObject* bike = nullptr;
  BikeControl* drive = nullptr;
  Rigidbody* body = nullptr;
};

}  // namespace tc::test
