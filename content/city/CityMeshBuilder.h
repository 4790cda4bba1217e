#pragma once
// Collects coloured, textured faces into one mesh, so a block's walls or a street's furniture draw in one
// call. Texture coordinates are given in tiles (metres divided by the texture's tile size), so a window
// texture repeats per floor and bay whatever the wall's size.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Mesh.h"

namespace tc {

class CityMeshBuilder {
 public:
  // A flat four-sided face a-b-c-d (in order around it); normal is the way it looks, the winding follows.
  void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& normal,
            Color32 color, Vector2 uvA = {0, 0}, Vector2 uvC = {1, 1});
  // A horizontal rectangle facing up at height y (m).
  void Top(float minX, float minZ, float maxX, float maxZ, float y, Color32 color);
  // An axis-aligned box between the corners (m); bottom face left out unless asked for.
  void Box(const Vector3& min, const Vector3& max, Color32 color, bool withBottom = false);
  // A box of size (m) standing on foot, turned by yaw (degrees) about +Y.
  void TurnedBox(const Vector3& foot, const Vector3& size, float yaw, Color32 color);
  // Upright prism with sides faces (m).
  void Cylinder(const Vector3& foot, float radius, float height, int sides, Color32 color);
  // A faceted ball (an icosahedron) of radius (m), squashed vertically by squash.
  void Ball(const Vector3& centre, float radius, float squash, Color32 color);
  // Four walls of a box from y0 to y1 (m) with tiled texture coordinates; uOffset shifts the tiling.
  void Walls(float minX, float minZ, float maxX, float maxZ, float y0, float y1, Color32 color, Vector2 tile,
             float uOffset);

  bool empty() const { return triangles_.empty(); }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  MeshPtr ToMesh(std::string name) const;

 private:
  void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, Color32 color);

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color32> colors_;
  std::vector<uint32_t> triangles_;
};

}  // namespace tc
