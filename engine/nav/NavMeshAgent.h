#pragma once
// A character that walks the navmesh: give it a destination and it plans a path and steers along it, keeping
// clear of the other agents. All agents are one DetourCrowd, stepped by the NavSystem once per frame in game
// time, before the frame's Update (nothing moves while the time scale is 0). A disabled agent leaves the
// crowd: it stops at once and forgets its path.
//
// Who moves the object:
//   updatePosition = true   The agent owns the object's position: after each step the object stands at the
//                           agent's position (nextPosition). If something else moved the object since the
//                           agent last put it there (a script, a teleport), the agent first takes that
//                           position as its own, so the last mover wins and the agent walks on from there.
//   updatePosition = false  The agent never writes the position; it follows the object. Each step it takes
//                           the object's position as its own (sliding along the mesh; re-placed when the
//                           object jumped more than kRePlaceDistance), plans and steers from there, and
//                           reports desiredVelocity. This is the set-up for characters whose motor moves a
//                           rigid body (pedestrians): the behaviour hands desiredVelocity to the motor,
//                           physics moves the body and resolves its contacts, and the agent follows the
//                           body. nextPosition is where the agent would have gone on its own.
//   updateRotation          Turns the object about the vertical axis toward its velocity at angularSpeed.
//                           Leave it false when a motor turns the body.
//
// Paths: SetDestination snaps the point to the mesh and asks for a path. Until the path is computed
// pathPending is true, hasPath false and remainingDistance +infinity, as before any destination. Paths are
// planned a slice per step for all agents together, so a long one takes a few frames; meanwhile the agent
// already walks toward the target. A destination that moves a little (a chase) slides the end of the
// current path instead of planning again. The agent brakes so that it halts stoppingDistance short of the
// end of its path; within kArrivalTolerance of the end remainingDistance reads 0, so "remainingDistance <=
// stoppingDistance" means arrived even for a stopping distance of 0. On the last metre the agent walks
// straight at the end (avoidance would hold it a radius off an end on the mesh's edge, where a partial
// path always ends). After arriving the path stays (hasPath true) and an agent pushed off its spot walks
// back; ResetPath lets it go.
//
// Heights: the mesh carries no height detail, so nextPosition's height is within the climb (0.35 m) of the
// real floor; a kerb is smoothed into the polygon around it. Bodies moved by physics stand on the real floor.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavMeshPath.h"

namespace tc {

class NavSystem;

class NavMeshAgent : public Behaviour {
  TC_COMPONENT(NavMeshAgent)

 public:
  // m: within this of the end of its path the agent has arrived.
  static constexpr float kArrivalTolerance = 0.05f;
  // m: an object further than this from its agent (sideways or up) re-places the agent instead of sliding it.
  static constexpr float kRePlaceDistance = 2.0f;

  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& other);

  // --- destination and path ---
  // False (and nothing changes) when the agent is not on the mesh, not enabled and awake (a scene builder's
  // agents take destinations from Start on), or no mesh lies near the point (within 2 m sideways, 4 m up
  // or down).
  bool SetDestination(const Vector3& target);
  const Vector3& destination() const { return destination_; }  // m, the snapped point last set
  void ResetPath();
  // Re-places agent and object at the nearest mesh point within 1 m sideways and 2 m up or down, without a
  // path. False, and nothing moves, when there is none.
  bool Warp(const Vector3& position);

  bool pathPending() const;
  bool hasPath() const;
  NavMeshPathStatus pathStatus() const;
  // m along the path to its end; +infinity while no path is known.
  float remainingDistance() const;
  Vector3 desiredVelocity() const;  // m/s, where the agent wants to go after avoiding its neighbours
  Vector3 velocity() const;         // m/s, the agent's own simulated velocity
  Vector3 nextPosition() const;     // m, the agent's simulated position
  bool isOnNavMesh() const;

  // --- tuning ---
  float speed() const { return speed_; }  // m/s, top speed
  void SetSpeed(float metresPerSecond);
  float acceleration() const { return acceleration_; }  // m/s²
  void SetAcceleration(float metresPerSecondSquared);
  float angularSpeed() const { return angularSpeed_; }  // degrees/s, turning with updateRotation
  void SetAngularSpeed(float degreesPerSecond) {
    angularSpeed_ = degreesPerSecond < 0 ? 0 : degreesPerSecond;
  }
  float stoppingDistance() const { return stoppingDistance_; }  // m short of the path's end
  void SetStoppingDistance(float metres) { stoppingDistance_ = metres < 0 ? 0 : metres; }
  bool isStopped() const { return isStopped_; }
  // A stopped agent keeps its path and brakes to a halt; un-stopping walks on.
  void SetStopped(bool stopped) { isStopped_ = stopped; }
  float radius() const { return radius_; }  // m, the room other agents leave it
  void SetRadius(float metres);
  float height() const { return height_; }  // m
  void SetHeight(float metres);
  int areaMask() const { return areaMask_; }  // areas its paths may cross (NavArea.h)
  void SetAreaMask(int mask);
  bool updatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool update) { updatePosition_ = update; }
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;

  void ParametersChanged();

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.3f;
  float height_ = 1.8f;
  int areaMask_ = kNavAllAreas;
  bool isStopped_ = false;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
  Vector3 destination_{0, 0, 0};

  // Engine state, reset in copies.
  NavSystem* system_ = nullptr;
  int crowdIndex_ = -1;       // -1 while off the mesh
  bool hasTarget_ = false;    // a destination is requested and survives re-placement
  bool wrote_ = false;        // written_ holds where the agent last put its object
  Vector3 written_{0, 0, 0};  // m
  bool triedPlacing_ = false;
  Vector3 lastPlacingTry_{0, 0, 0};  // m
  unsigned placingTryMesh_ = 0;
  bool warnedOffMesh_ = false;
  mutable uint64_t remainingStep_ = UINT64_MAX;  // the step remainingCache_ was computed in
  mutable float remainingCache_ = kInfinity;     // m
};

}  // namespace tc
