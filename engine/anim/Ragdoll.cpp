#include "engine/anim/Ragdoll.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace tc {

namespace {

constexpr float kSettleSpeed = 0.2f;  // m/s: slower than this the heap counts as coming to rest
constexpr float kSettleTime = 0.5f;   // s of being that slow before it is put to sleep

}  // namespace

// Copies get the tuning only: the bodies belong to the original's bones, and the prefab code that built
// them adds the copy's own.
Ragdoll::Ragdoll(const Ragdoll& other) : Behaviour(other) {}

GameObject* Ragdoll::EnsureRoot() {
  if (!root_) {
    root_ = GameObject::Create(gameObject()->name() + " Ragdoll");
    root_->SetActive(ragdoll_);
  }
  return root_.Get();
}

GameObject* Ragdoll::bodyRoot() const { return root_ ? root_.Get() : nullptr; }

Rigidbody* Ragdoll::body(int index) const { return parts_.at(static_cast<size_t>(index)).body.Get(); }

Transform* Ragdoll::bone(int index) const { return parts_.at(static_cast<size_t>(index)).bone.Get(); }

int Ragdoll::AddBody(Transform* boneTransform, Shape shape, const Vector3& size, const Vector3& center,
                     float mass, int parent, const PhysicsWorld::JointLimits& limits) {
  if (boneTransform == nullptr || parent >= bodyCount()) {
    Log::Error("Ragdoll on ", gameObject()->name(),
               ": a body needs a bone and a parent body added before it");
    return -1;
  }
  GameObject* o = GameObject::Create(boneTransform->gameObject()->name(), EnsureRoot()->transform());
  o->transform()->SetPositionAndRotation(boneTransform->position(), boneTransform->rotation());
  Collider* collider = nullptr;
  if (shape == Shape::Box) {
    collider = o->AddComponent<BoxCollider>(size);
  } else {
    collider = o->AddComponent<CapsuleCollider>(size.x, size.y);
  }
  collider->SetCenter(center);
  collider->SetEnabled(ragdoll_);
  auto* rigidbody = o->AddComponent<Rigidbody>();
  rigidbody->SetMass(mass);
  rigidbody->SetKinematic(!ragdoll_);
  // A little damping lets a heap of limbs come to rest instead of rocking for ever.
  rigidbody->SetDrag(0.5f);
  rigidbody->SetAngularDrag(3.0f);

  Part part;
  part.bone = boneTransform;
  part.body = rigidbody;
  part.collider = collider;
  part.parent = parent;
  part.limits = limits;
  part.lastPosition = part.followedPosition = boneTransform->position();
  part.lastRotation = part.followedRotation = boneTransform->rotation();
  parts_.push_back(part);
  return bodyCount() - 1;
}

void Ragdoll::SetRagdoll(bool on) {
  if (on == ragdoll_) return;
  ragdoll_ = on;
  settled_ = false;
  settleTime_ = 0;
  if (on) {
    // Start from the pose on screen, moving as the bones moved over the last frame.
    const float dt = lastFrameTime_ > 0 ? lastFrameTime_ : Time::fixedDeltaTime();
    for (Part& p : parts_) {
      if (!p.bone || !p.body) continue;
      Transform* t = p.body->transform();
      const Vector3 now = p.bone->position();
      t->SetPositionAndRotation(now, p.bone->rotation());
      p.body->SetKinematic(false);
      if (p.collider) p.collider->SetEnabled(true);
      p.body->SetVelocity((now - p.lastPosition) / dt);
    }
    // Into the world only now, with the pose and the motion they start from.
    if (root_) root_->SetActive(true);
    for (Part& p : parts_) {
      if (p.parent < 0 || !p.body) continue;
      const Part& parent = parts_[static_cast<size_t>(p.parent)];
      if (parent.body)
        p.anchorInParent = parent.body->transform()->InverseTransformPoint(p.body->transform()->position());
    }
    Join();
    return;
  }
  Unjoin();
  for (Part& p : parts_) {
    if (p.collider) p.collider->SetEnabled(false);
    if (p.body) p.body->SetKinematic(true);
  }
  FollowBones(false);
  if (root_) root_->SetActive(false);
}

float Ragdoll::JointGap(int index) const {
  const Part& p = parts_.at(static_cast<size_t>(index));
  if (p.parent < 0 || !p.body) return 0;
  const Part& parent = parts_[static_cast<size_t>(p.parent)];
  if (!parent.body) return 0;
  return glm::length(parent.body->transform()->TransformPoint(p.anchorInParent) -
                     p.body->transform()->position());
}

void Ragdoll::Join() {
  PhysicsWorld& world = PhysicsWorld::Get();
  world.SyncPending();  // the bodies must be in the world, dynamic, before they are joined
  for (Part& p : parts_) {
    if (p.parent < 0 || !p.body) continue;
    const Part& parent = parts_[static_cast<size_t>(p.parent)];
    if (!parent.body) continue;
    const Transform* t = p.body->transform();
    p.joint = world.AddJoint(p.body.Get(), parent.body.Get(), t->position(), t->up(), p.limits);
  }
}

void Ragdoll::Unjoin() {
  PhysicsWorld* world = PhysicsWorld::Find();
  for (Part& p : parts_) {
    if (world && p.joint >= 0) world->RemoveJoint(p.joint);
    p.joint = -1;
  }
}

void Ragdoll::FixedUpdate() {
  if (!ragdoll_) return;
  // A heap of jointed limbs on the floor keeps trembling on the contacts long after it has come to rest;
  // once everything has been slow for a moment it is put to sleep, until something knocks it about again.
  float fastest = 0;
  for (const Part& p : parts_) {
    if (p.body) fastest = std::max(fastest, glm::length(p.body->velocity()));
  }
  if (settled_) {
    if (fastest <= kSettleSpeed) return;
    settled_ = false;
    settleTime_ = 0;
  }
  settleTime_ = fastest < kSettleSpeed ? settleTime_ + Time::fixedDeltaTime() : 0.0f;
  if (settleTime_ >= kSettleTime) {
    settled_ = true;
    for (const Part& p : parts_) {
      if (!p.body) continue;
      p.body->SetVelocity(Vector3(0));
      p.body->SetAngularVelocity(Vector3(0));
      p.body->Sleep();
    }
  }
}

void Ragdoll::FollowBones(bool noteMotion) {
  for (Part& p : parts_) {
    if (!p.bone || !p.body) continue;
    if (noteMotion) {
      p.lastPosition = p.followedPosition;
      p.lastRotation = p.followedRotation;
    }
    p.followedPosition = p.bone->position();
    p.followedRotation = p.bone->rotation();
    // Out of the world nothing meets the bodies: they are placed on their bones only when they take over
    // (SetRagdoll), and a crowd's every bone is not moved twice a frame.
  }
}

void Ragdoll::LateUpdate() {
  if (!ragdoll_) {
    lastFrameTime_ = Time::deltaTime();
    FollowBones(true);
    return;
  }
  // Parents come first in the list, so a bone placed here is not moved again by its parent afterwards.
  for (const Part& p : parts_) {
    if (!p.bone || !p.body) continue;
    const Transform* t = p.body->transform();
    p.bone->SetPositionAndRotation(t->position(), t->rotation());
  }
}

void Ragdoll::OnDestroy() {
  Unjoin();
  if (root_ && Engine::HasCurrent()) Engine::Current().Destroy(root_.Get());
}

}  // namespace tc
