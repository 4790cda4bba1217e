/*
 * Keeps an object's placement as local values and derives the world values from them on demand.
 * Setters check the new value, write the local field and call MarkDirty, which flags the subtree;
 * world getters call Refresh, which rebuilds the cache from the parent chain. The hierarchy itself
 * lives in GameObject: parent_ points upward, while children_ or the scene's roots_ holds the
 * owning pointer, so reordering and reparenting move that pointer between positions or lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"
#include "engine/core/Scene.h"
#include "engine/math/Quat.h"

namespace tc {
namespace {
// An axis with zero scale has no inverse, so it yields 0 instead of infinity: (6, 4, 5) by (2, 0,
// 1) gives (3, 0, 5).
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
  auto div = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

// Three compares a set: cheap enough for every setter on the hot path.
bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// glm::normalize with the check folded into it, so a rotation costs one compare more: false for a quaternion
// with a NaN or infinite part or whose length overflows. Zero becomes the identity, as glm has it.
bool NormaliseFinite(const Quaternion& q, Quaternion& out) {
  const float lengthSquared = glm::dot(q, q);
  // NaN fails both compares and infinity fails the second, so both reach the last return, which
  // accepts nothing but a zero length.
  if (lengthSquared > 0.0f && lengthSquared <= std::numeric_limits<float>::max()) {
    out = q * (1.0f / std::sqrt(lengthSquared));
    return true;
  }
  out = Quaternion(1, 0, 0, 0);
  return lengthSquared == 0.0f;
}
}  // namespace

void Transform::RefuseNonFinite(const char* what) {
  if (warnedNonFinite_) return;
  warnedNonFinite_ = true;
  Log::Warning("transform of ", QuotedText(gameObject()->name()), ": refused a non-finite ", what,
               "; it keeps its last placement (later refusals on this object are not reported)");
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent_;
  return p ? p->transform_ : nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = gameObject()->children_;
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return children[static_cast<size_t>(index)]->transform_;
}

int Transform::GetSiblingIndex() const {
  GameObject* o = gameObject();
  const auto& list = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == o) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* o = gameObject();
  if (!o->parent_ && !o->scene_) return;
  auto& list = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == o; });
  if (it == list.end()) return;
  // Ownership is taken out first, so the erase removes an empty pointer and not the object.
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  // The index counts positions after the removal: moving A to 2 in A B C D leaves B C D, and the
  // insert gives B C A D, with A at 2. Negative values go to the front and large ones to the end.
  const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
}

// The huge index is clamped to the list size, which is the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

// Each pass consumes one path part and steps down one level, taking the first child in sibling
// order when names repeat. A part without a match ends the search with null, and so does an empty
// path; "a/" finds the same child as "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : at->gameObject()->children_) {
      if (child->name() == part) {
        next = child->transform_;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

void Transform::DetachChildren() {
  while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* o = gameObject();
  if (newParent == parent()) return;
  // IsChildOf also accepts the transform itself, so this refuses both self-parenting and a loop
  // through a descendant.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("SetParent: '", newParent->gameObject()->name(), "' is inside '", o->name(),
               "'; the parent stays as it was");
    return;
  }
  // Read before the detach, while the old parent still determines the world values.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  Engine& engine = Engine::Current();
  std::unique_ptr<GameObject> owned = engine.Detach(o);
  if (!owned) return;
  if (newParent) {
    GameObject* p = newParent->gameObject();
    o->parent_ = p;
    p->children_.push_back(std::move(owned));
    if (p->scene_ != o->scene_) {
      // The whole subtree has to name the new scene, not just the object being moved.
      std::function<void(GameObject*)> setScene = [&](GameObject* g) {
        g->scene_ = p->scene_;
        for (const auto& c : g->children_) setScene(c.get());
      };
      setScene(o);
    }
  } else {
    o->parent_ = nullptr;
    // An object without a parent stays in its current scene and goes to the end of the root list.
    o->scene_->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    if (newParent) {
      const Quaternion inv = glm::inverse(newParent->rotation());
      const Vector3 position = SafeDivide(inv * (worldPos - newParent->position()), newParent->lossyScale());
      Quaternion rotation;
      const bool rotationOk = NormaliseFinite(inv * worldRot, rotation);
      const Vector3 scale = SafeDivide(worldScale, newParent->lossyScale());
      // A nearly flat parent can overflow the division; the local values then stay as they were.
      if (IsFinite(position) && rotationOk && IsFinite(scale)) {
        localPosition_ = position;
        localRotation_ = rotation;
        localScale_ = scale;
      } else {
        RefuseNonFinite("placement under the new parent");
      }
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  dirty_ = false;  // force the walk: the new parent's state is not what the cache was built from
  MarkDirty();
  // Comes last, when links, scene and placement are already settled.
  engine.UpdateActivation(o);
}

void Transform::MarkDirty() {
  // Stopping here relies on the descendants of a dirty transform being dirty as well. Both flags
  // are tested because a reader may clear hasChanged_ while the cache is still stale, and the next
  // move must then set it again.
  if (dirty_ && hasChanged_) return;
  dirty_ = true;
  hasChanged_ = true;
  for (const auto& child : gameObject()->children_) child->transform_->MarkDirty();
}

void Transform::Refresh() const {
  // A clean transform has clean ancestors, because MarkDirty flags downward and the parent is
  // refreshed first below; the early return therefore needs no look up the chain.
  if (!dirty_) return;
  if (const Transform* p = parent()) {
    p->Refresh();
    // Normalising stops rounding errors from building up along a deep chain.
    worldRotation_ = glm::normalize(p->worldRotation_ * localRotation_);
    // Scale applies first, then rotation, then the offset: an unrotated parent at x = 10 with
    // scale 2 puts a child at local x = 3 at world x = 16.
    worldPosition_ = p->worldPosition_ + p->worldRotation_ * (p->worldScale_ * localPosition_);
    // Scales multiply per axis, so the skew that a rotated child gets under an unevenly scaled
    // parent is not represented.
    worldScale_ = p->worldScale_ * localScale_;
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  if (!IsFinite(p)) [[unlikely]] {
    RefuseNonFinite("position");
    return;
  }
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  Quaternion normalised;
  if (!NormaliseFinite(q, normalised)) [[unlikely]] {
    RefuseNonFinite("rotation");
    return;
  }
  localRotation_ = normalised;
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  if (!IsFinite(s)) [[unlikely]] {
    RefuseNonFinite("scale");
    return;
  }
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::position() const {
  Refresh();
  return worldPosition_;
}

Quaternion Transform::rotation() const {
  Refresh();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  Refresh();
  return worldScale_;
}

// The world setters check the local value they arrive at, which also catches a finite world value that
// overflows under a tiny parent scale. Written out rather than calling the local setters: these run for every
// moving object every frame, and the call cost more than the check.
void Transform::SetPosition(const Vector3& p) {
  const Transform* parentT = parent();
  // Undoes Refresh in reverse order: subtract the parent's position, rotate back, divide by its
  // scale. With the parent at x = 1 and scale 2, world x = 7 becomes local x = 3. On an axis where
  // the parent's scale is 0 the local value becomes 0.
  const Vector3 local = parentT ? SafeDivide(glm::inverse(parentT->rotation()) * (p - parentT->position()),
                                             parentT->lossyScale())
                                : p;
  if (!IsFinite(local)) [[unlikely]] {
    RefuseNonFinite("position");
    return;
  }
  localPosition_ = local;
  MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
  const Transform* parentT = parent();
  Quaternion local;
  if (!NormaliseFinite(parentT ? glm::inverse(parentT->rotation()) * q : q, local)) [[unlikely]] {
    RefuseNonFinite("rotation");
    return;
  }
  localRotation_ = local;
  MarkDirty();
}

// Each part is checked on its own, so a refused position still lets a valid rotation through.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  // A Self delta is rotated but not scaled, so its length stays in world metres; after a 90 degree
  // turn about Y, (0, 0, 1) moves the object along world +X.
  SetPosition(position() + (relativeTo == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Quaternion& delta, Space relativeTo) {
  if (relativeTo == Space::Self) {
    // The order of the product picks the axes: delta on the right turns about the object's own
    // axes, delta on the left about the world's.
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 dir = target - position();
  // Within a micrometre of the target (1e-6 squared is 1e-12) there is no usable direction, so the
  // rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Refresh();
  return worldPosition_ + worldRotation_ * (worldScale_ * local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Refresh();
  // Reverses TransformPoint, except that an axis with zero world scale returns 0, as its original
  // coordinate is lost.
  return SafeDivide(glm::inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  Refresh();
  return worldRotation_ * (worldScale_ * local);
}

// Leaves out the position, since a vector is a difference between points; otherwise it follows
// InverseTransformPoint, including 0 on axes of zero scale.
Vector3 Transform::InverseTransformVector(const Vector3& world) const {
  Refresh();
  return SafeDivide(glm::inverse(worldRotation_) * world, worldScale_);
}

}  // namespace tc
