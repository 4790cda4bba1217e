#pragma once
// Parts of one look gathered into one mesh, each placed in the mesh's space and painted in its own colour
// (vertex colours, which the draw multiplies by the material's colour). A vehicle drawn as a few merged
// meshes instead of twenty parts costs the software rasterizer a few draws instead of twenty.
#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace tc {

class MeshMerger {
 public:
  void Add(const Mesh& part, const Vector3& position, const Quaternion& rotation, Color color);
  // The merged mesh, named; null when nothing was added.
  MeshPtr Finish(const char* name) const;

 private:
  std::vector<Vector3> vertices_, normals_;
  std::vector<Vector2> uv_;
  std::vector<Color32> colors_;
  std::vector<uint32_t> triangles_;
};

}  // namespace tc
