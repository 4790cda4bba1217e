#pragma once
// The geometry a navmesh is built from: world-space triangles, each with an area (NavArea.h). Front faces
// wind clockwise seen from outside, so Cross(b - a, c - a) points the way a face looks; faces that look up
// within the slope limit are walkable, all other faces are solid only. Gatherers fill it
// (NavMeshSourceGatherer from NavMeshSource components; physics colliders next) and NavMeshBuilder turns it
// into a mesh.
//
// Boxes that stand upright (turned about the vertical axis only) are kept as solid boxes rather than twelve
// triangles: the builder fills their cells directly, which is what a city of slabs and buildings is made of
// and several times cheaper than voxelising big faces. Their top is walkable unless their area says not.
#include <vector>

#include "engine/math/MathTypes.h"

namespace tc {

struct NavBuildBox {
  Vector3 center{0, 0, 0};       // m
  Vector3 halfExtents{0, 0, 0};  // m, along the box's own axes
  float yaw = 0;                 // radians about +Y; positive turns +Z toward +X
  int area = 0;
};

struct NavBuildInput {
  std::vector<float> vertices;       // m, x y z per vertex
  std::vector<int> triangles;        // three vertex indices per triangle
  std::vector<unsigned char> areas;  // one area index per triangle
  std::vector<NavBuildBox> boxes;

  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(areas.size()); }
  bool empty() const { return areas.empty() && boxes.empty(); }

  int AddVertex(const Vector3& p);
  void AddTriangle(int a, int b, int c, int area);
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area);
  // A box from its eight corners, indexed by bits: bit 0 picks +x, bit 1 +y, bit 2 +z of the box's own axes.
  // An upright box becomes a NavBuildBox; a tilted, sheared or mirrored one twelve outward-facing triangles.
  void AddBox(const Vector3 (&corners)[8], int area);
  void AddTriangles(const Vector3 (&corners)[8], int area);
  void Append(const NavBuildInput& other);
  void Clear();
};

}  // namespace tc
