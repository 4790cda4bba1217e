#pragma once
// What the world keeps for each registered collider and body: the Bullet objects and the bookkeeping that
// ties them to the scene. Private to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/physics/PhysicsProxy.h"

namespace tc {
class Collider;
class PhysicsWorld;
class Rigidbody;
}  // namespace tc

namespace tc::physics {

struct ColliderState {
  PhysicsWorld* world = nullptr;
  size_t index = 0;        // in the world's collider list
  bool queued = false;     // waiting in the world's rebuild list
  bool shapeDirty = true;  // the shape must be built again
  std::unique_ptr<btCollisionShape> shape;
  Vector3 shapeScale{1, 1, 1};  // lossyScale the shape was built for
  bool shapeOnBody = false;     // the shape was built to move with a body

  // Its own collision object: a static solid, or a trigger (static or following its body).
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;
  PhysicsProxy proxy;

  Rigidbody* owner = nullptr;                          // the body it moves with, or null
  btTransform bodyLocal = btTransform::getIdentity();  // shape pose relative to the owner's object (m)
  int childIndex = -1;                                 // index among the owner's solid colliders, or -1
  int layer = 0;                                       // the object's layer when last filtered

  // Whether any behaviour would hear this collider's messages, cached against the component counts of the
  // collider's object and its body's object.
  size_t ownComponentCount = SIZE_MAX;
  size_t bodyComponentCount = SIZE_MAX;
  bool hasReceivers = false;
};

struct BodyState {
  PhysicsWorld* world = nullptr;
  size_t index = 0;     // in the world's body list
  bool queued = false;  // waiting in the world's rebuild list
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;  // stands in while the body has no solid collider
  PhysicsProxy proxy;
  bool inWorld = false;
  bool direct = false;  // the body uses its single collider's shape without a compound

  std::vector<Collider*> solids;    // in compound child order
  std::vector<Collider*> triggers;  // trigger colliders that follow the body
  uint64_t wheelStep = 0;           // world step of wheelContacts
  int wheelContacts = 0;            // wheels of this body on the ground in that step
  Vector3 com{0, 0, 0};             // m, local centre of mass in use
  int layer = 0;                    // the object's layer when last filtered

  // Poses before and after the last step that moved the body, for interpolation.
  Vector3 prevPosition{0, 0, 0}, position{0, 0, 0};
  Quaternion prevRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};
  uint64_t poseStep = 0;             // world step that wrote position/rotation
  Vector3 preStepVelocity{0, 0, 0};  // m/s, just before the current step

  bool kinematicMoved = false;  // a kinematic body was moved before this step
  bool hasMovePosition = false, hasMoveRotation = false;
  Vector3 movePosition{0, 0, 0};
  Quaternion moveRotation{1, 0, 0, 0};
};

// A joint between two bodies (PhysicsWorld::AddJoint).
struct JointState {
  int id = 0;
  Rigidbody* body = nullptr;
  Rigidbody* connected = nullptr;
  btTransform inBody;                               // joint frame in the body's object space (x = twist axis)
  btTransform inConnected;                          // the same frame in the connected object's space
  Vector3 bodyCom{0, 0, 0}, connectedCom{0, 0, 0};  // m, the centres of mass the constraint was framed for
  std::unique_ptr<btConeTwistConstraint> constraint;
};

}  // namespace tc::physics

namespace tc {
class Transform;
}

namespace tc::physics {

// Pose of an object without its scale.
btTransform ObjectPose(const Transform& transform);
// Pose of a collider's shape: its object's pose moved by the (scaled) centre.
btTransform ColliderPose(const Collider& collider);
// The collider behind a collision object (for a body, the solid collider of the given compound child).
Collider* ColliderOf(const btCollisionObject* object, int childIndex);
inline const PhysicsProxy* ProxyOf(const btCollisionObject* object) {
  return static_cast<const PhysicsProxy*>(object->getUserPointer());
}

}  // namespace tc::physics
