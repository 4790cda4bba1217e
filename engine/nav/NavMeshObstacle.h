#pragma once
// A box or an upright cylinder that carves the navmesh while enabled (a parked car, a barrier, a stall):
// paths plan around it and agents whose path crossed it replan. The shape is in the object's local space
// and follows the object: a move of more than kMoveThreshold (or a turn of more than kTurnThreshold)
// carves again at the next navigation step. Boxes turn with the object about the vertical axis only; tilt
// is ignored. The carved hole is the shape grown by the mesh's agent radius (agents keep their centre that
// far away), reaching from the agent's climb below the shape to its top. Carving rebuilds the touched tiles
// (see NavMeshData), so keep obstacles small and still.
#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace tc {

class NavSystem;

class NavMeshObstacle : public Behaviour {
  TC_COMPONENT(NavMeshObstacle)

 public:
  enum class Shape { Box, Cylinder };
  static constexpr float kMoveThreshold = 0.1f;  // m
  static constexpr float kTurnThreshold = 2.0f;  // degrees

  NavMeshObstacle() = default;
  NavMeshObstacle(const NavMeshObstacle& other);

  Shape shape() const { return shape_; }
  const Vector3& center() const { return center_; }  // m, local
  const Vector3& size() const { return size_; }      // m, local; a cylinder's diameter is size.x
  void SetBox(const Vector3& center, const Vector3& size);
  // An upright cylinder of radius and height (m) centred on center.
  void SetCylinder(const Vector3& center, float radius, float height);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  void Reshaped();

  Shape shape_ = Shape::Box;
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};

  // Engine state, reset in copies.
  NavSystem* system_ = nullptr;
  unsigned ref_ = 0;           // the tile cache's obstacle, 0 while none is carved
  unsigned carvedInMesh_ = 0;  // the mesh serial ref_ belongs to
  bool reshaped_ = false;
  bool warned_ = false;
  Vector3 carvedAt_{0, 0, 0};  // m, world centre when carved
  float carvedYaw_ = 0;        // degrees
  Vector3 carvedScale_{1, 1, 1};
};

}  // namespace tc
