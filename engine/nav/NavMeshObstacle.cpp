/*
 * Holds the obstacle's shape and keeps it registered with the navigation system between enable and
 * disable. Nothing is carved here: a change only raises a flag, and the system carves later.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavSystem.h"

namespace tc {

NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : Behaviour(other), shape_(other.shape_), center_(other.center_), size_(other.size_) {}

void NavMeshObstacle::SetBox(const Vector3& center, const Vector3& size) {
  shape_ = Shape::Box;
  center_ = center;
  size_ = size;
  Reshaped();
}

void NavMeshObstacle::SetCylinder(const Vector3& center, float radius, float height) {
  shape_ = Shape::Cylinder;
  center_ = center;
  // Stored as full extents: radius 0.5 and height 2 give (1, 2, 1).
  size_ = Vector3(radius * 2, height, radius * 2);
  Reshaped();
}

void NavMeshObstacle::OnEnable() {
  system_ = &NavSystem::Get();
  system_->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
  if (system_) system_->RemoveObstacle(*this);
  system_ = nullptr;
}

void NavMeshObstacle::Reshaped() {
  reshaped_ = true;
  if (system_) system_->AddObstacle(*this);
}

}  // namespace tc
