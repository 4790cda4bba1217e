/*
 * Runs the city's passes one after another over a single layout. Each pass adds its objects under
 * the root, records them in the shared CityObjects and draws into the shared chunks, which are
 * flushed once at the end.
 */
#include "content/city/CityBuilder.h"

#include "content/city/CityBuildingsBuilder.h"
#include "content/city/CityFurnitureBuilder.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityGroundBuilder.h"
#include "content/city/CityLimitsBuilder.h"
#include "content/city/CityMarkersBuilder.h"
#include "content/city/CityMeshChunks.h"
#include "content/city/CityPickupsBuilder.h"
#include "content/city/CityTrafficBuilder.h"
#include "content/city/CityWaterBuilder.h"
#include "engine/core/Engine.h"
#include "game/world/WorldFloor.h"

namespace tc {

const CitySiteObjects* CityObjects::Site(std::string_view name) const {
  // The map's transparent comparison lets find take the string_view as it is. The pointer returned
  // leads into this object's own map, so it must not outlive it.
  const auto it = sites.find(name);
  return it == sites.end() ? nullptr : &it->second;
}

CityObjects CityBuilder::Build(std::shared_ptr<const CityLayout> layout, Transform* parent) {
  // Components wake once every value is set, so colliders and navmesh sources are shaped only once.
  Engine& engine = Engine::Current();
  const DeferredActivationScope deferred(engine);
  // Stays valid after the move below, which hands over ownership of the layout but does not move
  // the layout itself.
  const CityLayout& city = *layout;
  CityMeshChunks chunks(city.bounds, city.params.chunkSize);
  CityObjects out;
  out.layout = std::move(layout);
  out.root = GameObject::Create("City", parent);
  Transform* root = out.root->transform();
  Transform* geometry = GameObject::Create("Geometry", root)->transform();
  // The passes draw into shared chunks in this order, which is the order of each chunk's vertices.
  CityGroundBuilder::Build(city, root, chunks, out);
  CityBuildingsBuilder::Build(city, root, chunks, out);
  CityWaterBuilder::Build(city, root, chunks, out);
  CityLimitsBuilder::Build(city, root, chunks, out);
  CityTrafficBuilder::Build(city, root, chunks, out);
  CityFurnitureBuilder::Build(city, root, chunks, out);
  CityMarkersBuilder::Build(city, root, chunks, out);
  CityPickupsBuilder::Build(city, root, chunks, out);
  // Has to follow the passes that set these two pointers: worldFloor is dereferenced here, and
  // playerStart would be copied while still null.
  out.worldFloor->safePlace = out.playerStart;
  chunks.Flush(geometry);
  return out;
}

std::optional<CityObjects> CityBuilder::BuildFromData(uint32_t seed, Transform* parent) {
  const std::optional<CityParams> params = CityParams::Load();
  if (!params) return std::nullopt;
  return Build(std::make_shared<const CityLayout>(CityGenerator::Generate(*params, seed)), parent);
}

}  // namespace tc
