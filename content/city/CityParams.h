#pragma once
// The tuning of the generated city, read from content/data/city.json. Every value has a default, so the
// file only names what a designer changed; a value of the wrong type or out of its range refuses the whole
// file with one error line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

// A street line that carries traffic one way only. Lines are counted from the city's west (lines running
// along z) or south (lines running along x) edge; the outer lines stay two-way so no corner is a trap.
struct CityOneWayStreet {
  char axis = 'x';    // 'x': the line runs along x (constant z); 'z': along z (constant x)
  int line = 1;       // 1 .. blocks - 1
  int direction = 1;  // +1: traffic drives towards +axis, -1: towards -axis
};

struct CityHeightRange {
  float min = 0;  // m
  float max = 0;  // m
};

struct CityParams {
  int blocksX = 8;                // blocks along x
  int blocksZ = 8;                // blocks along z
  float blockSize = 56.0f;        // m, kerb to kerb, sidewalks included
  float twoWayRoadWidth = 14.0f;  // m, kerb to kerb: two lanes and a parking strip each side
  float oneWayRoadWidth = 9.0f;   // m, kerb to kerb
  float parkingWidth = 2.5f;      // m, the strip along each kerb of a two-way road where cars park
  std::vector<CityOneWayStreet> oneWayStreets;
  float sidewalkWidth = 3.0f;                // m
  float kerbHeight = 0.15f;                  // m
  float margin = 20.0f;                      // m, open ground between the outer streets and the city's walls
  CityHeightRange lowHeight{3.5f, 5.5f};     // m, roofs reached by a jump from a car roof or a kerb
  CityHeightRange midHeight{10.0f, 30.0f};   // m
  CityHeightRange tallHeight{34.0f, 96.0f};  // m
  float lowShare = 0.15f;                    // 0..1 of the buildings
  float tallShare = 0.35f;                   // 0..1 of the buildings, more of them towards the centre
  float parkShare = 0.1f;           // 0..1 of the blocks, at least two parks (the pond's and the pool's)
  float pondDepth = 0.6f;           // m, shallow: its bottom can be walked on
  float poolDepth = 4.0f;           // m
  float harbourWidth = 60.0f;       // m, the water along the north side
  float harbourDepth = 8.0f;        // m below the water level
  float harbourWaterLevel = -1.2f;  // m, below the quay
  float pierLength = 36.0f;         // m, the dead-end road out over the harbour
  float flightCeiling = 150.0f;     // m, where flying stops
  float wayPointSpacing = 15.0f;    // m, the longest gap between two way points of a lane
  float trafficTime = 8.0f;         // s of green per light group
  int pointLights = 6;              // real street lights, at the junctions nearest the centre
  int coins = 40;
  int moneyBags = 12;
  int healthBags = 10;
  int parkedCars = 30;
  float chunkSize = 120.0f;  // m, side of the squares whose static geometry is merged into one mesh

  // Defaults overridden by the JSON text; nullopt and one error line (naming source) when it is bad.
  static std::optional<CityParams> Parse(std::string_view json, std::string_view source = "city.json");
  // content/data/city.json.
  static std::optional<CityParams> Load();
};

}  // namespace tc
