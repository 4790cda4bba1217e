#pragma once
// Dresses a laid-out city's streets: lamps (a few of them real lights), street trees, bins and hydrants
// along the sidewalks, trees along the margin and lamps along the quay, the player start, the pickups on
// the sidewalks and the cars parked along the kerbs of two-way roads. Nothing is put where a light pole, a
// door or another piece already stands.
#include <array>
#include <vector>

#include "content/city/CityLayout.h"
#include "content/city/CityRandom.h"

namespace tc {

class CityStreetDresser {
 public:
  // Needs the layout's streets, traffic lights, blocks and sites.
  static void Dress(CityLayout& city, CityRandom& rng);

 private:
  struct Spot {
    float x, z, radius;  // m
  };
  // One side of a block's sidewalk ring: it starts at start and runs along for length (m); toStreet points
  // from the sidewalk across the kerb.
  struct SidewalkSide {
    Vector3 start, along, toStreet;
    float length;  // m
  };

  CityStreetDresser(CityLayout& city, CityRandom& rng) : city_(city), p_(city.params), rng_(rng) {}
  bool Clear(float x, float z, float radius) const;
  void Occupy(float x, float z, float radius);
  std::array<SidewalkSide, 4> SidesOf(const CityRect& a) const;
  // On the side, along (m) from its start, fromKerb (m) in from the kerb, at the kerb's height.
  Vector3 OnSidewalk(const SidewalkSide& side, float along, float fromKerb) const;
  void StreetFurniture();
  void Edges();
  void PlayerStart();
  void Pickups();
  void ParkedCars();

  CityLayout& city_;
  const CityParams& p_;
  CityRandom& rng_;
  std::vector<Spot> occupied_;
};

}  // namespace tc
