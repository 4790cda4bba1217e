#pragma once
// A car of a catalogue model on a flat street, with helpers that hand it pedals through its traffic
// channel (AIVehicle) and read back its speed and attitude.
#include <cmath>
#include <string>

#include "content/modes/ModeProps.h"
#include "content/vehicles/CarPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"
#include "game/vehicles/VehicleControl.h"
#include "tests/support/EngineTest.h"

namespace tc::test {

class CarFixture : public EngineTest {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;  // s per frame

  CarFixture() {
    GlobalConstant::RestoreInitialValues();
    ground =
        SolidBox("Street", nullptr, Vector3(0, -0.5f, 0), Vector3(4000, 1, 4000), Color(0.3f, 0.3f, 0.3f));
    ground->SetTag(kTagStreet);
  }

  // A car of the model standing on the street, driven by its traffic channel.
  VehicleControl& Spawn(const std::string& model = "hatchback", VehicleStatus status = VehicleStatus::AI,
                        const Vector3& at = Vector3(0)) {
    car = BuildCar(model, nullptr, status, false);
    car->transform()->SetPosition(at);
    car->SetActive(true);
    control = car->GetComponent<VehicleControl>();
    ai = car->GetComponent<AIVehicle>();
    Frames(30);  // settle on the springs
    return *control;
  }
  void Pedals(float accel, float steer = 0, bool handBrake = false) {
    ai->AIAccel = accel;
    ai->AISteer = steer;
    ai->AIBrake = handBrake;
  }
  // Frames until the car reaches speed units (or the limit in s passes); the time taken in s, or -1.
  float TimeTo(float speedUnits, float limit) {
    for (float t = 0; t < limit; t += kStep) {
      Frames(1);
      if (control->speed >= speedUnits) return t + kStep;
    }
    return -1;
  }
  Rigidbody& Body() const { return *car->GetComponent<Rigidbody>(); }
  Vector3 Position() const { return car->transform()->position(); }
  // Degrees between the car's up and the world's.
  float Tilt() const {
    const float c = Vec3::Dot(car->transform()->up(), Vector3(0, 1, 0));
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * 57.2958f;
  }

  GameObject* ground = nullptr;
  GameObject* car = nullptr;
  VehicleControl* control = nullptr;
  AIVehicle* ai = nullptr;
};

}  // namespace tc::test
