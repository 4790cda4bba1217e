#include "game/missions/RacerPace.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Rigidbody.h"
#include "game/missions/InfoItem.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/Node.h"

namespace tc {
namespace {

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

constexpr float kDropHeight = 0.5f;  // m over the road a recovered car is set down

// Degrees between two unit directions.
float AngleBetween(const Vector3& a, const Vector3& b) {
  return std::acos(std::clamp(Vec3::Dot(a, b), -1.0f, 1.0f)) * 57.2957795f;
}

}  // namespace

float RacerPace::SpeedBefore(float d, float angle) const {
  if (angle < turnAngle) return straightSpeed;
  // A sharper turn is taken slower: the corner speed at 90 degrees, a little more for a milder one.
  const float atTurn = cornerSpeed * std::clamp(90.0f / angle, 1.0f, 2.0f);
  return std::min(straightSpeed, atTurn + std::max(0.0f, d) * brakingPerMetre);
}

void RacerPace::Update() {
  AIVehicle* ai = driver.Get();
  // Before "GO" and past the finish the driver is off, and so is the pace.
  if (!ai || !ai->isActiveAndEnabled()) return;
  standing_ = std::fabs(ai->vehicleSpeed) < standingSpeed ? standing_ + Time::deltaTime() : 0;
  if (standing_ >= recoverAfter) Recover(*ai);
  GameObject* next = ai->nextNode.Get();
  const Node* way = next ? next->GetComponent<Node>() : nullptr;
  if (!way || !way->nextNode) {
    ai->cruiseSpeed = straightSpeed;
    return;
  }
  DodgeFinishedCars(*ai);
  const Vector3 car = Flat(transform()->position());
  const Vector3 turn = Flat(next->transform()->position());
  const Vector3 after = Flat(way->nextNode->transform()->position());
  const Vector3 in = Vec3::Normalized(turn - car);
  const Vector3 out = Vec3::Normalized(after - turn);
  const float ahead = SpeedBefore(Vec3::Distance(car, turn), AngleBetween(in, out));
  // Still swinging round the last turn (the car points away from its way point): corner speed until it
  // lines up.
  const float swing = AngleBetween(Vec3::Normalized(Flat(transform()->forward())), in);
  ai->cruiseSpeed = std::min(ahead, SpeedBefore(0, swing));
}

void RacerPace::Recover(AIVehicle& ai) {
  standing_ = 0;
  GameObject* at = ai.currentNode.Get();
  const Node* way = at ? at->GetComponent<Node>() : nullptr;
  if (!way || !way->nextNode) return;
  const Vector3 from = at->transform()->position();
  const Vector3 ahead = Vec3::Normalized(Flat(way->nextNode->transform()->position() - from));
  const Quaternion facing = Quat::LookRotation(ahead);
  const Vector3 spot(from.x, from.y - wayPointHeight + kDropHeight, from.z);
  transform()->SetPositionAndRotation(spot + facing * Vector3(ai.widthDistance, 0, 0), facing);
  if (auto* body = GetComponent<Rigidbody>()) {
    body->SetVelocity(Vector3(0.0f));
    body->SetAngularVelocity(Vector3(0.0f));
  }
  ai.RearGear = false;
  ai.waitingTime = 0;
  ai.stopTimer = 0;
  ai.hittingTimer = 0;
  ai.nextNode = way->nextNode;
  ++recoveries;
}

void RacerPace::DodgeFinishedCars(AIVehicle& ai) {
  const Transform* me = transform();
  const Vector3 forward = Vec3::Normalized(Flat(me->forward()));
  const Vector3 right(forward.z, 0, -forward.x);
  for (const Ref<InfoItem>& rival : rivals) {
    if (!rival || !rival->isFinishedCross) continue;
    const Vector3 d = Flat(rival->transform()->position() - me->position());
    const float ahead = Vec3::Dot(d, forward);
    if (ahead <= 0 || ahead > dodgeAhead) continue;
    const float aside = Vec3::Dot(d, right);  // m, + to the right of the car's heading
    if (std::abs(aside - ai.widthDistance) >= dodgeClearance) continue;
    // Past it on the side nearer to where the car aims already.
    ai.widthDistance = ai.widthDistance >= aside ? aside + dodgeClearance : aside - dodgeClearance;
  }
}

}  // namespace tc
