/*
 * Collects tyre-mark sections in a ring and turns them into one mesh. AddSkidMark() writes a
 * section, works out its edges from the one before it and raises a flag; LateUpdate() sees the
 * flag and calls Rebuild(), so any number of sections added in a frame costs one rebuild. Callers
 * chain a strip by passing back the number they were given. Slots are found by number modulo the
 * ring size, so an old number may lead to a newer section.
 */
#include "game/vehicles/Skidmarks.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace tc {

Skidmarks* Skidmarks::Create(Transform* parent) {
  GameObject* object = GameObject::Create("Skidmarks", parent);
  auto* marks = object->AddComponent<Skidmarks>();
  marks->mesh = std::make_shared<Mesh>("Skidmarks");
  // Black marks whose vertex alpha says how hard the tyre slid.
  auto* renderer =
      object->AddComponent<MeshRenderer>(marks->mesh, Material::Create({1, 1, 1, 1}, BlendMode::Transparent));
  renderer->castShadows = false;
  return marks;
}

// Section positions are already in world space, so a parent's placement must not be added to them.
// This is done once, so the parent has to stay still.
void Skidmarks::Start() { transform()->SetPositionAndRotation(Vector3(0, 0, 0), Quaternion(1, 0, 0, 0)); }

int Skidmarks::AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity, float width,
                           int lastIndex) {
  // Only the top is capped, so a negative intensity still reaches the test below. Zero passes and
  // lays a fully transparent section.
  intensity = std::min(intensity, 1.0f);
  if (intensity < 0) return -1;
  // Section 1024 lands in slot 0 again and overwrites the oldest one.
  markSection& curr = Slot(numMarks);
  curr.pos = pos + normal * groundOffset;
  curr.normal = normal;
  curr.intensity = intensity;
  curr.lastIndex = lastIndex;
  if (lastIndex != -1) {
    markSection& last = Slot(lastIndex);
    // Travel crossed with the normal points sideways. Moving along +z on flat ground gives side
    // (-1, 0, 0), so with a width of 0.2 posl lies 0.1 m toward -x and posr 0.1 m toward +x.
    const Vector3 along = glm::cross(curr.pos - last.pos, normal);
    const float length = glm::length(along);
    // A wheel standing still while it slides lays two sections on one spot: keep the last direction.
    const Vector3 side = length > 1e-6f ? along / length : Vector3(last.tangent);
    curr.posl = curr.pos + side * width * 0.5f;
    curr.posr = curr.pos - side * width * 0.5f;
    curr.tangent = Vector4(side, 1);
    // A strip's first section had no direction when it was added, so its edges are filled in now.
    // For sections 0, 1 and 2 the quad 0-1 has no length and 1-2 is the first visible one.
    if (last.lastIndex == -1) {
      // The first quad of a strip starts at full width at the second section's position.
      last.tangent = curr.tangent;
      last.posl = curr.pos + side * width * 0.5f;
      last.posr = curr.pos - side * width * 0.5f;
    }
  }
  updated = true;
  return numMarks++;
}

void Skidmarks::LateUpdate() {
  if (!updated) return;
  updated = false;
  Rebuild();
}

void Skidmarks::Rebuild() {
  ++rebuildCount_;
  if (!mesh) return;
  // Before the ring is full, only the first numMarks slots hold sections.
  const int used = std::min(numMarks, maxMarks);
  // A section draws when its predecessor has not been overwritten yet.
  auto drawable = [&](const markSection& s) {
    // With 1030 sections added the ring holds numbers 6 to 1029, and lastIndex must be above 6. A
    // quad therefore goes one section before its predecessor's slot is reused.
    return s.lastIndex != -1 && s.lastIndex > numMarks - maxMarks;
  };
  // Counting first lets the arrays reserve exactly four vertices and six indices per quad.
  size_t quads = 0;
  for (int i = 0; i < used; ++i) quads += drawable(skidmarks_[static_cast<size_t>(i)]) ? 1 : 0;

  std::vector<Vector3> vertices, normals;
  std::vector<Vector4> tangents;
  std::vector<Color32> colors;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> triangles;
  vertices.reserve(quads * 4);
  normals.reserve(quads * 4);
  tangents.reserve(quads * 4);
  colors.reserve(quads * 4);
  uvs.reserve(quads * 4);
  triangles.reserve(quads * 6);
  auto alpha = [](float intensity) {
    // Adding 0.5 rounds to nearest instead of cutting off: 0.5 gives 128.
    return static_cast<uint8_t>(std::clamp(intensity, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  for (int i = 0; i < used; ++i) {
    const markSection& curr = skidmarks_[static_cast<size_t>(i)];
    if (!drawable(curr)) continue;
    const markSection& last = Section(curr.lastIndex);
    const auto k = static_cast<uint32_t>(vertices.size());
    // Quads share no vertices, because neighbours in the ring may belong to different wheels. The
    // order, previous left and right and then current left and right, is what the triangle indices
    // count on.
    vertices.insert(vertices.end(), {last.posl, last.posr, curr.posl, curr.posr});
    normals.insert(normals.end(), {last.normal, last.normal, curr.normal, curr.normal});
    tangents.insert(tangents.end(), {last.tangent, last.tangent, curr.tangent, curr.tangent});
    const Color32 lastColor{0, 0, 0, alpha(last.intensity)};
    const Color32 currColor{0, 0, 0, alpha(curr.intensity)};
    colors.insert(colors.end(), {lastColor, lastColor, currColor, currColor});
    uvs.insert(uvs.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)});
    triangles.insert(triangles.end(), {k, k + 2, k + 1, k + 2, k + 3, k + 1});
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetTangents(std::move(tangents));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetColors(std::move(colors));
  mesh->SetUVs(std::move(uvs));
  mesh->RecalculateBounds();
}

}  // namespace tc
