/*
 * Gathers faces into parallel vertex, normal, texture and colour arrays plus an index list, which
 * ToMesh hands to a Mesh. The larger shapes are broken down into Quad and Triangle, the two places
 * that append to the arrays, so keeping those two in step keeps every shape consistent. Faces
 * never share vertices, which gives each its own normal and a hard edge. Quad picks its winding
 * from the normal it is given, while Triangle takes its normal from the winding, so callers of
 * Triangle must order the corners themselves.
 */
#include "content/city/CityMeshBuilder.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace tc {

void CityMeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                           const Vector3& normal, Color32 color, Vector2 uvA, Vector2 uvC) {
  // Taken before the corners are appended, so it is the index of a; reading it afterwards would
  // point the triangles past this face.
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), {a, b, c, d});
  normals_.insert(normals_.end(), {normal, normal, normal, normal});
  // u runs from a to b and v from b to c, so with uvA (0, 0) and uvC (2, 3) corner b gets (2, 0)
  // and d gets (0, 3).
  uv_.insert(uv_.end(), {uvA, {uvC.x, uvA.y}, uvC, {uvA.x, uvC.y}});
  colors_.insert(colors_.end(), {color, color, color, color});
  // The mesh's front faces are those whose Cross(b - a, c - a) points along the normal.
  if (glm::dot(glm::cross(b - a, c - a), normal) >= 0) {
    triangles_.insert(triangles_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  } else {
    triangles_.insert(triangles_.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
}

// The corners must not lie on one line: the cross product would be zero and normalizing it gives
// no usable normal.
void CityMeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, Color32 color) {
  const Vector3 n = glm::normalize(glm::cross(b - a, c - a));
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), {a, b, c});
  normals_.insert(normals_.end(), {n, n, n});
  uv_.insert(uv_.end(), {{0, 0}, {0, 0}, {0, 0}});
  colors_.insert(colors_.end(), {color, color, color});
  triangles_.insert(triangles_.end(), {base, base + 1, base + 2});
}

void CityMeshBuilder::Top(float minX, float minZ, float maxX, float maxZ, float y, Color32 color) {
  if (maxX <= minX || maxZ <= minZ) return;
  // These corners run +x then +z, whose cross product points down, so Quad takes its reversed
  // index order to make the face look up.
  Quad({minX, y, minZ}, {maxX, y, minZ}, {maxX, y, maxZ}, {minX, y, maxZ}, {0, 1, 0}, color);
}

void CityMeshBuilder::Box(const Vector3& lo, const Vector3& hi, Color32 color, bool withBottom) {
  Top(lo.x, lo.z, hi.x, hi.z, hi.y, color);
  Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {0, 0, -1}, color);
  Quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 0, 1}, color);
  Quad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {-1, 0, 0}, color);
  Quad({hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {1, 0, 0}, color);
  if (withBottom) {
    Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {0, -1, 0}, color);
  }
}

// foot is the centre of the base, not a corner. At yaw 0 size.z lies along +z; at 90 degrees
// forward becomes +x and right becomes -z. No bottom face is made.
void CityMeshBuilder::TurnedBox(const Vector3& foot, const Vector3& size, float yaw, Color32 color) {
  const float r = yaw * kDeg2Rad;
  const Vector3 forward(std::sin(r), 0, std::cos(r)), right(std::cos(r), 0, -std::sin(r)), up(0, 1, 0);
  const Vector3 hx = right * (size.x * 0.5f), hz = forward * (size.z * 0.5f), h = up * size.y;
  // Corners 0 to 3 go round the base and 4 to 7 lie above them in the same order, so c[i + 4] is
  // straight over c[i]; the side faces below depend on that.
  const Vector3 c[8] = {foot - hx - hz,     foot + hx - hz,     foot + hx + hz,     foot - hx + hz,
                        foot - hx - hz + h, foot + hx - hz + h, foot + hx + hz + h, foot - hx + hz + h};
  Quad(c[4], c[5], c[6], c[7], up, color);
  Quad(c[0], c[1], c[5], c[4], -forward, color);
  Quad(c[3], c[2], c[6], c[7], forward, color);
  Quad(c[0], c[3], c[7], c[4], -right, color);
  Quad(c[1], c[2], c[6], c[5], right, color);
}

void CityMeshBuilder::Cylinder(const Vector3& foot, float radius, float height, int sides, Color32 color) {
  // Fewer than three sides encloses nothing, and with two the directions d0 and d1 would cancel
  // out, leaving no normal to compute.
  sides = std::max(3, sides);
  const Vector3 top = foot + Vector3(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vector3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    // The facet looks halfway between its two edges: with four sides the first spans 0 to 90
    // degrees and its normal is about (0.71, 0, 0.71).
    const Vector3 n = glm::normalize(d0 + d1);
    Quad(foot + d0 * radius, foot + d1 * radius, top + d1 * radius, top + d0 * radius, n, color);
    const Vector3 p0 = top + d0 * radius, p1 = top + d1 * radius;
    // One slice of the top cap. Triangle derives its normal from the corner order, so the order is
    // chosen here to make it face up; the underside stays open.
    if (glm::dot(glm::cross(p0 - top, p1 - top), Vector3(0, 1, 0)) >= 0) {
      Triangle(top, p0, p1, color);
    } else {
      Triangle(top, p1, p0, color);
    }
  }
}

void CityMeshBuilder::Ball(const Vector3& centre, float radius, float squash, Color32 color) {
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::array<Vector3, 12> v = {{{-1, t, 0},
                                {1, t, 0},
                                {-1, -t, 0},
                                {1, -t, 0},
                                {0, -1, t},
                                {0, 1, t},
                                {0, -1, -t},
                                {0, 1, -t},
                                {t, 0, -1},
                                {t, 0, 1},
                                {-t, 0, -1},
                                {-t, 0, 1}}};
  // The order matters: squashing before the move flattens the ball about its own centre, whereas
  // squashing afterwards would scale the centre's height too. With radius 2 and squash 0.5 the
  // highest corners end about 0.85 m above the centre.
  for (Vector3& p : v) {
    p = glm::normalize(p) * radius;
    p.y *= squash;
    p += centre;
  }
  // Each row holds three indices into v. The order within a row is free, since the loop below
  // turns every face outward.
  static const int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                    {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                    {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                    {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (const auto& f : kFaces) {
    const Vector3 &a = v[static_cast<size_t>(f[0])], &b = v[static_cast<size_t>(f[1])],
                  &c = v[static_cast<size_t>(f[2])];
    // Outward: the face normal points away from the centre.
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre) >= 0) {
      Triangle(a, b, c, color);
    } else {
      Triangle(a, c, b, color);
    }
  }
}

void CityMeshBuilder::Walls(float minX, float minZ, float maxX, float maxZ, float y0, float y1, Color32 color,
                            Vector2 tile, float uOffset) {
  // v comes from the height itself rather than from the wall's foot, so walls stacked with the
  // same tile height line up. With tile.y = 3, a wall from 3 to 12 m runs from v 1 to 4, three
  // repeats. Both tile sizes must be non-zero.
  const float v0 = y0 / tile.y, v1 = y1 / tile.y;
  const float w = (maxX - minX) / tile.x, d = (maxZ - minZ) / tile.x;
  // Walked around the footprint so the tiling runs on across corners.
  float u = uOffset;
  Quad({minX, y0, minZ}, {maxX, y0, minZ}, {maxX, y1, minZ}, {minX, y1, minZ}, {0, 0, -1}, color, {u, v0},
       {u + w, v1});
  u += w;
  Quad({maxX, y0, minZ}, {maxX, y0, maxZ}, {maxX, y1, maxZ}, {maxX, y1, minZ}, {1, 0, 0}, color, {u, v0},
       {u + d, v1});
  u += d;
  Quad({maxX, y0, maxZ}, {minX, y0, maxZ}, {minX, y1, maxZ}, {maxX, y1, maxZ}, {0, 0, 1}, color, {u, v0},
       {u + w, v1});
  u += w;
  // This wall ends at uOffset + 2w + 2d, back at the corner where the first began, so the pattern
  // meets itself there only if that perimeter is a whole number of tiles.
  Quad({minX, y0, maxZ}, {minX, y0, minZ}, {minX, y1, minZ}, {minX, y1, maxZ}, {-1, 0, 0}, color, {u, v0},
       {u + d, v1});
}

// The collected arrays are left as they are, so calling again makes another mesh from the same
// faces.
MeshPtr CityMeshBuilder::ToMesh(std::string name) const {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  mesh->SetVertices(vertices_);
  mesh->SetNormals(normals_);
  mesh->SetUVs(uv_);
  mesh->SetColors(colors_);
  mesh->SetTriangles(triangles_);
  return mesh;
}

}  // namespace tc
