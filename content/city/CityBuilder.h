#pragma once
// Turns a CityLayout into scene objects under one root "City", in passes that each hold one concern:
//   Geometry   the drawn surfaces, merged per square of the map (chunkSize) and per material
//   Ground     road slabs tagged "street", sidewalks, lots, parks and the margin tagged "ground", with the
//              navmesh sources (roads and crossings on their own areas, see kCityNavArea*): CityGroundBuilder
//   Buildings  one wall box per building (layer 12, "building"), its roof and roof edge (layer 23,
//              "building"): CityBuildingsBuilder
//   Water      the pond ("water"), the deep pool ("pool") and the harbour ("Water"): trigger volumes,
//              CityWaterBuilder
//   Limits     the walls around the city ("FlyingStopper") and the flying roof ("FlyingStopperRoof"), the
//              city's edge (Edge/Fence_N, SeaWall_N, QuayRail_N: solid, layer 0) and the WorldFloor under
//              it all: CityLimitsBuilder
//   Traffic    Lanes/Lane_N/1..n way point markers ("Node", layer 17, a trigger sphere) and
//              Junctions/Junction_N with their lights' lamps (Light_E/Red, Yellow, Green): CityTrafficBuilder
//   StreetLights and the furniture and trees drawn into Geometry: CityFurnitureBuilder
//   Sites/<name>/Door, Spawns/<kind>/..., PlayerStart: CityMarkersBuilder
//   the health and money bags on their spawns and the gun shop's zone at its door: CityPickupsBuilder
// The navmesh is not built here: the caller builds it (NavMesh::Build) once the rest of its scene is in
// place.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/city/CityLayout.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavArea.h"

namespace tc {

class QuayLadder;
class WorldFloor;

// Navmesh areas of the city. Roads are kept apart so pedestrians can stay off them and still cross at the
// zebra crossings; the crossing's area is the higher number so it wins where the two meet.
inline constexpr int kCityNavAreaRoad = 3;
inline constexpr int kCityNavAreaCrossing = 4;
inline constexpr int kCityPedestrianAreas = NavAreaMask(kNavAreaWalkable) | NavAreaMask(kCityNavAreaCrossing);

struct CitySiteObjects {
  GameObject* site = nullptr;  // at the footprint's centre
  GameObject* door = nullptr;  // on the sidewalk, facing the street: where a guide point or trigger goes
};

struct CityTrafficLightObjects {
  int junction = -1;
  int exit = 0;
  GameObject* lamps = nullptr;  // the light's object, on its pole
  GameObject* red = nullptr;    // lamp objects, switched on and off by the light's owner
  GameObject* yellow = nullptr;
  GameObject* green = nullptr;
  GameObject* entryNode = nullptr;  // the way point whose light it shows
};

struct CityObjects {
  std::shared_ptr<const CityLayout> layout;
  GameObject* root = nullptr;
  Transform* playerStart = nullptr;
  std::map<std::string, CitySiteObjects, std::less<>> sites;
  std::vector<GameObject*> coins, money, healthBags, parkedCars, lotCars;
  std::vector<GameObject*> pickUps;   // the health and money bags themselves, under their spawns
  GameObject* gunShopZone = nullptr;  // the trigger at the gun shop's door
  GameObject* traffic = nullptr;
  GameObject* lanes = nullptr;
  GameObject* junctions = nullptr;
  std::vector<GameObject*> wayPoints;        // by CityLayout::points index
  std::vector<GameObject*> junctionObjects;  // by CityLayout::junctions index
  std::vector<CityTrafficLightObjects> trafficLights;
  std::vector<GameObject*> flyingStoppers;
  GameObject* flyingStopperRoof = nullptr;
  std::vector<GameObject*> walls;    // by CityLayout::walls index
  std::vector<QuayLadder*> ladders;  // by CityLayout::ladders index
  WorldFloor* worldFloor = nullptr;  // sends the hero back to playerStart

  const CitySiteObjects* Site(std::string_view name) const;
};

class CityBuilder {
 public:
  // Makes the objects in the active scene (under parent when given).
  static CityObjects Build(std::shared_ptr<const CityLayout> layout, Transform* parent = nullptr);
  // content/data/city.json, generated with seed and built; nullopt (after the file's one error line) when
  // the file is bad.
  static std::optional<CityObjects> BuildFromData(uint32_t seed, Transform* parent = nullptr);
};

}  // namespace tc
