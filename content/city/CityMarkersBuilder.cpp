/*
 * Turns the layout's sites, spawns and player start into bare scene objects. Each marker is also
 * recorded in out_, which is how the pickups builder later finds the ones to hang its bags on.
 * Positions are set in world space, so the group parents only sort the objects.
 */
#include "content/city/CityMarkersBuilder.h"

#include <string>
#include <vector>

#include "content/city/CityMarker.h"
#include "engine/math/Quat.h"

namespace tc {

void CityMarkersBuilder::Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks,
                               CityObjects& out) {
  CityMarkersBuilder(city, root, chunks, out).Markers();
}

void CityMarkersBuilder::Markers() {
  Transform* sites = Group("Sites", root_);
  for (const CitySite& s : city_.sites) {
    CitySiteObjects objects;
    objects.site = MakeCityMarker(s.name, sites, s.footprint.Center(city_.params.kerbHeight));
    objects.door = MakeCityMarker("Door", objects.site->transform(), s.door);
    objects.door->transform()->SetRotation(Quat::Euler(0, s.doorYaw, 0));
    // Keyed by name: a second site of the same name replaces the first one's entry, while both
    // objects stay in the scene.
    out_.sites[s.name] = objects;
  }
  Transform* spawns = Group("Spawns", root_);
  Transform* groups[5] = {Group("Coins", spawns), Group("Money", spawns), Group("HealthBags", spawns),
                          Group("ParkedCars", spawns), Group("LotCars", spawns)};
  // Runs parallel to groups and is indexed by the spawn's kind, so both arrays must follow the
  // order of CitySpawnKind's values.
  std::vector<GameObject*>* lists[5] = {&out_.coins, &out_.money, &out_.healthBags, &out_.parkedCars,
                                        &out_.lotCars};
  for (const CitySpawn& s : city_.spawns) {
    const int k = static_cast<int>(s.kind);
    GameObject* o = MakeCityMarker("Spawn_" + std::to_string(lists[k]->size()), groups[k], s.position);
    o->transform()->SetRotation(Quat::Euler(0, s.yaw, 0));
    lists[k]->push_back(o);
  }
  GameObject* start = MakeCityMarker("PlayerStart", root_, city_.playerStart);
  start->transform()->SetRotation(Quat::Euler(0, city_.playerStartYaw, 0));
  out_.playerStart = start->transform();
}

}  // namespace tc
