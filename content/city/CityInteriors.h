#pragma once
// The rooms behind the doors one can go through: the gym, the club and the house. Each is a closed room far
// below its site, under its own root "Interiors" (so switching the city off leaves them alone), switched off
// until someone takes the player inside. Placements in each room: "Inside" (where the player appears),
// "Exit" (where a point that leads back out goes); the gym adds its exercise stations.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/city/CityLayout.h"
#include "engine/core/GameObject.h"

namespace tc {

struct CityInterior {
  GameObject* room = nullptr;        // inactive until entered
  Transform* inside = nullptr;       // where the player stands after the fade, facing into the room
  Transform* exit = nullptr;         // by the room's door
  std::vector<Transform*> stations;  // gym only: "Bicep", "Weight", "Running"
};

struct CityInteriorObjects {
  GameObject* root = nullptr;
  std::map<std::string, CityInterior, std::less<>> rooms;  // by site name: "gym", "club", "house"

  const CityInterior* Room(std::string_view site) const;
};

class CityInteriors {
 public:
  static constexpr float kDepth = 150.0f;  // m below the street: out of reach of anything outside

  // The rooms of the layout's enterable sites, in the active scene (under parent when given).
  static CityInteriorObjects Build(const CityLayout& layout, Transform* parent = nullptr);
};

}  // namespace tc
