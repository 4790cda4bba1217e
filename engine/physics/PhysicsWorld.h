#pragma once
// PhysicsWorld: the engine's physics system, a Bullet world behind the object model. One per engine;
// Get() finds the current engine's world and adopts a new one into the engine on first use.
//
// Each fixed step (FixedStep, after every FixedUpdate):
//   1. bring Bullet up to date: colliders and bodies created, changed or re-parented since the last step;
//      transforms moved by game code (hasChanged) teleport dynamic bodies and static colliders, and move
//      kinematic bodies (which then push what they meet);
//   2. wheels cast their rays and push their bodies;
//   3. Bullet steps once by exactly dt;
//   4. dynamic bodies write their poses back into their transforms (clearing hasChanged);
//   5. trigger and collision messages go out.
// At time scale 0 the engine runs no steps, so nothing moves.
//
// Queries (Raycast, RaycastAll, OverlapSphere) see colliders created or changed this frame at once, and
// bodies where the last step left them.
//
// Collision filtering: two colliders meet when their layers collide in the layer matrix and
//   - both are solid and at least one belongs to a dynamic body, or
//   - at least one is a trigger and at least one belongs to a body (dynamic or kinematic): two static
//     trigger volumes never meet, a car's volume and a checkpoint do;
// colliders of the same body never meet. For colliders on a body, the body's object's layer decides.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsDebugLines.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btIDebugDraw;
class btSequentialImpulseConstraintSolver;

namespace tc::physics {
struct BodyState;
struct ColliderState;
struct JointState;
}  // namespace tc::physics

namespace tc {

class Collider;
class Engine;
class Rigidbody;
class WheelCollider;

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current engine's world, created and adopted by the engine on first use.
  static PhysicsWorld& Get();
  // The current engine's world if it has one.
  static PhysicsWorld* Find();

  void FixedStep(float dt) override;
  void Render() override;

  Vector3 gravity() const { return gravity_; }  // m/s²
  void SetGravity(const Vector3& gravity);

  // Layers 0..31; an out-of-range layer is refused with an error line.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  bool LayersCollide(int layerA, int layerB) const;

  // The nearest solid collider on the ray on a layer in layerMask. direction need not be unit length;
  // maxDistance (m) may be infinite; a negative one, or a zero direction, finds nothing. Triggers are not
  // hit, nor is a collider the ray starts inside, nor the back of a mesh triangle.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(),
               uint32_t layerMask = LayerMask::kEverything);
  // Every collider the ray crosses (one hit each), nearest first, by the same rules.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     uint32_t layerMask = LayerMask::kEverything);
  // Every collider (triggers included) that overlaps the sphere (m), each once.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                       uint32_t layerMask = LayerMask::kEverything);

  // Where rendering stands between the last two steps: 0 at the last step, towards 1 at the next.
  float InterpolationAlpha() const;
  uint64_t stepCount() const { return stepCount_; }

  // While on, each Render pass refills debugLines() with collider outlines, the rays cast since the last
  // pass and the wheel contacts.
  void SetDebugDrawing(bool on);
  bool debugDrawing() const { return debugDrawing_; }
  const PhysicsDebugLines& debugLines() const { return debugLines_; }

  // Brings Bullet up to date with created, changed and removed colliders and bodies. Steps and queries do
  // this themselves.
  void SyncPending();

  // A ball-and-socket joint between two dynamic bodies, solved with the contacts (it cannot come apart),
  // with a cone limit on the swing of body's twist axis away from where it points now and a limit on the
  // twist about it. anchor (m) and twistAxis are in world space at the moment of joining; the limits
  // (degrees) are centred on the bodies' current relative pose. The two bodies no longer collide with each
  // other. Returns the joint's id, or -1 (with a warning) when either body is not in the world.
  struct JointLimits {
    float swing = 45;  // degrees either way
    float twist = 25;  // degrees either way
  };
  int AddJoint(Rigidbody* body, Rigidbody* connected, const Vector3& anchor, const Vector3& twistAxis,
               const JointLimits& limits);
  // An unknown id (or one whose bodies are gone) is ignored.
  void RemoveJoint(int id);
  size_t jointCount() const { return joints_.size(); }

  size_t bodyCount() const { return bodies_.size(); }
  // Every body in the world (an enabled Rigidbody on an active object), in no particular order: a copy, so
  // the caller may destroy what it finds.
  std::vector<Rigidbody*> Bodies() const;
  size_t colliderCount() const { return colliders_.size(); }
  size_t contactPairCount() const { return contacts_.pairCount(); }

 private:
  friend class PhysicsAccess;  // the one door for the components and the wheel simulation
  class LayerFilter;

  // --- registration (components call these from OnEnable/OnDisable and their setters) ---
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void QueueCollider(Collider* collider);
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void QueueBody(Rigidbody* body);
  void AddWheel(WheelCollider* wheel);
  void RemoveWheel(WheelCollider* wheel);
  void BodySettingsChanged(Rigidbody* body);  // mass, kinematic, locks, damping, gravity
  void BodyCenterOfMassChanged(Rigidbody* body);

  // --- building ---
  void RebuildCollider(Collider* collider);
  void BuildBody(Rigidbody* body);
  void ApplyBodySettings(Rigidbody* body);
  void TakeBodyOut(Rigidbody* body);
  void PutBodyIn(Rigidbody* body);
  void TakeColliderObjectOut(Collider* collider);
  void DetachFromOwner(Collider* collider);
  static Rigidbody* FindOwner(const Collider* collider);
  void PlaceColliderObject(Collider* collider);
  void PlaceFollowers(Rigidbody* body);

  // --- stepping ---
  void SyncColliders();
  void SyncBodies();
  void WriteBack();
  void RefreshDamping(float dt);
  void SyncJoints();
  void DropJointsOf(const Rigidbody* body);

  // --- queries ---
  float ClampRayLength(const Vector3& origin, float maxDistance) const;
  void NoteRay(const Vector3& from, const Vector3& to, bool hit);

  Engine* engine_ = nullptr;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<LayerFilter> filter_;
  std::unique_ptr<btIDebugDraw> debugDrawer_;

  std::array<uint32_t, LayerMask::kLayerCount> layerCollision_;  // bit j of entry i: layers i and j meet
  Vector3 gravity_{0, -9.81f, 0};
  float dampingStep_ = 0;  // s: the step time the bodies' Bullet damping was computed for

  physics::PhysicsRegistry<Rigidbody, physics::BodyState> bodies_;
  physics::PhysicsRegistry<Collider, physics::ColliderState> colliders_;
  std::vector<WheelCollider*> wheels_;
  std::vector<Collider*> colliderQueue_;
  std::vector<Rigidbody*> bodyQueue_;
  std::vector<std::unique_ptr<physics::JointState>> joints_;
  int nextJointId_ = 1;
  bool refilterAll_ = false;

  ContactTracker contacts_;
  uint64_t stepCount_ = 0;

  bool debugDrawing_ = false;
  PhysicsDebugLines debugLines_;
  PhysicsDebugLines rayLines_;  // rays cast since the last Render pass
};

}  // namespace tc
