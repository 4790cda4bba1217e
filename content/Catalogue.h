#pragma once
// The game's items as data (content/data/catalogue.json): the guns by gun number and the vehicles the
// player can be given, by list. The prefabs read it; the models stay in code, so the lists say what each
// item is called and how it is tuned, not how it looks beyond its colour.
//
//   {
//     "guns":          [{"name": "Pistol", "fireRate": 0.35, "pistol": true}, ...],   by gun number
//     "playerCars":    [{"name": "PlayerCar0", "color": [0.8, 0.1, 0.1]}, ...],      by vehicle number
//     "monsterTrucks": [...], "funnyVehicles": [...]                                  the mega-ramp's
//     "carModels":     [{"name": "hatchback", "style": "hatchback", "power": 120}, ...] the city's cars
//   }
// A vehicle's "bodySize" (m: width, height, length), "wheelRadius" (m), "mass" (kg) and "color" ([r, g, b]
// or [r, g, b, a] in 0..1) default to PlayerCarShape's. A car model's fields are CarModel's, by the same
// names
// ("style": "hatchback", "saloon", "van", "sports", "monster" or "funny"; "roof": "taxi" or "police").
#include <string>
#include <string_view>
#include <vector>

#include "content/vehicles/CarModel.h"
#include "content/vehicles/PlayerCar.h"
#include "engine/ui/LoadResult.h"

namespace tc {

struct CatalogueGun {
  std::string name;
  float fireRate = 0;   // s between shots
  bool pistol = false;  // aimed one-handed
};

struct CatalogueVehicle {
  std::string name;
  PlayerCarShape shape;
};

struct Catalogue {
  static constexpr const char* kFile = "catalogue.json";

  std::vector<CatalogueGun> guns;
  std::vector<CatalogueVehicle> playerCars;
  std::vector<CatalogueVehicle> monsterTrucks;
  std::vector<CatalogueVehicle> funnyVehicles;
  std::vector<CarModel> carModels;

  // The model of that name, or null.
  const CarModel* FindCarModel(std::string_view name) const;

  // On the first problem: "<source>: <list>[<index>].<field>: <what>".
  static LoadResult<Catalogue> Parse(std::string_view text, const std::string& source);
  // content/data/catalogue.json, read once per process; a file that cannot be read or parsed is one error
  // line and an empty catalogue (no guns, no vehicle templates), never a stop.
  static const Catalogue& Get();
};

}  // namespace tc
