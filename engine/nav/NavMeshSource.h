#pragma once
// Static geometry for the navmesh: a box or a triangle mesh in the object's local space, with an area
// (NavArea.h). kNavAreaNotWalkable makes it an obstacle that carves the mesh (building footprints, walls).
// The mesh is built from every enabled source on an active object whose layer is in the build settings'
// layer mask; adding, removing or reshaping a source that counts makes the next navmesh query rebuild it,
// so scenes should put their sources in place while loading. Moving a source's object after the build
// does not move the mesh: sources are static.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace tc {

class NavSystem;

class NavMeshSource : public Behaviour {
  TC_COMPONENT(NavMeshSource)

 public:
  enum class Shape { Box, Mesh };

  NavMeshSource() = default;
  NavMeshSource(const NavMeshSource& other);

  Shape shape() const { return shape_; }
  int area() const { return area_; }
  const Vector3& center() const { return center_; }                   // m, local
  const Vector3& size() const { return size_; }                       // m, local
  const std::vector<Vector3>& vertices() const { return vertices_; }  // m, local
  const std::vector<int>& indices() const { return indices_; }        // three per triangle

  // A box of size centred on center (both in local metres).
  void SetBox(const Vector3& center, const Vector3& size);
  // Triangles in local metres, wound as NavBuildInput describes.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
  // 0..15; out-of-range areas are refused with a warning.
  void SetArea(int area);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  void Changed();

  Shape shape_ = Shape::Box;
  int area_ = 0;
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  // The serial number of the mesh this source went into, 0 for none; copies start at 0.
  unsigned builtInto_ = 0;
};

}  // namespace tc
