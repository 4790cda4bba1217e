#pragma once
// Ragdoll: physics bodies for a character's bones, under a root object of their own, linked by joints.
// While animated the bodies are kinematic with their colliders off, their root is inactive (the physics
// world does not carry them at all, so they neither push the character's capsule nor get in the way of
// queries) and they stay where they are: only the bones' motion is noted. That is what makes a crowd cheap.
// SetRagdoll(true) hands the bones to the bodies: they join the world at once, dynamic with their colliders
// on (a blow or a query in the same frame meets them), keep the bones' last motion, fall, tumble and settle,
// and every frame the bones are placed where their bodies are.
//
// Bodies are added parent bone first. Each body sits at its bone's origin with the bone's rotation; its
// shape is placed by a centre in the bone's frame. A body added with a parent body gets a joint at its own
// origin (the bone's pivot) while ragdolling: a ball joint solved with the contacts, so the limbs never come
// apart, with a cone limit on how far the body swings from the pose it had when ragdolling began and a
// limit on its twist about its bone's y axis. Joined bodies do not collide with each other; the others of
// one ragdoll do, so shapes should leave a small gap where limbs cross.
//
// The root ("<object> Ragdoll") stands at the top of the scene, not below the character: a dynamic body
// below a moving object would be dragged along by it. It is destroyed with the ragdoll.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace tc {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Ragdoll : public Behaviour {
  TC_COMPONENT(Ragdoll)

 public:
  enum class Shape { Box, Capsule };

  Ragdoll() = default;
  Ragdoll(const Ragdoll& other);

  // Adds a body for bone; returns its index. size: a box's full edges (m), or for a capsule
  // (radius, height, unused) along the bone's y. center: m, in the bone's frame. mass: kg. parent: index of
  // the body of the parent bone, -1 for none (the root body).
  // limits: of the joint to the parent body (degrees).
  int AddBody(Transform* bone, Shape shape, const Vector3& size, const Vector3& center, float mass,
              int parent = -1, const PhysicsWorld::JointLimits& limits = {});

  void SetRagdoll(bool on);
  bool isRagdoll() const { return ragdoll_; }

  int bodyCount() const { return static_cast<int>(parts_.size()); }
  Rigidbody* body(int index) const;
  Transform* bone(int index) const;
  GameObject* bodyRoot() const;
  // m: how far the pivot of body index has come apart from where its parent holds it (0 for the root body).
  float JointGap(int index) const;

  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Part {
    Ref<Transform> bone;
    Ref<Rigidbody> body;
    Ref<Collider> collider;
    int parent = -1;
    PhysicsWorld::JointLimits limits;
    int joint = -1;                   // the physics world's joint id while ragdolling
    Vector3 anchorInParent{0, 0, 0};  // m, the pivot in the parent body's frame, taken when ragdolling starts
    Vector3 lastPosition{0, 0, 0};    // m, world, of the bone at the last animated frame
    Quaternion lastRotation{1, 0, 0, 0};
    Vector3 followedPosition{0, 0, 0};  // m, world, of the bone when the body last followed it
    Quaternion followedRotation{1, 0, 0, 0};
  };

  GameObject* EnsureRoot();
  void FollowBones(bool noteMotion);
  void Join();
  void Unjoin();

  std::vector<Part> parts_;
  Ref<GameObject> root_;
  bool ragdoll_ = false;
  bool settled_ = false;     // at rest, asleep
  float settleTime_ = 0;     // s the bodies have been slow
  float lastFrameTime_ = 0;  // s, of the frame the bones' motion was measured over
};

}  // namespace tc
