// AIVehicle's driving: the obstacle rays, backing up when blocked, the pedals and the steering, and the
// route over the road graph (way points, junction choices, lights).
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/Node.h"
#include "game/npc/WaysControl.h"

namespace tc {
namespace {

constexpr const char* kNextPoint = "NextPoint";
constexpr const char* kPreviousPoint = "PreviousPoint";
constexpr float kMaxTarget = 65;   // degrees either way the steering aims
constexpr float kPlayerBrake = 5;  // m from the player within which a car holds still
constexpr float kWaitMin = 0.5f;   // s a blocked car stands before it backs up
constexpr float kWaitMax = 1.0f;
constexpr float kRetryMin = 1;  // s a car still blocked after backing stands before backing again
constexpr float kRetryMax = 2.5f;
constexpr float kPushingPedal = 0.1f;  // pedal above which a car is pushing
constexpr float kPushingTime = 2;      // s of pushing without moving that counts as blocked
constexpr float kStandingSpeed = 1;    // speed units under which a car is not moving
constexpr float kBackUpTime = 3;       // s of backing up at most
constexpr float kClearTime = 1;        // s without obstacles before a backing car drives on
constexpr float kTooClose = 0.5f;      // m: a side ray's hit this near blocks as well
constexpr float kSlowingSpeed = 10;    // speed units above which a side obstacle takes the pedal back
constexpr float kSameWay = 0.5f;       // |dot| of two cars' rotations above which they share a lane
constexpr float kLaneMargin = 1.25f;   // m of a lane's half width kept clear beside the car's middle
constexpr float kBraking = 3;          // m/s² the cruise plans its slowing with
constexpr float kBackingSpeed = 5;     // speed units a car backs up at, at most
constexpr float kCrawl = 3;            // speed units a car rolls up to a red light at
constexpr float kLookAhead = 30;       // m the centre ray looks for a car ahead to keep its distance to
constexpr float kPassedBehind = 4;     // m behind the nose within which a way point is just passed
constexpr float kPedalRange = 6;       // speed units over which the pedal goes from 0 to full

// The six rays: sideways spread a, length b (the rear ray's length is the back length), in the ray
// point's frame, from x = origin.
struct RayLayout {
  float origin;
  float a;
  float b;
};
constexpr RayLayout kRays[6] = {{-1, -1, 7}, {0, 0, 10}, {1, 1, 7}, {-1, -3, 6}, {0, 0, 0}, {1, 3, 6}};
constexpr int kCentreRay = 1;
constexpr int kRearRay = 4;

// A car that will move on: the hero's, or one whose traffic logic still runs (a racer that finished has
// its driver switched off and stands where it rolled to).
bool IsDriven(const AIVehicle& v) {
  if (v.vehicleStatus == VehicleStatus::Player) return true;
  return (v.vehicleStatus == VehicleStatus::AI || v.vehicleStatus == VehicleStatus::ChasePlayer) &&
         v.enabled();
}

bool IsLeftRay(int i) { return i == 0 || i == 3; }
bool IsRightRay(int i) { return i == 2 || i == 5; }

Vector3 Position(const Ref<GameObject>& o) { return o->transform()->position(); }

// The speed (speed units) from which a car comes down to 0 over room metres at kBraking.
float SpeedForRoom(float room) {
  return std::sqrt(2 * kBraking * std::max(0.0f, room)) * kSpeedUnitsPerMetrePerSecond;
}

}  // namespace

Transform* AIVehicle::RayOrigin() const { return raycastPoint ? raycastPoint.Get() : transform(); }

void AIVehicle::TrafficStep() {
  // A car with no route has nothing to follow: its request channel is left to whoever drives it by hand
  // (a scripted run, a test's pedals).
  if (!currentNode && !nextNode) return;
  const float dt = Time::deltaTime();
  // 3. A fresh frame.
  AIBrake = false;
  trafficStop = false;
  currentFwdSpeed = forwardSpeed * CruisePedal(lastCarAhead_);
  if (raycastSteer != 0) raycastSteer = Mathf::SmoothStep(raycastSteer, 0, 10 * dt);

  // 4. The obstacle rays; and a car pushing on its pedal without getting anywhere (its nose on a kerb or
  // a post below the rays) is as blocked as one the rays see.
  const RayResult rays = CastRays();
  lastCarAhead_ = rays.carAhead;
  const bool pushing = !RearGear && AIAccel > kPushingPedal && ForwardSpeed() < kStandingSpeed;
  pushingSeconds_ = pushing ? pushingSeconds_ + dt : 0;
  const bool wedged = pushingSeconds_ >= kPushingTime;
  if (rays.blocked || wedged) {
    if (waitingTime <= 0 && !RearGear) {
      waitingTime = Random::Range(kWaitMin, kWaitMax);
      SoundHorn();
    }
    RearGear = true;
    if (wedged) {
      wedged_ = true;
      pushingSeconds_ = 0;
    }
  }

  // 5. Never into the player.
  Transform* origin = RayOrigin();
  if (player && glm::distance(origin->position(), player->position()) < kPlayerBrake) AIBrake = true;

  // 6. Backing up: stand for the wait, then back away while anything is in the way (a wedged car backs
  // regardless), kBackUpTime at the most (stopTimer), and drive on once the rays have been clear for
  // kClearTime. A car still blocked when its backing is used up stands a moment and backs again: two cars
  // nose to nose in a junction take turns until one of them finds its way past.
  bool reversing = false;
  if (RearGear) {
    if (waitingTime > 0) {
      waitingTime = std::max(0.0f, waitingTime - dt);
    } else if ((rays.anyHit || wedged_) && stopTimer < kBackUpTime) {
      if (rays.anyHit) hittingTimer = 0;
      reversing = true;
      stopTimer = std::min(kBackUpTime, stopTimer + dt);
      if (stopTimer >= kBackUpTime) {
        wedged_ = false;
        standingBlocked_ = Random::Range(kRetryMin, kRetryMax);
      }
    } else if (rays.anyHit) {
      hittingTimer = 0;
      standingBlocked_ -= dt;
      if (standingBlocked_ <= 0) stopTimer = 0;  // back again
    } else {
      wedged_ = false;
      hittingTimer = std::min(kClearTime, hittingTimer + dt);
      if (hittingTimer >= kClearTime) {
        stopTimer = 0;
        hittingTimer = 0;
        RearGear = false;
      }
    }
  }

  // 7. The pedal: forward, reverse at a walking pace, or standing on the brake while blocked.
  if (!AIBrake && !RearGear) {
    AIAccel = currentFwdSpeed / 50;
  } else if (reversing) {
    AIAccel = ForwardSpeed() > -kBackingSpeed ? forwardSpeed / -100 : 0;
  } else {
    AIAccel = 0;
  }
  if (RearGear && !reversing) AIBrake = true;

  // 8, 9. Steering: the rays' correction eases in, the wheel eases towards the target.
  raycastSteer = Mathf::SmoothStep(raycastSteer, (rays.left + rays.right) * raySteerWeight, 5 * dt);
  const bool backing = RearGear && stopTimer != 0;
  AISteer = Mathf::SmoothStep(AISteer, backing ? targetAngle / -40 : targetAngle / 60, steerSpeed / 3);

  // 10. The route.
  AIControl();

  // 11. Aim beside the way-point line by the lane offset.
  if (vehicleStatus != VehicleStatus::EmptyOn && nextNode) {
    relativeTarget = transform()->InverseTransformPoint(Position(nextNode));
    const float aim = std::atan2(relativeTarget.x + widthDistance, relativeTarget.z) * kRad2Deg;
    targetAngle = Mathf::Clamp(aim + raycastSteer, -kMaxTarget, kMaxTarget);
  }
}

AIVehicle::RayResult AIVehicle::CastRays() {
  RayResult out;
  Transform* point = RayOrigin();
  const Transform* own = transform();
  for (int i = 0; i < 6; ++i) {
    const RayLayout& r = kRays[i];
    const bool rear = i == kRearRay;
    // Backwards with the length as a distance: a negative length would find nothing.
    const float length = rear ? std::fabs(rayCastBackLentgh * rayCastLentgh) : r.b * rayCastLentgh;
    // The centre ray looks further for a car to keep behind; the rules below see only its own length.
    const float reach = i == kCentreRay ? std::max(length, kLookAhead) : length;
    const Vector3 local = rear ? Vector3(0, 0, -1) : Vector3(r.a * rayCastAngle, 0, r.b * rayCastLentgh);
    const Vector3 from = point->TransformPoint(Vector3(r.origin, 0, 0));
    // Level with the road, so a car dipping its nose under braking does not see the road as an obstacle.
    Vector3 dir = point->TransformDirection(local);
    dir.y = 0;
    if (dir.x * dir.x + dir.z * dir.z < 1e-8f) continue;
    dir = glm::normalize(dir);
    // The nearest hit that is not this car itself. The forward rays start ahead of the nose, so the first
    // hit will do unless it is the car's own; the rear ray passes through its own body and takes them all.
    RaycastHit first;
    const RaycastHit* hit = nullptr;
    std::vector<RaycastHit> hits;
    if (!rear && Physics::Raycast(from, dir, first, reach, layerMask)) {
      if (!first.collider || first.collider->transform()->root() != own) {
        hit = &first;
      } else {
        hits = Physics::RaycastAll(from, dir, reach, layerMask);
      }
    } else if (rear) {
      hits = Physics::RaycastAll(from, dir, reach, layerMask);
    }
    for (const RaycastHit& h : hits) {
      if (h.collider && h.collider->transform()->root() == own) continue;
      if (!hit || h.distance < hit->distance) hit = &h;
    }
    if (!hit) continue;
    const float d = hit->distance;
    const AIVehicle* other =
        hit->collider ? hit->collider->transform()->root()->gameObject()->GetComponent<AIVehicle>() : nullptr;
    // A driven car going our way is one to keep behind; one coming at us or across, or a parked one, is
    // an obstacle.
    if (other && i == kCentreRay && IsDriven(*other) &&
        glm::dot(other->transform()->forward(), transform()->forward()) > kSameWay &&
        (out.carAhead < 0 || d < out.carAhead))
      out.carAhead = d;
    if (d > length) continue;
    out.anyHit = true;
    if (IsLeftRay(i)) {
      out.left = 10 - d;
      if (vehicleSpeed > kSlowingSpeed) currentFwdSpeed -= 1;
    } else if (IsRightRay(i)) {
      out.right = d - 10;
      if (vehicleSpeed > kSlowingSpeed) currentFwdSpeed -= 1;
    } else if (i == kCentreRay) {
      out.left = 5;
      if (d < length * 0.5f) out.blocked = true;
    } else if (vehicleSpeed > 0) {
      AIBrake = true;
    }
    if ((IsLeftRay(i) || IsRightRay(i)) && d < kTooClose) out.blocked = true;
    // Queue behind a car waiting at a light, going our way or the other.
    if (other && !rear && other->trafficStop &&
        std::fabs(Quat::Dot(transform()->rotation(), other->transform()->rotation())) > kSameWay)
      AIBrake = other->AIBrake;
  }
  return out;
}

float AIVehicle::TargetSpeed(float carAhead) const {
  float target = cruiseSpeed;
  const Vector3 at = RayOrigin()->position();
  const GameObject* current = currentNode.Get();
  const GameObject* next = nextNode.Get();
  if (current && current->GetComponent<WaysControl>()) target = std::min(target, turnSpeed);
  if (next) {
    const float d = glm::distance(at, next->transform()->position());
    if (next->GetComponent<WaysControl>()) {
      // Down to the turning speed where the junction counts as reached.
      target = std::min(target, turnSpeed + SpeedForRoom(d - nextNodeDistance));
    } else if (const Node* node = next->GetComponent<Node>(); node && node->trafficMode != TrafficMode::Go &&
                                                              node->nodeState == kNextPoint &&
                                                              myStatue == kPreviousPoint) {
      // A light ahead that is not green: roll up to where the route step will hold the car.
      target = std::min(target, kCrawl + SpeedForRoom(d - wayPointReach));
    }
  }
  if (carAhead >= 0) target = std::min(target, SpeedForRoom(carAhead - followDistance));
  return target;
}

float AIVehicle::ForwardSpeed() const {
  const Rigidbody* body = gameObject()->GetComponent<Rigidbody>();
  if (!body) return vehicleSpeed;
  return glm::dot(body->velocity(), transform()->forward()) * kSpeedUnitsPerMetrePerSecond;
}

float AIVehicle::CruisePedal(float carAhead) {
  const float target = TargetSpeed(carAhead);
  const float speed = ForwardSpeed();
  // Still rolling back from backing up: the forward pedal is what stops it.
  if (speed < 0) return 1;
  const float pedal = Mathf::Clamp((target - speed) / kPedalRange, -1, 1);
  // Braking by a negative pedal only while rolling well forward: slow, it would shift into reverse.
  if (pedal < 0 && speed < kPedalRange + 2) return 0;
  return pedal;
}

void AIVehicle::SoundHorn() {
  ++honks;
  if (!horn) return;
  for (AudioSource* source : gameObject()->GetComponentsInChildren<AudioSource>()) {
    if (source->clip() == horn) {
      source->Play();
      return;
    }
  }
}

bool AIVehicle::Reached(const GameObject& target) const {
  const Transform* origin = RayOrigin();
  const Vector3 at = target.transform()->position();
  if (!target.GetComponent<Node>()) return glm::distance(at, origin->position()) < nextNodeDistance;
  const Vector3 local = origin->InverseTransformPoint(at);
  // Just passed counts; a way point well behind the car is still to be reached (it turns round for it).
  return local.z < wayPointReach && local.z > -kPassedBehind && std::fabs(local.x) < wayPointWidth;
}

void AIVehicle::AIControl() {
  GameObject* next = nextNode.Get();
  if (next && next != currentNode.Get() && Reached(*next)) currentNode = next;
  GameObject* current = currentNode.Get();
  if (!current) return;
  if (WaysControl* junction = current->GetComponent<WaysControl>()) {
    if (!waysActive) {
      nextNode = RandomWay(nextNode.Get(), junction->ways);
      waysActive = true;
    }
    return;
  }
  Node* node = current->GetComponent<Node>();
  nodeComponenet = node;
  if (!node) return;  // a chase car has reached the hero
  widthDistanceRefrash(*node);
  const bool facingLight = (node->nodeState == kNextPoint && myStatue == kPreviousPoint) ||
                           (node->nodeState == kPreviousPoint && myStatue == kNextPoint);
  if (facingLight && node->trafficMode != TrafficMode::Go) {
    trafficStop = true;
    AIBrake = true;
    currentFwdSpeed = -1;
    AIAccel = 0;
  }
  switch (wayMove) {
    case WayMove::Left:
      lastNode = current;
      nextNode = node->previousNode;
      break;
    case WayMove::Right:
      lastNode = current;
      if (vehicleStatus != VehicleStatus::ChasePlayer) nextNode = node->nextNode;
      break;
    case WayMove::Center:
      break;
  }
  waysActive = false;
}

GameObject* AIVehicle::RandomWay(GameObject* next, int ways) {
  GameObject* current = currentNode.Get();
  WaysControl* junction = current ? current->GetComponent<WaysControl>() : nullptr;
  if (!junction && next) junction = next->GetComponent<WaysControl>();
  waysControl = junction;
  if (!junction || wayActive) return next;
  GameObject* chosen = next;
  const bool targetIsJunction = next == junction->gameObject() || next == nullptr;
  if (ways == 1 && !targetIsJunction) {
    randomWays = 1;
  } else {
    // Every exit but the one back along the road the car came in on (a dead end leaves only that).
    const GameObject* came = lastNode.Get();
    std::vector<int> open = junction->ExitsFrom(came ? came->GetComponent<Node>() : nullptr);
    if (open.size() > 1) {
      open.erase(std::remove_if(open.begin(), open.end(),
                                [&](int k) { return came && junction->Way(k).Get() == came; }),
                 open.end());
    }
    open.erase(std::remove_if(open.begin(), open.end(), [&](int k) { return k > ways; }), open.end());
    if (!open.empty()) {
      const int r = open[static_cast<size_t>(Random::Range(0, static_cast<int>(open.size())))];
      GameObject* exit = junction->Way(r).Get();
      randomWays = r;
      oneWay = junction->WayModeOf(r) == 0;
      const Node* exitNode = exit->GetComponent<Node>();
      int number = 0;
      const std::string& name = exit->name();
      for (char c : name) {
        if (c < '0' || c > '9') {
          number = 0;
          break;
        }
        number = number * 10 + (c - '0');
      }
      if (number == 1) wayMove = WayMove::Right;
      if (number > 1) wayMove = WayMove::Left;
      if (exitNode) myStatue = exitNode->nodeState;
      chosen = exit;
    }
  }
  maxWidthDistance -= 0.1f;
  if (lastNode) {
    if (const Node* last = lastNode->GetComponent<Node>()) widthDistanceRefrash(*last);
  }
  return chosen;
}

// Our lanes are laid one per direction with the way points on the lane's own middle line (not on the
// road's middle, where the offset to the right would have to find the lane), so the offset is taken
// either side of that line, within the lane's half width less room for the car's own half.
void AIVehicle::widthDistanceRefrash(const Node& node) {
  const float width = node.widthDistance;
  if (maxWidthDistance == width) return;
  maxWidthDistance = width;
  const float spread = std::max(0.0f, width - kLaneMargin);
  minWidthDistance = -spread;
  widthDistance = Random::Range(-spread, spread);
}

}  // namespace tc
