#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <string>

#include "content/city/CityMeshBuilder.h"

namespace tc::test {
namespace {

struct Shape {
  const char* name;
  std::function<void(CityMeshBuilder&)> add;
  Vector3 inside;  // a point inside the closed shape
};

// Back faces are culled, so a face wound the wrong way is a hole in the city: every triangle must look along
// its normal, and on a closed shape away from its inside.
TEST(CityMeshBuilder, EveryFaceLooksOutward) {
  const Shape shapes[] = {
      {"box",
       [](CityMeshBuilder& m) {
         m.Box({1, 0, 2}, {3, 5, 4}, {}, true);
       },
       {2, 2.5f, 3}},
      {"turned box",
       [](CityMeshBuilder& m) {
         m.TurnedBox({0, 1, 0}, {2, 1, 0.5f}, 35, {});
       },
       {0, 1.5f, 0}},
      {"cylinder",
       [](CityMeshBuilder& m) {
         m.Cylinder({0, 0, 0}, 1.0f, 2.0f, 8, {});
       },
       {0, 1, 0}},
      {"ball",
       [](CityMeshBuilder& m) {
         m.Ball({5, 5, 5}, 2.0f, 0.7f, {});
       },
       {5, 5, 5}},
      {"walls",
       [](CityMeshBuilder& m) {
         m.Walls(0, 0, 4, 6, 0, 9, {}, {14, 12.8f}, 0.25f);
       },
       {2, 4.5f, 3}},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    CityMeshBuilder builder;
    shape.add(builder);
    const MeshPtr mesh = builder.ToMesh(shape.name);
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    ASSERT_FALSE(t.empty());
    ASSERT_EQ(n.size(), v.size());
    ASSERT_EQ(mesh->colors().size(), v.size());
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vector3 &a = v[t[i]], &b = v[t[i + 1]], &c = v[t[i + 2]];
      const Vector3 face = glm::cross(b - a, c - a);
      EXPECT_GT(glm::dot(face, n[t[i]]), 0.0f) << "triangle " << i / 3;
      EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f - shape.inside), 0.0f) << "triangle " << i / 3;
    }
  }
}

TEST(CityMeshBuilder, WallTexturesTileInMetresAndRunOnAroundCorners) {
  CityMeshBuilder builder;
  const Vector2 tile{14, 12.8f};
  builder.Walls(0, 0, 28, 7, 0, 25.6f, {}, tile, 0.5f);
  const MeshPtr mesh = builder.ToMesh("walls");
  const auto& uv = mesh->uv();
  ASSERT_EQ(uv.size(), 16u);
  // South wall: 28 m = two tiles across, 25.6 m = two tiles up, from the offset.
  EXPECT_FLOAT_EQ(uv[0].x, 0.5f);
  EXPECT_FLOAT_EQ(uv[2].x, 2.5f);
  EXPECT_FLOAT_EQ(uv[2].y, 2.0f);
  // The east wall starts where the south wall ended.
  EXPECT_FLOAT_EQ(uv[4].x, 2.5f);
  EXPECT_FLOAT_EQ(uv[6].x, 3.0f);
}

}  // namespace
}  // namespace tc::test
