#include "game/npc/AIVehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "game/missions/GameController.h"
#include "game/npc/AIContoller.h"
#include "game/npc/Node.h"

namespace tc {
namespace {

constexpr const char* kPreviousPoint = "PreviousPoint";
constexpr float kStandingSpeed = 1;  // speed units under which a car counts as standing still

// A rotation looking along the horizontal direction from from to to; none when they stand on one spot.
bool FaceHorizontally(const Vector3& from, const Vector3& to, Quaternion& out) {
  Vector3 d = to - from;
  d.y = 0;
  if (d.x * d.x + d.z * d.z < 1e-6f) return false;
  out = Quat::LookRotation(d);
  return true;
}

}  // namespace

void AIVehicle::Awake() {
  if (!status) status = gameObject()->GetComponent<StatusInGame>();
}

void AIVehicle::Start() {
  if (!status) status = gameObject()->GetComponent<StatusInGame>();
  if (!isAutoCar) {
    if (const AIContoller* manager = AIContoller::manager.Get()) player = manager->player;
  }
  currentFwdSpeed = forwardSpeed;
  if (vehicleStatus == VehicleStatus::AI) {
    AIActive = true;
    const Node* node = currentNode ? currentNode->GetComponent<Node>() : nullptr;
    oneWay = node && node->mode == "OnWay";
  } else if (vehicleStatus == VehicleStatus::ChasePlayer) {
    AIActive = true;
    oneWay = true;
  }
  if (const GameController* game = GameController::Instance.Get()) playerObj = game->MainPlayer;
}

void AIVehicle::Update() {
  DamageStep();
  TrackStanding();
  if (!AIActive) return;
  TrafficStep();
}

void AIVehicle::TrackStanding() {
  if (vehicleStatus != VehicleStatus::AI || std::fabs(vehicleSpeed) >= kStandingSpeed) {
    standingSeconds_ = 0;
    return;
  }
  standingSeconds_ += Time::deltaTime();
  stuckSeconds = std::max(stuckSeconds, standingSeconds_);
}

void AIVehicle::PlaceOnNode(GameObject* node) {
  const Node* way = node ? node->GetComponent<Node>() : nullptr;
  if (!way) return;
  Transform* car = transform();
  const Vector3 at = car->position();
  const float width = way->widthDistance;
  Quaternion facing = car->rotation();
  float shift = Random::Range(-width, width) * 0.5f;
  currentNode = node;
  if (vehicleStatus == VehicleStatus::ChasePlayer) {
    const GameController* game = GameController::Instance.Get();
    Transform* hero = game ? game->MainPlayer.Get() : nullptr;
    if (hero) {
      FaceHorizontally(at, hero->position(), facing);
      nextNode = hero->gameObject();
    } else if (way->nextNode) {
      FaceHorizontally(at, way->nextNode->transform()->position(), facing);
    }
  } else {
    // Our lanes run one way each (a two-way road has one on either side), so a car always drives its
    // lane's own way, towards nextNode, and its offset is taken within that lane.
    wayMove = WayMove::Right;
    myStatue = kPreviousPoint;
    lastNode = node;  // where it came from, should the first route step already find a junction
    nextNode = way->nextNode;
    if (way->nextNode) FaceHorizontally(at, way->nextNode->transform()->position(), facing);
    maxWidthDistance = 0;  // whatever the node's width, the first route step takes a fresh offset
    widthDistanceRefrash(*way);
    shift = widthDistance;
  }
  car->SetPositionAndRotation(at + facing * Vector3(shift, 0, 0), facing);
}

}  // namespace tc
