/*
 * Turns the scene's navmesh sources into world-space triangles and boxes for the builder. Gather
 * filters with Counts and hands each accepted source to Append, which adds either the complete
 * shape or, for bad indices, nothing.
 */
#include "engine/nav/NavMeshSourceGatherer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"

namespace tc {

bool NavMeshSourceGatherer::Counts(const NavMeshSource& source, int layerMask) {
  const GameObject* object = source.gameObject();
  // The mask is shifted as unsigned so that bit 31 brings in no sign bits: mask 8 accepts layer 3,
  // since 8 >> 3 & 1 is 1.
  return object && source.enabled() && object->activeInHierarchy() &&
         (static_cast<unsigned>(layerMask) >> object->layer() & 1u) != 0;
}

void NavMeshSourceGatherer::Gather(const Engine& engine, int layerMask, NavBuildInput& out,
                                   std::vector<NavMeshSource*>* gathered) {
  for (NavMeshSource* source : engine.FindObjectsOfType<NavMeshSource>()) {
    if (!Counts(*source, layerMask)) continue;
    Append(*source, out);
    if (gathered) gathered->push_back(source);
  }
}

void NavMeshSourceGatherer::Append(const NavMeshSource& source, NavBuildInput& out) {
  const Transform& transform = *source.transform();
  if (source.shape() == NavMeshSource::Shape::Box) {
    const Vector3 half = source.size() * 0.5f;
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
      // Bits 0, 1 and 2 of i pick the sign of x, y and z: i = 5 is (+x, -y, +z).
      const Vector3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
      corners[i] = transform.TransformPoint(source.center() + local);
    }
    out.AddBox(corners, source.area());
    return;
  }
  const auto& indices = source.indices();
  const int vertexCount = static_cast<int>(source.vertices().size());
  if (indices.size() % 3 != 0) {
    Log::Warning("NavMeshSource on '", source.gameObject()->name(), "': ", indices.size(),
                 " indices are not whole triangles; the mesh is left out");
    return;
  }
  // All indices are checked before the first vertex is added, so a rejected mesh leaves out
  // untouched.
  for (int index : indices) {
    if (index < 0 || index >= vertexCount) {
      Log::Warning("NavMeshSource on '", source.gameObject()->name(), "': index ", index, " but ",
                   vertexCount, " vertices; the mesh is left out");
      return;
    }
  }
  // A mirroring transform turns faces inside out.
  const Vector3 scale = transform.lossyScale();
  // Scale (-1, 1, 1) mirrors, while (-1, -1, 1) is only a half turn and keeps the winding.
  const bool mirrored = scale.x * scale.y * scale.z < 0;
  // Indices count from the source's own first vertex; with 100 vertices already in out, index 2
  // becomes 102.
  const int base = out.vertexCount();
  for (const Vector3& v : source.vertices()) out.AddVertex(transform.TransformPoint(v));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = base + indices[i], b = base + indices[i + 1], c = base + indices[i + 2];
    if (mirrored) {
      out.AddTriangle(a, c, b, source.area());
    } else {
      out.AddTriangle(a, b, c, source.area());
    }
  }
}

}  // namespace tc
