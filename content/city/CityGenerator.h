#pragma once
// Lays out the city from its tuning and a seed: street grid with one-way lines, a merged park that makes
// T-junctions, a dead-end pier over the harbour, blocks of buildings, parks with a pond and a deep pool,
// sites on the street frontages, traffic lanes with their junctions and lights, furniture and spawn places.
// The same params and seed give the same layout, value for value.
#include <cstdint>

#include "content/city/CityLayout.h"
#include "content/city/CityParams.h"

namespace tc {

class CityGenerator {
 public:
  static CityLayout Generate(const CityParams& params, uint32_t seed);
};

}  // namespace tc
