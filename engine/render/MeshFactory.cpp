/*
 * Generates meshes by sampling surfaces on grids of points. A shape function clamps its sizes and
 * counts, then gives Builder::Grid a callback that returns position, normal and texture coordinate
 * for a row and column; Grid stores the points and joins them with quads wound to match their
 * normals. Spheres and capsules share Revolve, and cylinder caps are added as fans of triangles.
 * Finish comes last, because it moves the collected arrays into the mesh.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <vector>

namespace tc::MeshFactory {
namespace {

// Smallest side or radius a shape is built with, so a zero size still gives faces with some area.
constexpr float kMinSize = 1e-4f;  // m

struct SurfacePoint {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

// Collects vertices and triangles; every face is wound from its normal, so no generator has to get the
// order right by hand.
class Builder {
 public:
  uint32_t Add(const SurfacePoint& p) {
    positions_.push_back(p.position);
    normals_.push_back(p.normal);
    uvs_.push_back(p.uv);
    return static_cast<uint32_t>(positions_.size() - 1);
  }

  // A quad whose corners a, b, c, d go round its edge; wound to face the mean of the corner normals.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The cross product of the diagonals is twice the quad's area vector. It still works at a
    // sphere's pole, where a and b coincide and the cross product of two edges that meet there
    // would be zero.
    const Vector3 area = glm::cross(positions_[c] - positions_[a], positions_[d] - positions_[b]);
    const Vector3 facing = normals_[a] + normals_[b] + normals_[c] + normals_[d];
    if (glm::dot(area, facing) >= 0) {
      Emit(a, b, c);
      Emit(a, c, d);
    } else {
      Emit(a, c, b);
      Emit(a, d, c);
    }
  }

  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vector3 area = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    const Vector3 facing = normals_[a] + normals_[b] + normals_[c];
    if (glm::dot(area, facing) >= 0) {
      Emit(a, b, c);
    } else {
      Emit(a, c, b);
    }
  }

  // A (rows + 1) x (cols + 1) grid of points joined by quads.
  void Grid(int rows, int cols, const std::function<SurfacePoint(int row, int col)>& at) {
    // Indices start after the points already stored, so several grids can share one builder: the
    // second face of a box starts at index 4.
    const uint32_t first = static_cast<uint32_t>(positions_.size());
    for (int i = 0; i <= rows; ++i) {
      for (int j = 0; j <= cols; ++j) Add(at(i, j));
    }
    // Points are stored row by row, cols + 1 to a row. With cols = 2, row 1 column 0 is first + 3.
    const auto index = [&](int i, int j) { return first + static_cast<uint32_t>(i * (cols + 1) + j); };
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < cols; ++j) Quad(index(i, j), index(i, j + 1), index(i + 1, j + 1), index(i + 1, j));
    }
  }

  MeshPtr Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    // Vertices go in before triangles, because SetTriangles checks each index against the vertex
    // count.
    mesh->SetVertices(std::move(positions_));
    mesh->SetNormals(std::move(normals_));
    mesh->SetUVs(std::move(uvs_));
    mesh->SetTriangles(std::move(triangles_));
    return mesh;
  }

 private:
  void Emit(uint32_t a, uint32_t b, uint32_t c) {
    triangles_.push_back(a);
    triangles_.push_back(b);
    triangles_.push_back(c);
  }

  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<uint32_t> triangles_;
};

// One face of a box: outward normal n and the face's right (u) and up (v) directions seen from outside.
struct Face {
  Vector3 n, u, v;
};
// u and v decide only how the texture lies on the face; the winding comes from n, through
// Builder::Quad.
constexpr Face kFaces[6] = {
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

// Negative sides count as positive, since a mirrored half size would put the faces on the side
// opposite to their normals.
Vector3 PositiveSize(const Vector3& size) { return glm::max(glm::abs(size), Vector3(kMinSize)); }

// Coordinates across one side of a rounded box, from -half to +half: the rounded band at each end is spaced
// so that the points, pushed onto the rounding, step evenly in angle (each face covers half of the 90
// degree bend, the neighbouring face the other half).
std::vector<float> RoundedCoordinates(float half, float radius, int segments) {
  std::vector<float> coords;
  // Half the length of the straight part. With half 1, radius 0.2 and one segment the result is
  // -1, -0.8, 0.8, 1. Segments must be at least 1, as they are divided by below.
  const float flat = half - radius;
  for (int k = segments; k >= 0; --k) {
    const float angle = static_cast<float>(k) / static_cast<float>(segments) * (kPi / 4);
    coords.push_back(-flat - radius * std::tan(angle));
  }
  for (int k = 0; k <= segments; ++k) {
    const float angle = static_cast<float>(k) / static_cast<float>(segments) * (kPi / 4);
    const float c = flat + radius * std::tan(angle);
    // When the radius takes up the whole half side, flat is 0 and both bands meet at 0. The
    // repeated coordinate is skipped, or the grid would get a column of zero width: half 0.5,
    // radius 0.5 and one segment give -0.5, 0, 0.5.
    if (c > coords.back() + kMinSize * 0.01f) coords.push_back(c);
  }
  return coords;
}

}  // namespace

MeshPtr Box(const Vector3& size) {
  const Vector3 half = PositiveSize(size) * 0.5f;
  Builder b;
  for (const Face& f : kFaces) {
    // Each face has its own four points, 24 in all, so normals stay flat and edges hard. For size
    // (2, 4, 6) the first point of the +Z face is (1, -1, 1) * (1, 2, 3) = (1, -2, 3).
    b.Grid(1, 1, [&](int i, int j) {
      const float s = j == 0 ? -1.0f : 1.0f, t = i == 0 ? -1.0f : 1.0f;
      return SurfacePoint{
          (f.n + f.u * s + f.v * t) * half, f.n, {static_cast<float>(j), static_cast<float>(i)}};
    });
  }
  return b.Finish("Box");
}

MeshPtr RoundedBox(const Vector3& size, float radius, int segments) {
  const Vector3 half = PositiveSize(size) * 0.5f;
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  segments = std::max(segments, 1);
  // With radius 0 the points on a face would coincide with their core points and the normal below
  // would be a zero vector normalized, so such boxes are built with sharp edges.
  if (radius <= kMinSize) return Box(size);
  const Vector3 inner = half - Vector3(radius);
  Builder b;
  for (const Face& f : kFaces) {
    // The dot product with the absolute axis picks the half side along that axis, whatever the
    // axis's sign.
    const float uHalf = glm::dot(glm::abs(f.u), half), vHalf = glm::dot(glm::abs(f.v), half);
    const float nHalf = glm::dot(glm::abs(f.n), half);
    const std::vector<float> us = RoundedCoordinates(uHalf, radius, segments);
    const std::vector<float> vs = RoundedCoordinates(vHalf, radius, segments);
    b.Grid(static_cast<int>(vs.size()) - 1, static_cast<int>(us.size()) - 1, [&](int i, int j) {
      const float s = us[static_cast<size_t>(j)], t = vs[static_cast<size_t>(i)];
      const Vector3 onFace = f.n * nHalf + f.u * s + f.v * t;
      // The nearest point of the box shrunk by radius. Over the flat part it differs from onFace
      // only along f.n, so the point stays where it is. In a corner it is pulled in: for a cube of
      // side 2 with radius 0.2, (1, 1, 1) has core (0.8, 0.8, 0.8) and ends near 0.915 on each
      // axis.
      const Vector3 core = glm::clamp(onFace, -inner, inner);
      const Vector3 n = glm::normalize(onFace - core);
      // Texture coordinates come from the place on the flat face before rounding, so they still
      // reach 0 and 1 at the face's border.
      return SurfacePoint{core + n * radius, n, {s / (2 * uHalf) + 0.5f, t / (2 * vHalf) + 0.5f}};
    });
  }
  return b.Finish("RoundedBox");
}

MeshPtr Cylinder(float radius, float height, int segments) {
  radius = std::max(std::abs(radius), kMinSize);
  const float half = std::max(std::abs(height), kMinSize) * 0.5f;
  segments = std::max(segments, 3);
  Builder b;
  const auto ring = [&](int j) {
    const float a = static_cast<float>(j) / static_cast<float>(segments) * 2 * kPi;
    return Vector3(std::sin(a), 0, std::cos(a));
  };
  // The wall's last column repeats the first one's place with u = 1 instead of 0. Sharing the
  // points would run the whole texture backwards across the last segment.
  b.Grid(1, segments, [&](int i, int j) {
    const Vector3 n = ring(j);
    return SurfacePoint{n * radius + Vector3(0, i == 0 ? -half : half, 0),
                        n,
                        {static_cast<float>(j) / static_cast<float>(segments), static_cast<float>(i)}};
  });
  // The caps get their own points even where they touch the wall, because their normals point
  // along Y and the wall's point outwards.
  for (const float side : {-1.0f, 1.0f}) {
    const Vector3 n(0, side, 0);
    const uint32_t centre = b.Add({n * half, n, {0.5f, 0.5f}});
    const uint32_t first =
        b.Add({ring(0) * radius + n * half, n, Vector2(ring(0).x, ring(0).z) * 0.5f + 0.5f});
    uint32_t previous = first;
    for (int j = 1; j <= segments; ++j) {
      const Vector3 r = ring(j);
      // The last triangle returns to the first rim point, so the fan closes exactly and no rim
      // point is stored twice.
      const uint32_t next =
          j == segments ? first : b.Add({r * radius + n * half, n, Vector2(r.x, r.z) * 0.5f + 0.5f});
      b.Triangle(centre, previous, next);
      previous = next;
    }
  }
  return b.Finish("Cylinder");
}

namespace {

// A surface of revolution about Y: rows from the top pole down, each at polar angle `polar` (radians from
// +Y) on a sphere of the radius centred at height `centreY` (m).
MeshPtr Revolve(const char* name, float radius, int columns,
                const std::vector<std::pair<float, float>>& rows) {
  Builder b;
  // Rows are joined in the order given and v falls evenly from 1 to 0 by row number, not by
  // distance along the surface. At least two rows are needed, as lastRow is a divisor.
  const int lastRow = static_cast<int>(rows.size()) - 1;
  b.Grid(lastRow, columns, [&](int i, int j) {
    const auto [polar, centreY] = rows[static_cast<size_t>(i)];
    const float azimuth = static_cast<float>(j) / static_cast<float>(columns) * 2 * kPi;
    const Vector3 n(std::sin(polar) * std::sin(azimuth), std::cos(polar),
                    std::sin(polar) * std::cos(azimuth));
    return SurfacePoint{n * radius + Vector3(0, centreY, 0),
                        n,
                        {static_cast<float>(j) / static_cast<float>(columns),
                         1.0f - static_cast<float>(i) / static_cast<float>(lastRow)}};
  });
  return b.Finish(name);
}

}  // namespace

MeshPtr Sphere(float radius, int segments) {
  radius = std::max(std::abs(radius), kMinSize);
  segments = std::max(segments, 3);
  std::vector<std::pair<float, float>> rows;
  for (int i = 0; i <= segments; ++i)
    rows.emplace_back(static_cast<float>(i) / static_cast<float>(segments) * kPi, 0.0f);
  // Twice as many columns as rows of quads, since the columns go round 360 degrees and the rows
  // cover 180.
  return Revolve("Sphere", radius, segments * 2, rows);
}

MeshPtr Capsule(float radius, float height, int segments) {
  radius = std::max(std::abs(radius), kMinSize);
  // A height below twice the radius is raised to it; capCentre is then 0 and the capsule becomes a
  // sphere.
  const float half = std::max(std::abs(height) * 0.5f, radius);
  segments = std::max(segments, 2);
  const float capCentre = half - radius;
  std::vector<std::pair<float, float>> rows;
  for (int i = 0; i <= segments; ++i) {
    rows.emplace_back(static_cast<float>(i) / static_cast<float>(segments) * (kPi / 2), capCentre);
  }
  // This half starts again at 90 degrees, lower down, and the quads between the two equator rows
  // form the straight wall. With radius 0.5 and height 2 the wall runs from y = 0.5 to -0.5.
  for (int i = 0; i <= segments; ++i) {
    rows.emplace_back(kPi / 2 + static_cast<float>(i) / static_cast<float>(segments) * (kPi / 2), -capCentre);
  }
  return Revolve("Capsule", radius, segments * 2, rows);
}

MeshPtr Plane(float width, float depth, int subdivisions) {
  const float w = std::max(std::abs(width), kMinSize), d = std::max(std::abs(depth), kMinSize);
  subdivisions = std::max(subdivisions, 1);
  const float n = static_cast<float>(subdivisions);
  Builder b;
  // Texture coordinates span the whole plane, not each square: with 2 subdivisions the middle
  // point of the 9 has (0.5, 0.5).
  b.Grid(subdivisions, subdivisions, [&](int i, int j) {
    const float s = static_cast<float>(j) / n, t = static_cast<float>(i) / n;
    return SurfacePoint{{(s - 0.5f) * w, 0, (t - 0.5f) * d}, {0, 1, 0}, {s, t}};
  });
  return b.Finish("Plane");
}

MeshPtr Quad(float width, float height) {
  const float w = std::max(std::abs(width), kMinSize), h = std::max(std::abs(height), kMinSize);
  Builder b;
  // u grows with X and v with Y; the normal alone makes the face look towards -Z.
  b.Grid(1, 1, [&](int i, int j) {
    const float s = static_cast<float>(j), t = static_cast<float>(i);
    return SurfacePoint{{(s - 0.5f) * w, (t - 0.5f) * h, 0}, {0, 0, -1}, {s, t}};
  });
  return b.Finish("Quad");
}

}  // namespace tc::MeshFactory
