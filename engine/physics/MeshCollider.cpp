/*
 * Checks and stores a triangle mesh, then turns it into a Bullet shape when asked. SetMesh
 * replaces both arrays together and reports the change through ShapeChanged; BuildShape later
 * makes a convex hull for a collider on a body, or a triangle mesh with its own scaled copy of the
 * data otherwise.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tc {
namespace {

// The scaled arrays Bullet's mesh shape reads; they live as long as the shape.
struct MeshStorage {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;

  MeshStorage(const std::vector<Vector3>& source, const std::vector<uint32_t>& sourceIndices,
              const Vector3& scale) {
    vertices.reserve(source.size() * 3);
    for (const Vector3& v : source) {
      vertices.push_back(v.x * scale.x);
      vertices.push_back(v.y * scale.y);
      vertices.push_back(v.z * scale.z);
    }
    indices.assign(sourceIndices.begin(), sourceIndices.end());
    // Bullet keeps these raw pointers instead of copying the data, so neither vector may grow or
    // be reassigned while the shape exists.
    array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices.size() / 3), indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(source.size()), vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  }
};

// Base-from-member: the storage is built before the shape that points into it.
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
 public:
  OwnedMeshShape(const std::vector<Vector3>& source, const std::vector<uint32_t>& sourceIndices,
                 const Vector3& scale)
      : MeshStorage(source, sourceIndices, scale), btBvhTriangleMeshShape(array.get(), true) {}
};

}  // namespace

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  const char* problem = nullptr;
  // Both checks run before anything is stored, so a refused mesh leaves the old arrays and shape
  // alone. With 4 vertices the highest valid index is 3.
  if (indices.size() % 3 != 0) problem = "the index count is not a multiple of 3";
  for (uint32_t i : indices) {
    if (i >= vertices.size()) problem = "an index points past the vertices";
  }
  if (problem) {
    Log::Error("MeshCollider on '", gameObject() ? gameObject()->name() : std::string("?"), "': ", problem,
               " (", vertices.size(), " vertices, ", indices.size(), " indices); the previous mesh stays");
    return false;
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
  return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, bool onBody) {
  if (indices_.empty()) return nullptr;
  if (onBody) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Going through the indices leaves out vertices that no triangle uses. The bounds are computed
    // once after the loop, not per point.
    for (uint32_t i : indices_) {
      const Vector3& v = vertices_[i];
      hull->addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
    }
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    return hull;
  }
  return std::make_unique<OwnedMeshShape>(vertices_, indices_, scale);
}

}  // namespace tc
