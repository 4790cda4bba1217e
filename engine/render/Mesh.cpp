/*
 * Stores the vertex and triangle arrays and raises the version on each accepted change, so a GPU
 * copy can tell it is stale. Vertices go in before triangles, because SetTriangles checks indices
 * against the current vertex count, and RecalculateNormals needs both. RecalculateBounds on its
 * own leaves the version alone.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace tc {

// gpuHandle and version_ are left out, so they start at 0 and 1 and the copy claims a slot of its
// own.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      tangents_(other.tangents_),
      uv_(other.uv_),
      colors_(other.colors_),
      triangles_(other.triangles_),
      bounds_(other.bounds_) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name_ = other.name_;
  vertices_ = other.vertices_;
  normals_ = other.normals_;
  tangents_ = other.tangents_;
  uv_ = other.uv_;
  colors_ = other.colors_;
  triangles_ = other.triangles_;
  bounds_ = other.bounds_;
  // Counts on from this mesh's own version; taking over the other's could repeat the number
  // already uploaded and hide the new data.
  Changed();
  return *this;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  RecalculateBounds();
  Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
  tangents_ = std::move(tangents);
  Changed();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Changed();
}

void Mesh::SetColors(std::vector<Color32> colors) {
  colors_ = std::move(colors);
  Changed();
}

bool Mesh::SetTriangles(std::vector<uint32_t> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("mesh '", name_, "': ", triangles.size(), " triangle indices is not a multiple of 3");
    return false;
  }
  // All indices are checked before anything is stored, so a refused list leaves triangles and
  // version as they were. With 4 vertices, 0 to 3 pass.
  for (uint32_t index : triangles) {
    if (index >= vertices_.size()) {
      Log::Error("mesh '", name_, "': triangle index ", index, " is past its ", vertices_.size(),
                 " vertices");
      return false;
    }
  }
  triangles_ = std::move(triangles);
  Changed();
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = Bounds();
  Changed();
}

void Mesh::RecalculateNormals() {
  // Sums are kept per index, so vertices duplicated at one position get separate normals and the
  // edge there stays hard.
  std::vector<Vector3> sums(vertices_.size(), Vector3(0.0f));
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // The cross product's length is twice the face's area, which weights the mean.
    const Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  for (Vector3& n : sums) {
    const float length = glm::length(n);
    // A vertex that no face uses, or whose faces cancel out, has a zero sum and gets up instead of
    // a division by 0.
    n = length > 0 ? n / length : Vector3(0, 1, 0);
  }
  normals_ = std::move(sums);
  Changed();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex: starting from 0 would stretch a box spanning 5 to 7 into 0 to 7.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace tc
