#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshFactory.h"

namespace tc::test {
namespace {

struct Shape {
  std::string name;
  std::function<MeshPtr()> make;
  Vector3 size;  // m, the box the mesh should fill
  // Distance of a surface point from the shape's core (its centre, axis or inner box): what the radius
  // must be for curved surfaces; negative to skip.
  std::function<float(const Vector3&)> coreDistance;
  float radius;
};

std::vector<Shape> Shapes() {
  const auto axis = [](float halfHeight) {
    return [halfHeight](const Vector3& p) {
      const float y = std::clamp(p.y, -halfHeight, halfHeight);
      return glm::distance(p, Vector3(0, y, 0));
    };
  };
  const Vector3 inner(0.7f, 0.4f, 0.2f);  // rounded box: half size minus radius
  return {
      {"box",
       [] {
         return MeshFactory::Box({2, 1, 3});
       },
       {2, 1, 3},
       nullptr,
       0},
      {"rounded box",
       [] {
         return MeshFactory::RoundedBox({2, 1.4f, 1}, 0.3f, 3);
       },
       {2, 1.4f, 1},
       [inner](const Vector3& p) { return glm::distance(p, glm::clamp(p, -inner, inner)); },
       0.3f},
      {"sphere",
       [] { return MeshFactory::Sphere(0.75f, 12); },
       {1.5f, 1.5f, 1.5f},
       [](const Vector3& p) { return glm::length(p); },
       0.75f},
      {"capsule", [] { return MeshFactory::Capsule(0.5f, 3, 8); }, {1, 3, 1}, axis(1.0f), 0.5f},
      {"cylinder", [] { return MeshFactory::Cylinder(0.4f, 2, 16); }, {0.8f, 2, 0.8f}, nullptr, 0},
      {"plane", [] { return MeshFactory::Plane(4, 6, 3); }, {4, 0, 6}, nullptr, 0},
      {"quad", [] { return MeshFactory::Quad(2, 1); }, {2, 1, 0}, nullptr, 0},
  };
}

// What the renderer relies on for every generated mesh: unit normals that agree with the winding (front
// faces clockwise seen from outside) and point away from the middle, bounds that match the size, and
// vertices on the surface they model.
TEST(MeshFactoryTest, GeneratedMeshesAreClosedUnderTheirOwnRules) {
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const MeshPtr mesh = shape.make();
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    ASSERT_EQ(n.size(), v.size());
    ASSERT_EQ(mesh->uv().size(), v.size());
    ASSERT_FALSE(t.empty());
    for (const Vector3& normal : n) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    int facing = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      if (glm::length(face) < 1e-7f) continue;  // the poles of round shapes
      const Vector3 mean = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
      EXPECT_GT(glm::dot(face, mean), 0) << "triangle " << i / 3 << " winds against its normals";
      ++facing;
    }
    EXPECT_GT(facing, 0);
    for (size_t i = 0; i < v.size(); ++i) {
      // Normals point away from the middle (flat sheets have none; their normal is their facing).
      if (shape.size.y > 0 && shape.size.z > 0) {
        EXPECT_GE(glm::dot(n[i], v[i]), -1e-4f) << "vertex " << i << " faces inward";
      }
      if (shape.coreDistance) {
        EXPECT_NEAR(shape.coreDistance(v[i]), shape.radius, 1e-3f) << "vertex " << i;
      }
    }
    const Bounds b = mesh->bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.size()[axis], shape.size[axis], 1e-3f) << "axis " << axis;
      EXPECT_NEAR(b.center[axis], 0, 1e-4f) << "axis " << axis;
    }
  }
}

TEST(MeshFactoryTest, NonsenseSizesStillGiveDrawableMeshes) {
  for (const MeshPtr& mesh :
       {MeshFactory::Box({-1, 0, 2}), MeshFactory::Sphere(0, -3), MeshFactory::Capsule(1, 0, 0),
        MeshFactory::RoundedBox({1, 1, 1}, 5, 0), MeshFactory::Cylinder(-1, -1, 1)}) {
    SCOPED_TRACE(mesh->name());
    EXPECT_FALSE(mesh->triangles().empty());
    for (const Vector3& p : mesh->vertices())
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  }
  // A capsule shorter than its two caps is a sphere.
  EXPECT_NEAR(MeshFactory::Capsule(0.5f, 0.2f)->bounds().size().y, 1.0f, 1e-4f);
}

TEST(MeshTest, BadTrianglesAreRefusedAndTheOldOnesKept) {
  Mesh mesh("strip");
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
  const uint64_t version = mesh.version();
  LogCapture log;
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1}));
  EXPECT_EQ(log.Count("mesh 'strip'"), 2);
  EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(mesh.version(), version);
}

// A dynamic mesh handed new arrays every frame: each change must reach the GPU (version) and the bounds
// must follow the vertices, or culling drops the mesh.
TEST(MeshTest, RebuildingFromArraysBumpsTheVersionAndMovesTheBounds) {
  Mesh mesh;
  uint64_t last = mesh.version();
  const auto changed = [&] {
    const bool bumped = mesh.version() != last;
    last = mesh.version();
    return bumped;
  };
  mesh.SetVertices({{10, 0, 0}, {10, 0, 1}, {11, 0, 0}});
  EXPECT_TRUE(changed());
  mesh.SetTriangles({0, 1, 2});
  EXPECT_TRUE(changed());
  mesh.SetColors({{0, 0, 0, 128}, {0, 0, 0, 255}, {0, 0, 0, 0}});
  EXPECT_TRUE(changed());
  EXPECT_NEAR(mesh.bounds().center.x, 10.5f, 1e-5f);
  mesh.RecalculateNormals();
  EXPECT_TRUE(changed());
  // Cross(b - a, c - a) of the one triangle points up.
  EXPECT_NEAR(mesh.normals()[0].y, 1.0f, 1e-5f);
  mesh.Clear();
  EXPECT_TRUE(changed());
  EXPECT_TRUE(mesh.vertices().empty());
  EXPECT_EQ(mesh.bounds().size(), Vector3(0.0f));
}

}  // namespace
}  // namespace tc::test
