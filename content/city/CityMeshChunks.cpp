#include "content/city/CityMeshChunks.h"

#include <cmath>
#include <string>

#include "content/city/CityTextures.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameLayers.h"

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
  static const char* const kNames[] = {"Flat", "Solid", "Facade", "Props", "Paint"};
  for (auto& [key, mesh] : chunks_) {
    if (mesh.empty()) continue;
    const auto [cx, cz, kind] = key;
    const std::string name = "Chunk_" + std::to_string(cx) + "_" + std::to_string(cz) + "_" + kNames[kind];
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetPosition(Vector3(0));
    const auto k = static_cast<CityMeshKind>(kind);
    auto* renderer =
        o->AddComponent<MeshRenderer>(mesh.ToMesh(name), k == CityMeshKind::Facade ? facade : plain);
    // Ground pieces are too flat to throw a shadow worth its cost.
    renderer->castShadows = k != CityMeshKind::Flat && k != CityMeshKind::Paint;
    // Small things go on the layer the player's camera stops drawing some way off.
    if (k == CityMeshKind::Props || k == CityMeshKind::Paint) o->SetLayer(kLayerDetail);
    // The city never moves: its shadows are drawn once and kept while the view stays within them.
    renderer->isStatic = true;
  }
}

}  // namespace tc
