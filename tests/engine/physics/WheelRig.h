#pragma once
// Test rigs built from the game's vehicle values: a four-wheeled car and a two-wheeled bike on a flat road,
// with helpers that drive them and read back speed and attitude.
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace tc::test {

struct CarValues {
  float mass = 1500;                  // kg
  float drag = 0.1f;                  // 1/s
  float wheelRadius = 0.4f;           // m
  float wheelMass = 1000;             // kg, the game's car wheel weight
  float spring = 25000;               // N/m
  float damper = 1500;                // N·s/m
  float travel = 0.2f;                // m
  float stiffness = 2.0f / 1.5f;      // the car's base stiffness 2 over its running tyre looseness 1.5
  Vector3 centerOfMass{0, -0.8f, 0};  // m, the car's default: 0.3 m above the road in this rig
};

// The car: a 1.8 × 1.0 × 4.2 m body whose origin rides 1.1 m above the road, wheels 1.6 m apart and 2.7 m
// from axle to axle, all four driven, the front two steering.
class CarRig {
 public:
  static constexpr float kOriginHeight = 1.1f;  // m above the road at rest

  explicit CarRig(const CarValues& v = {}, const Vector3& at = Vector3(0)) : values(v) {
    root = GameObject::Create("Car");
    // Dropped from just above its resting height.
    root->transform()->SetPosition(at + Vector3(0, kOriginHeight + 0.05f, 0));
    body = root->AddComponent<Rigidbody>();
    body->SetMass(v.mass);
    body->SetDrag(v.drag);
    auto* box = root->AddComponent<BoxCollider>(Vector3(1.8f, 1.0f, 4.2f));
    box->SetCenter(Vector3(0, -0.3f, 0));
    body->SetCenterOfMass(v.centerOfMass);
    // Mount height: at rest the spring is compressed by the corner's weight and the tyre touches the road.
    const float sag = v.mass * 9.81f / 4 / v.spring;
    const float mountY = (v.travel - sag) + v.wheelRadius - kOriginHeight;
    const Vector3 corners[4] = {
        {0.8f, mountY, 1.35f}, {-0.8f, mountY, 1.35f}, {0.8f, mountY, -1.35f}, {-0.8f, mountY, -1.35f}};
    const char* names[4] = {"FrontRight", "FrontLeft", "BackRight", "BackLeft"};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = GameObject::Create(names[i], root->transform());
      w->transform()->SetLocalPosition(corners[i]);
      auto* wheel = w->AddComponent<WheelCollider>();
      wheel->radius = v.wheelRadius;
      wheel->mass = v.wheelMass;
      wheel->suspensionDistance = v.travel;
      wheel->suspensionSpring = {v.spring, v.damper, 1.0f};
      wheel->forwardFriction = {2, 1, 20, 5000, v.stiffness};
      wheel->sidewaysFriction = {0.3f, 1, 2, 7500, v.stiffness};
      wheels.push_back(wheel);
    }
  }

  void Torque(float perWheel) {
    for (WheelCollider* w : wheels) w->motorTorque = perWheel;
  }
  void Brake(float perWheel) {
    for (WheelCollider* w : wheels) w->brakeTorque = perWheel;
  }
  // degrees; the car's drive train widens the sideways extremum with the steering input (0.3 + |steer|).
  void Steer(float degrees, float maxDegrees = 25) {
    for (int i = 0; i < 2; ++i) {
      wheels[static_cast<size_t>(i)]->steerAngle = degrees;
    }
    for (WheelCollider* w : wheels) w->sidewaysFriction.extremumSlip = 0.3f + std::fabs(degrees) / maxDegrees;
  }
  void SidewaysStiffness(float s) {
    for (WheelCollider* w : wheels) w->sidewaysFriction.stiffness = s;
  }

  float speed() const { return glm::length(body->velocity()); }  // m/s
  float forwardSpeed() const { return glm::dot(body->velocity(), root->transform()->forward()); }
  // degrees the body leans sideways / tips forward.
  float roll() const {
    return glm::degrees(std::asin(std::clamp(root->transform()->right().y, -1.0f, 1.0f)));
  }
  float pitch() const {
    return glm::degrees(std::asin(std::clamp(root->transform()->forward().y, -1.0f, 1.0f)));
  }
  float heading() const {
    const Vector3 f = root->transform()->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  float upright() const { return root->transform()->up().y; }  // 1 level, 0 on its side
  int grounded() const {
    int n = 0;
    for (WheelCollider* w : wheels) n += w->isGrounded();
    return n;
  }
  float maxSidewaysSlip() const {
    float m = 0;
    for (WheelCollider* w : wheels) {
      WheelHit hit;
      if (w->GetGroundHit(hit)) m = std::max(m, std::fabs(hit.sidewaysSlip));
    }
    return m;
  }

  CarValues values;
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;  // front right, front left, back right, back left
};

// The bike: a 0.4 × 0.8 × 2.0 m body on two wheels on its centre line, 1.4 m apart, with the game's bike
// values; its forward axis is locked, as the bike's controller does outside crash mode.
class BikeRig {
 public:
  static constexpr float kOriginHeight = 1.0f;  // m

  explicit BikeRig(float mass = 250) {
    root = GameObject::Create("Bike");
    root->transform()->SetPosition(Vector3(0, kOriginHeight + 0.05f, 0));
    body = root->AddComponent<Rigidbody>();
    body->SetMass(mass);
    body->SetRotationLocks(RotationLock::Z);
    root->AddComponent<BoxCollider>(Vector3(0.4f, 0.8f, 2.0f));
    body->SetCenterOfMass(Vector3(0, -0.6f, 0));
    const float radius = 0.3f, travel = 0.2f, spring = 35000;
    // The component's target position (0.5): relaxed half way, so the load compresses it past the middle.
    const float sag = mass * 9.81f / 2 / spring;
    const float mountY = (0.5f * travel - sag) + radius - kOriginHeight;
    const float z[2] = {0.7f, -0.7f};
    for (int i = 0; i < 2; ++i) {
      GameObject* w = GameObject::Create(i == 0 ? "Front" : "Back", root->transform());
      w->transform()->SetLocalPosition(Vector3(0, mountY, z[i]));
      auto* wheel = w->AddComponent<WheelCollider>();
      wheel->radius = radius;
      wheel->mass = 1000;
      wheel->suspensionDistance = travel;
      wheel->suspensionSpring.spring = spring;
      wheel->suspensionSpring.damper = 4000;
      wheel->forwardFriction = {0.4f, wheel->forwardFriction.extremumValue, 0.8f, 0.5f, 1};
      wheel->sidewaysFriction = {0.2f, wheel->sidewaysFriction.extremumValue, 0.5f, 0.75f, 1};
      wheels.push_back(wheel);
    }
  }

  float roll() const {
    return glm::degrees(std::asin(std::clamp(root->transform()->right().y, -1.0f, 1.0f)));
  }
  float pitch() const {
    return glm::degrees(std::asin(std::clamp(root->transform()->forward().y, -1.0f, 1.0f)));
  }

  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;  // front, back (the back one drives)
};

}  // namespace tc::test
