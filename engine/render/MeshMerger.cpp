/*
 * Appends placed copies of parts to shared arrays, then builds one mesh from them. Finish copies
 * the arrays, so more parts can be added and Finish called again.
 */
#include "engine/render/MeshMerger.h"

#include <memory>

namespace tc {

void MeshMerger::Add(const Mesh& part, const Vector3& position, const Quaternion& rotation, Color color) {
  // Taken before the part's vertices are appended, since its indices count from its own first
  // vertex.
  const auto base = static_cast<uint32_t>(vertices_.size());
  const Color32 c = color.ToColor32();
  for (const Vector3& v : part.vertices()) vertices_.push_back(position + rotation * v);
  for (const Vector3& n : part.normals()) normals_.push_back(rotation * n);
  for (const Vector2& uv : part.uv()) uv_.push_back(uv);
  colors_.insert(colors_.end(), part.vertices().size(), c);
  for (uint32_t t : part.triangles()) triangles_.push_back(base + t);
}

MeshPtr MeshMerger::Finish(const char* name) const {
  if (triangles_.empty()) return nullptr;
  auto mesh = std::make_shared<Mesh>(name);
  mesh->SetVertices(vertices_);
  // One part without normals leaves this array short and the rest misaligned, so the normals of
  // all parts are recalculated.
  if (normals_.size() == vertices_.size()) mesh->SetNormals(normals_);
  if (uv_.size() == vertices_.size()) mesh->SetUVs(uv_);
  mesh->SetColors(colors_);
  mesh->SetTriangles(triangles_);
  if (normals_.size() != vertices_.size()) mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace tc
