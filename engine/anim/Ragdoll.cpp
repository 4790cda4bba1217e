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
Ragdoll::Ragdoll(const Ragdoll& other)
    : Behaviour(other), jointFrequency(other.jointFrequency), jointDampingRatio(other.jointDampingRatio) {}

GameObject* Ragdoll::EnsureRoot() {
  if (!root_) root_ = GameObject::Create(gameObject()->name() + " Ragdoll");
  return root_.Get();
}

GameObject* Ragdoll::bodyRoot() const {
  return root_ ? root_.Get() : nullptr;
}

Rigidbody* Ragdoll::body(int index) const {
  return parts_.at(static_cast<size_t>(index)).body.Get();
}

Transform* Ragdoll::bone(int index) const {
  return parts_.at(static_cast<size_t>(index)).bone.Get();
}

int Ragdoll::AddBody(Transform* boneTransform, Shape shape, const Vector3& size, const Vector3& center,
                     float mass, int parent) {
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
  part.lastPosition = boneTransform->position();
  part.lastRotation = boneTransform->rotation();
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
    for (Part& p : parts_) {
      if (p.parent < 0 || !p.body) continue;
      const Part& parent = parts_[static_cast<size_t>(p.parent)];
      if (parent.body)
        p.anchorInParent = parent.body->transform()->InverseTransformPoint(p.body->transform()->position());
    }
    return;
  }
  for (Part& p : parts_) {
    if (p.collider) p.collider->SetEnabled(false);
    if (p.body) p.body->SetKinematic(true);
  }
  FollowBones(false);
}

float Ragdoll::JointGap(int index) const {
  const Part& p = parts_.at(static_cast<size_t>(index));
  if (p.parent < 0 || !p.body) return 0;
  const Part& parent = parts_[static_cast<size_t>(p.parent)];
  if (!parent.body) return 0;
  return glm::length(parent.body->transform()->TransformPoint(p.anchorInParent) -
                     p.body->transform()->position());
}

void Ragdoll::ApplyJoint(const Part& p) {
  const Part& parentPart = parts_[static_cast<size_t>(p.parent)];
  Rigidbody* child = p.body.Get();
  Rigidbody* parent = parentPart.body.Get();
  if (child == nullptr || parent == nullptr) return;
  const Vector3 pivotOnParent = parent->transform()->TransformPoint(p.anchorInParent);
  const Vector3 pivotOnChild = child->transform()->position();
  // A spring on the reduced mass keeps the same feel whatever the limbs weigh.
  const float reduced = child->mass() * parent->mass() / std::max(child->mass() + parent->mass(), 1e-6f);
  const float stiffness = reduced * jointFrequency * jointFrequency;       // N/m
  const float damping = 2 * reduced * jointFrequency * jointDampingRatio;  // N·s/m
  const Vector3 relative = parent->GetPointVelocity(pivotOnParent) - child->GetPointVelocity(pivotOnChild);
  const Vector3 force = (pivotOnParent - pivotOnChild) * stiffness + relative * damping;
  child->AddForceAtPosition(force, pivotOnChild);
  parent->AddForceAtPosition(-force, pivotOnParent);
}

void Ragdoll::FixedUpdate() {
  if (!ragdoll_) return;
  // The pivot springs never quite agree with the floor contacts and would keep a fallen heap trembling;
  // once everything has been slow for a moment the heap is put to sleep with the springs off, until
  // something knocks it about again.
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
    return;
  }
  for (const Part& p : parts_) {
    if (p.parent >= 0) ApplyJoint(p);
  }
}

void Ragdoll::FollowBones(bool noteMotion) {
  for (Part& p : parts_) {
    if (!p.bone || !p.body) continue;
    if (noteMotion) {
      p.lastPosition = p.body->transform()->position();
      p.lastRotation = p.body->transform()->rotation();
    }
    // Kinematic bodies follow their transforms at the next step.
    p.body->transform()->SetPositionAndRotation(p.bone->position(), p.bone->rotation());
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
  if (root_ && Engine::HasCurrent()) Engine::Current().Destroy(root_.Get());
}

}  // namespace tc
