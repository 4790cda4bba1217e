/*
 * Gives one character its handle on the shared crowd: it holds the tuning values and forwards
 * requests to the NavSystem it joined when enabled. State such as velocity or path progress is not
 * copied here but read from the Detour crowd agent at each call. Everything hangs on system_,
 * which is set between OnEnable and OnDisable; without it, requests fail and getters return
 * neutral values.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"

namespace tc {
namespace {
// These states cover the time between asking for a path and having one; a valid or failed target
// is no longer pending.
bool PendingState(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
}  // namespace

// Copies tuning and destination only. The engine state keeps its defaults from the class, so a
// copy never shares the original's crowd slot and joins through its own OnEnable.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other),
      speed_(other.speed_),
      acceleration_(other.acceleration_),
      angularSpeed_(other.angularSpeed_),
      stoppingDistance_(other.stoppingDistance_),
      radius_(other.radius_),
      height_(other.height_),
      areaMask_(other.areaMask_),
      isStopped_(other.isStopped_),
      updatePosition_(other.updatePosition_),
      updateRotation_(other.updateRotation_),
      destination_(other.destination_) {}

void NavMeshAgent::OnEnable() {
  system_ = &NavSystem::Get();
  system_->AddAgent(*this);
}

// Leaves the system that OnEnable stored, not whichever is current now. Clearing wrote_ drops the
// remembered position, so it is not compared with the object's place after a later enable.
void NavMeshAgent::OnDisable() {
  if (system_) system_->RemoveAgent(*this);
  system_ = nullptr;
  hasTarget_ = false;
  wrote_ = false;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!system_) return false;
  if (!system_->EnsurePlaced(*this)) {
    // The flag keeps a script that retries every frame from flooding the log.
    if (!warnedOffMesh_) {
      Log::Warning("NavMeshAgent on '", gameObject()->name(),
                   "' is not on the navmesh; it cannot take a destination");
      warnedOffMesh_ = true;
    }
    return false;
  }
  return system_->RequestDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
  if (system_) {
    system_->ResetPath(*this);
  } else {
    hasTarget_ = false;
  }
}

bool NavMeshAgent::Warp(const Vector3& position) { return system_ && system_->Warp(*this, position); }

bool NavMeshAgent::pathPending() const {
  const dtCrowdAgent* a = system_ ? system_->CrowdAgent(*this) : nullptr;
  return a && PendingState(a->targetState);
}

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* a = system_ ? system_->CrowdAgent(*this) : nullptr;
  return a && a->targetState == DT_CROWDAGENT_TARGET_VALID;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  const dtCrowdAgent* a = system_ ? system_->CrowdAgent(*this) : nullptr;
  // A path still being computed reads as Invalid too, so check pathPending before taking this for
  // a failure.
  if (!a || a->targetState != DT_CROWDAGENT_TARGET_VALID) return NavMeshPathStatus::Invalid;
  return a->partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

float NavMeshAgent::remainingDistance() const {
  return system_ ? system_->RemainingDistance(*this) : kInfinity;
}

Vector3 NavMeshAgent::desiredVelocity() const {
  const dtCrowdAgent* a = system_ ? system_->CrowdAgent(*this) : nullptr;
  return a ? Vector3(a->nvel[0], a->nvel[1], a->nvel[2]) : Vector3(0, 0, 0);
}

Vector3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* a = system_ ? system_->CrowdAgent(*this) : nullptr;
  return a ? Vector3(a->vel[0], a->vel[1], a->vel[2]) : Vector3(0, 0, 0);
}

Vector3 NavMeshAgent::nextPosition() const {
  const dtCrowdAgent* a = system_ ? system_->CrowdAgent(*this) : nullptr;
  // Without a crowd agent the object's own position stands in, so callers always get a usable
  // point.
  return a ? Vector3(a->npos[0], a->npos[1], a->npos[2]) : transform()->position();
}

bool NavMeshAgent::isOnNavMesh() const {
  const dtCrowdAgent* a = system_ ? system_->CrowdAgent(*this) : nullptr;
  // Walking is the only state that counts; an agent crossing an off-mesh connection reads as
  // false.
  return a && a->state == DT_CROWDAGENT_STATE_WALKING;
}

void NavMeshAgent::SetSpeed(float metresPerSecond) {
  speed_ = metresPerSecond < 0 ? 0 : metresPerSecond;
  ParametersChanged();
}

void NavMeshAgent::SetAcceleration(float metresPerSecondSquared) {
  acceleration_ = metresPerSecondSquared < 0 ? 0 : metresPerSecondSquared;
  ParametersChanged();
}

void NavMeshAgent::SetRadius(float metres) {
  // Radius and height are kept at 1 cm or more, so 0 or a negative value becomes 0.01.
  radius_ = metres < 0.01f ? 0.01f : metres;
  ParametersChanged();
}

void NavMeshAgent::SetHeight(float metres) {
  height_ = metres < 0.01f ? 0.01f : metres;
  ParametersChanged();
}

void NavMeshAgent::SetAreaMask(int mask) {
  areaMask_ = mask;
  ParametersChanged();
}

// While the agent is disabled the setters only store their value. Angular speed, stopping distance
// and the stopped flag do not come through here.
void NavMeshAgent::ParametersChanged() {
  if (system_) system_->PushParameters(*this);
}

}  // namespace tc
