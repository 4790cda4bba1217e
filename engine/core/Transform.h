#pragma once
// Placement of a GameObject: local position, rotation and scale relative to its parent, with the world
// values cached and recomputed when the object or one of its ancestors moves. Children are ordered.
// Units: metres; angles in degrees where they appear as Euler angles.
//
// A placement that is not finite (NaN or infinite position, rotation or scale, a rotation without length) is
// refused and the transform keeps what it had, with one warning per object: one NaN would otherwise spread to
// every child, the camera and the physics body and never leave. Physics writes its poses back through the
// same setters, so a body that blew up cannot move its object into NaN either.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace tc {

enum class Space { World, Self };

class Transform final : public Component {
  TC_COMPONENT(Transform)

 public:
  Transform() = default;

  // --- hierarchy ---
  Transform* parent() const;
  // worldPositionStays keeps the world placement; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  // A direct child by name, or a path "a/b/c" below this transform.
  Transform* Find(std::string_view path) const;
  void DetachChildren();

  // --- local placement ---
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);

  // --- world placement ---
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  // Rotates by a quaternion about the local (Self) or world axes.
  void Rotate(const Quaternion& delta, Space relativeTo = Space::Self);
  // Turns +Z toward the target point, +Y toward worldUp.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;  // rotation only
  Vector3 InverseTransformDirection(const Vector3& world) const;
  Vector3 TransformVector(const Vector3& local) const;  // rotation and scale
  Vector3 InverseTransformVector(const Vector3& world) const;

  // Set whenever this transform or an ancestor moves; whoever reads it clears it (physics, rendering).
  bool hasChanged() const { return hasChanged_; }
  void SetHasChanged(bool changed) { hasChanged_ = changed; }

 private:
  friend class GameObject;
  friend class ObjectCloner;
  void MarkDirty();
  void Refresh() const;
  // Warns the first time this object refuses a placement; what names the value ("position").
  void RefuseNonFinite(const char* what);

  Vector3 localPosition_{0, 0, 0};  // m
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};

  // Cached world placement; valid when !dirty_. A dirty transform's descendants are dirty too.
  mutable Vector3 worldPosition_{0, 0, 0};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Vector3 worldScale_{1, 1, 1};
  mutable bool dirty_ = true;
  bool hasChanged_ = true;
  bool warnedNonFinite_ = false;
};

}  // namespace tc
