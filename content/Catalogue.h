#pragma once
// The game's items as data (content/data/catalogue.json): the guns by gun number and the vehicles the
// player can be given, by list. The prefabs read it; the models stay in code, so the lists say what each
// item is called and how it is tuned, not how it looks beyond its colour.
//
//   {
//     "guns":          [{"name": "Pistol", "fireRate": 0.35, "pistol": true,
//                        "price": 0, "videos": 0}, ...],                               by gun number
//     "playerCars":    [{"name": "Hatchback", "color": [0.8, 0.1, 0.1], "price": 0,
//                        "videos": 0, "bike": false}, ...],                            by vehicle number
//     "monsterTrucks": [...], "funnyVehicles": [...],                                 the mega-ramp's
//     "characters":    [{"name": "Rookie", "price": 0, "videos": 0, "skin": [r, g, b],
//                        "shirt": [...], "trousers": [...]}, ...]                      by character number
//   }
// The store sells guns, player cars and characters: "price" in coins, "videos" the rewarded videos that
// unlock the item instead (0: none do). Item 0 of each is the free starting item and must cost 0.
// A vehicle's "bodySize" (m: width, height, length), "wheelRadius" (m), "mass" (kg) and "color" ([r, g, b]
// or [r, g, b, a] in 0..1) default to PlayerCarShape's.
#include <string>
#include <string_view>
#include <vector>

#include "content/vehicles/PlayerCar.h"
#include "engine/ui/LoadResult.h"

namespace tc {

// What the store asks of every item it sells.
struct CatalogueStoreItem {
  int price = 0;   // coins
  int videos = 0;  // rewarded videos that unlock it; 0: none do
};

struct CatalogueGun {
  std::string name;
  float fireRate = 0;   // s between shots
  bool pistol = false;  // aimed one-handed
  CatalogueStoreItem store;
};

struct CatalogueVehicle {
  std::string name;
  PlayerCarShape shape;
  CatalogueStoreItem store;  // read for the player's cars only
  bool bike = false;         // two wheels: the store's preview shows a bike
};

// A character is the hero in an outfit of his own.
struct CatalogueCharacter {
  std::string name;
  CatalogueStoreItem store;
  Vector4 skin{0.80f, 0.62f, 0.50f, 1};  // linear RGBA
  Vector4 shirt{0.20f, 0.35f, 0.75f, 1};
  Vector4 trousers{0.15f, 0.15f, 0.20f, 1};
};

struct Catalogue {
  static constexpr const char* kFile = "catalogue.json";

  std::vector<CatalogueGun> guns;
  std::vector<CatalogueVehicle> playerCars;
  std::vector<CatalogueVehicle> monsterTrucks;
  std::vector<CatalogueVehicle> funnyVehicles;
  std::vector<CatalogueCharacter> characters;

  // On the first problem: "<source>: <list>[<index>].<field>: <what>".
  static LoadResult<Catalogue> Parse(std::string_view text, const std::string& source);
  // content/data/catalogue.json, read once per process; a file that cannot be read or parsed is one error
  // line and an empty catalogue (no guns, no vehicle templates), never a stop.
  static const Catalogue& Get();
};

}  // namespace tc
