/*
 * Builds a procedural mesh the first time its exact parameters are asked for and returns the same
 * pointer afterwards. Each public function packs its arguments into a key and passes Cached a
 * lambda that runs only on a miss.
 */
#include "engine/render/SharedMeshes.h"

#include <array>
#include <map>
#include <utility>

#include "engine/render/MeshFactory.h"

namespace tc::SharedMeshes {
namespace {

enum class Kind { Box, RoundedBox, Cylinder, Sphere, Capsule, Quad };
using Key = std::pair<Kind, std::array<float, 5>>;

template <class Make>
MeshPtr Cached(Kind kind, const std::array<float, 5>& params, Make make) {
  // Every lambda has its own type, so each public function instantiates Cached with a map of its
  // own; entries are not removed, so meshes stay alive until exit.
  static std::map<Key, MeshPtr> meshes;
  // A missing key inserts a null pointer, which the next line fills through the reference.
  MeshPtr& mesh = meshes[{kind, params}];
  if (!mesh) mesh = make();
  return mesh;
}

}  // namespace

MeshPtr Box(const Vector3& size) {
  return Cached(Kind::Box, {size.x, size.y, size.z, 0, 0}, [&] { return MeshFactory::Box(size); });
}

MeshPtr RoundedBox(const Vector3& size, float radius, int segments) {
  return Cached(Kind::RoundedBox, {size.x, size.y, size.z, radius, static_cast<float>(segments)},
                [&] { return MeshFactory::RoundedBox(size, radius, segments); });
}

MeshPtr Cylinder(float radius, float height, int segments) {
  // Cylinder(0.5, 2, 24) gives {0.5, 2, 24, 0, 0}; floats compare exactly, so a slightly different
  // radius makes another mesh.
  return Cached(Kind::Cylinder, {radius, height, static_cast<float>(segments), 0, 0},
                [&] { return MeshFactory::Cylinder(radius, height, segments); });
}

MeshPtr Sphere(float radius, int segments) {
  return Cached(Kind::Sphere, {radius, static_cast<float>(segments), 0, 0, 0},
                [&] { return MeshFactory::Sphere(radius, segments); });
}

MeshPtr Capsule(float radius, float height, int segments) {
  return Cached(Kind::Capsule, {radius, height, static_cast<float>(segments), 0, 0},
                [&] { return MeshFactory::Capsule(radius, height, segments); });
}

MeshPtr Quad(float width, float height) {
  return Cached(Kind::Quad, {width, height, 0, 0, 0}, [&] { return MeshFactory::Quad(width, height); });
}

}  // namespace tc::SharedMeshes
