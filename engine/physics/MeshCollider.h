#pragma once
// A triangle mesh for static level geometry (streets, buildings, ramps). Rays do not hit the back of its
// triangles, so a ray from inside a closed mesh leaves it without a hit. On a body (a moving prop) the mesh
// collides as its convex hull, since a triangle soup has no volume to push.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace tc {

class MeshCollider : public Collider {
  TC_COMPONENT(MeshCollider)

 public:
  MeshCollider() = default;

  // vertices in m, local; three indices per triangle, counter-clockwise seen from the front. A bad index
  // list (not a multiple of three, or an index past the vertices) is refused with one error line and the
  // collider keeps its previous mesh.
  bool SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool onBody) override;
  bool ContainsLocalPoint(const Vector3&, const Vector3&) const override { return false; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace tc
