#pragma once
// Triangle geometry on the CPU: positions (m, object space), optional per-vertex normals, tangents,
// texture coordinates and colours, and triangles as index triples. Procedural meshes come from
// MeshFactory; dynamic meshes (tyre marks, say) are rebuilt by handing new arrays over every frame they
// change. Every change bumps `version`, which tells the renderer to upload again; nothing here needs a GPU.
//
// Front faces wind clockwise seen from outside, so Cross(b - a, c - a) points the way the face looks.
// Attribute arrays that do not match the vertex count when drawn are ignored (normals default to up,
// texture coordinates to 0, colours to white); indices past the vertex count are refused when set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/BoundsTransform.h"
#include "engine/render/Image.h"

namespace tc {

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}
  // A copy is a new mesh with the same data; it gets its own GPU copy.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector4>& tangents() const { return tangents_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color32>& colors() const { return colors_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetTangents(std::vector<Vector4> tangents);
  void SetUVs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color32> colors);
  // False (with an error line, the old triangles kept) when the count is not a multiple of 3 or an index
  // is past the vertex count.
  bool SetTriangles(std::vector<uint32_t> triangles);
  void Clear();

  // Smooth normals: each vertex gets the area-weighted mean of the faces that use it.
  void RecalculateNormals();
  // Object-space box around the vertices (kept up to date by SetVertices; this is for symmetry with
  // code that edits and then asks explicitly).
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  uint64_t version() const { return version_; }

  // Owned by the renderer: which GPU copy belongs to this mesh.
  mutable uintptr_t gpuHandle = 0;

 private:
  void Changed() { ++version_; }

  std::string name_;
  std::vector<Vector3> vertices_;  // m
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uv_;
  std::vector<Color32> colors_;
  std::vector<uint32_t> triangles_;
  Bounds bounds_;
  uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace tc
