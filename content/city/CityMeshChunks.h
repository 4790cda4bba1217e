#pragma once
// The city's static geometry gathered per square of the map and per material, so each square draws in a
// few calls and still falls out of view as a whole. Vertices are in world space.
#include <map>
#include <tuple>

#include "content/city/CityLayout.h"
#include "content/city/CityMeshBuilder.h"
#include "engine/core/Transform.h"

namespace tc {

enum class CityMeshKind {
  Flat,    // roads, sidewalks, grass: lit, casting no shadow
  Solid,   // roofs, kerbs, trees
  Facade,  // building walls under the window texture
  Props,   // street furniture: like Solid, on the detail layer
  Paint,   // road markings: like Flat, on the detail layer
};

class CityMeshChunks {
 public:
  CityMeshChunks(const CityRect& bounds, float chunkSize) : bounds_(bounds), size_(chunkSize) {}

  // The mesh of the square holding the point.
  CityMeshBuilder& At(CityMeshKind kind, const Vector3& at);
  // One object with a renderer per square and kind that holds anything, under parent.
  void Flush(Transform* parent);

 private:
  CityRect bounds_;
  float size_;  // m
  std::map<std::tuple<int, int, int>, CityMeshBuilder> chunks_;
};

}  // namespace tc
