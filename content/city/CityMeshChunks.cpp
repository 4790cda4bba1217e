#include "content/city/CityMeshChunks.h"

#include <cmath>
#include <string>

#include "content/city/CityTextures.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace tc {

CityMeshBuilder& CityMeshChunks::At(CityMeshKind kind, const Vector3& at) {
  const int cx = static_cast<int>(std::floor((at.x - bounds_.minX) / size_));
  const int cz = static_cast<int>(std::floor((at.z - bounds_.minZ) / size_));
  return chunks_[{cx, cz, static_cast<int>(kind)}];
}

void CityMeshChunks::Flush(Transform* parent) {
  const MaterialPtr plain = Material::Create(Color::White());
  const MaterialPtr facade = Material::Create(Color::White());
  facade->mainTexture = CityTextures::Windows();
  static const char* const kNames[] = {"Flat", "Solid", "Facade"};
  for (auto& [key, mesh] : chunks_) {
    if (mesh.empty()) continue;
    const auto [cx, cz, kind] = key;
    const std::string name = "Chunk_" + std::to_string(cx) + "_" + std::to_string(cz) + "_" + kNames[kind];
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetPosition(Vector3(0));
    const bool walls = kind == static_cast<int>(CityMeshKind::Facade);
    auto* renderer = o->AddComponent<MeshRenderer>(mesh.ToMesh(name), walls ? facade : plain);
    // Ground pieces are too flat to throw a shadow worth its cost.
    renderer->castShadows = kind != static_cast<int>(CityMeshKind::Flat);
    // The city never moves: its shadows are drawn once and kept while the view stays within them.
    renderer->isStatic = true;
  }
}

}  // namespace tc
