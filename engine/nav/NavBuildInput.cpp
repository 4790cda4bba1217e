#include "engine/nav/NavBuildInput.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace tc {

int NavBuildInput::AddVertex(const Vector3& p) {
  vertices.insert(vertices.end(), {p.x, p.y, p.z});
  return vertexCount() - 1;
}

void NavBuildInput::AddTriangle(int a, int b, int c, int area) {
  triangles.insert(triangles.end(), {a, b, c});
  areas.push_back(static_cast<unsigned char>(area));
}

void NavBuildInput::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area) {
  const int i = AddVertex(a);
  AddVertex(b);
  AddVertex(c);
  AddTriangle(i, i + 1, i + 2, area);
}

void NavBuildInput::AddBox(const Vector3 (&corners)[8], int area) {
  const Vector3 ax = corners[1] - corners[0];
  const Vector3 ay = corners[2] - corners[0];
  const Vector3 az = corners[4] - corners[0];
  const float lx = glm::length(ax), ly = glm::length(ay), lz = glm::length(az);
  // Upright: the box's y axis is the world's, x and z lie flat and square to each other (no shear, no
  // mirror). The tolerance is a thousandth of the axis length: well below a voxel for any sane size.
  constexpr float kTolerance = 1e-3f;
  const bool upright = lx > 0 && ly > 0 && lz > 0 && std::abs(ay.x) <= kTolerance * ly &&
                       std::abs(ay.z) <= kTolerance * ly && ay.y > 0 && std::abs(ax.y) <= kTolerance * lx &&
                       std::abs(az.y) <= kTolerance * lz &&
                       std::abs(glm::dot(ax, az)) <= kTolerance * lx * lz && glm::cross(az, ax).y > 0;
  if (!upright) {
    AddTriangles(corners, area);
    return;
  }
  NavBuildBox box;
  box.center = (corners[0] + corners[7]) * 0.5f;
  box.halfExtents = Vector3(lx, ly, lz) * 0.5f;
  box.yaw = std::atan2(az.x, az.z);
  box.area = area;
  boxes.push_back(box);
}

void NavBuildInput::AddTriangles(const Vector3 (&corners)[8], int area) {
  // Each face as four corner indices going around it so that (0,1,2) and (0,2,3) look outward for an
  // unmirrored box: +x, -x, +y, -y, +z, -z.
  static constexpr int kFaces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3},
                                       {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
  // A mirroring transform turns the box inside out; the box's own axes tell.
  const Vector3 ax = corners[1] - corners[0];
  const Vector3 ay = corners[2] - corners[0];
  const Vector3 az = corners[4] - corners[0];
  const bool mirrored = glm::dot(glm::cross(ax, ay), az) < 0;
  const int base = vertexCount();
  for (const Vector3& c : corners) AddVertex(c);
  for (const auto& f : kFaces) {
    if (mirrored) {
      AddTriangle(base + f[0], base + f[2], base + f[1], area);
      AddTriangle(base + f[0], base + f[3], base + f[2], area);
    } else {
      AddTriangle(base + f[0], base + f[1], base + f[2], area);
      AddTriangle(base + f[0], base + f[2], base + f[3], area);
    }
  }
}

void NavBuildInput::Append(const NavBuildInput& other) {
  const int base = vertexCount();
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (int index : other.triangles) triangles.push_back(base + index);
  areas.insert(areas.end(), other.areas.begin(), other.areas.end());
  boxes.insert(boxes.end(), other.boxes.begin(), other.boxes.end());
}

void NavBuildInput::Clear() {
  vertices.clear();
  triangles.clear();
  areas.clear();
  boxes.clear();
}

}  // namespace tc
