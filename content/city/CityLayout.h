#pragma once
// The generated city as plain data: no engine objects, so it can be checked and compared on its own.
// World conventions are the engine's: metres, +Y up, the city centred on the origin, the harbour to the north
// (+Z). Road surfaces are at y = 0, sidewalks, lots and parks at the kerb height.
//
// Traffic: every road segment carries one lane per direction (one lane on a one-way road), each a chain of
// way points on the right-hand side. A lane starts just past a junction (its exit point) and ends just before
// the next one (its entry point, where the lights stop cars); an entry point's next points are the exit
// points of the other roads of that junction (of its only road at a dead end), so the graph never stops.
// Within a lane, `next` and `previous` hold the single neighbour.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/city/CityParams.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Image.h"

namespace tc {

// Degrees about +Y from +Z to the horizontal direction d.
inline float CityYawOf(const Vector3& d) { return std::atan2(d.x, d.z) * kRad2Deg; }
// The horizontal direction to the right of d (d turned a quarter about +Y).
inline Vector3 CityRightOf(const Vector3& d) { return {d.z, 0.0f, -d.x}; }

struct CityRect {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;  // m

  float width() const { return maxX - minX; }
  float depth() const { return maxZ - minZ; }
  Vector3 Center(float y = 0) const { return {(minX + maxX) * 0.5f, y, (minZ + maxZ) * 0.5f}; }
  bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
  // True when the two overlap by more than slack (m) on both axes.
  bool Overlaps(const CityRect& o, float slack = 0) const {
    return minX < o.maxX - slack && o.minX < maxX - slack && minZ < o.maxZ - slack && o.minZ < maxZ - slack;
  }
  CityRect Shrunk(float by) const { return {minX + by, minZ + by, maxX - by, maxZ - by}; }
  // The four pieces of this rect around hole, which lies inside it: south, north, west, east.
  std::vector<CityRect> Around(const CityRect& hole) const {
    return {{minX, minZ, maxX, hole.minZ},
            {minX, hole.maxZ, maxX, maxZ},
            {minX, hole.minZ, hole.minX, hole.maxZ},
            {hole.maxX, hole.minZ, maxX, hole.maxZ}};
  }
};

// A stretch of road between two junctions. Its area runs between the two junctions' squares.
struct CitySegment {
  int junctionA = -1, junctionB = -1;  // A is the west or south end
  char axis = 'x';                     // the axis the road runs along
  float width = 0;                     // m, kerb to kerb
  bool oneWay = false;                 // then traffic drives from A to B, or B to A when reversed
  bool reversed = false;
  bool pier = false;  // out over the harbour
  CityRect area;
  std::vector<int> lanes;
};

struct CityJunctionExit {
  int number = 0;       // 1..4, the exit's place in the junction
  Vector3 direction{};  // unit, horizontal, from the junction along the road
  int segment = -1;
  bool twoWay = false;
  int entryPoint = -1;  // the last point of the lane arriving along this road, -1 when none arrives
  int exitPoint = -1;   // the first point of the lane leaving along this road, -1 when none leaves
};

struct CityJunction {
  Vector3 position{};  // m, the centre of its square, on the road surface
  CityRect area;
  std::vector<CityJunctionExit> exits;  // 1..4, numbered in order
  std::string mode;                     // "TwoWay" when every road is two-way, else "OneWay"
  // Light groups cycled in turn (green, then amber, then the next group): bit k set = exit k + 1 belongs to
  // the group. Empty for junctions without lights (fewer than three exits).
  std::vector<uint32_t> lightGroups;
  float trafficTime = 0;  // s of green per group
};

struct CityLane {
  int segment = -1;
  int fromJunction = -1, toJunction = -1;
  bool oneWay = false;
  std::vector<int> points;  // in driving order
};

struct CityWayPoint {
  Vector3 position{};  // m, on the road surface at the lane's centre
  int lane = -1;
  int index = 0;  // 1-based place in its lane (the marker's name)
  std::vector<int> next, previous;
  float widthDistance = 0;  // m, half the lane's width: how far a car may stray sideways
  std::string mode;         // "TwoWay" or "OneWay": the road's
  int entryOf = -1;         // the junction this point leads into, -1 when not an entry point
  int exitOf = -1;          // the junction this point leaves, -1 when not an exit point
};

// The lamps of one approach to a junction with lights, on a pole at the right-hand corner.
struct CityTrafficLight {
  int junction = -1;
  int exit = 0;         // the exit number whose arriving lane it governs
  int entryPoint = -1;  // the way point whose light it shows
  Vector3 position{};   // m, the pole's foot
  float yaw = 0;        // degrees, the lamps face the arriving traffic
};

enum class CityBlockKind { Buildings, Park };

struct CityBlock {
  int gridX = 0, gridZ = 0;
  CityRect area;   // kerb to kerb
  CityRect inner;  // inside the sidewalks
  CityBlockKind kind = CityBlockKind::Buildings;
};

struct CityBuilding {
  int block = -1;
  CityRect footprint;
  float height = 0;  // m above the block's ground
  Color32 color;
  Vector3 front{};    // unit, horizontal, from the facade towards the street it faces
  int roofStyle = 0;  // 0 plain, 1 tanks, 2 machinery, 3 stair hut and tanks
  int site = -1;
  // A stepped tower: the full footprint rises podium (m) high, the rest of the height stands on tower, a
  // smaller rectangle inside it. podium 0: one straight block.
  float podium = 0;
  CityRect tower;
};

struct CityTree {
  Vector3 position{};  // m, foot of the trunk
  float height = 0;    // m
  float crown = 0;     // m, radius of the crown
};

enum class CityWaterKind { Pond, Pool, Harbour };

struct CityWater {
  CityWaterKind kind = CityWaterKind::Pond;
  CityRect area;
  float surfaceY = 0;  // m
  float bottomY = 0;   // m
};

struct CitySite {
  std::string name;   // "gym", "club", "house", "pizzaShop", "gunShop", "showroom", "carLot"
  int building = -1;  // -1 for the open car lot
  CityRect footprint;
  Vector3 door{};     // m, on the sidewalk in front of the entrance
  float doorYaw = 0;  // degrees, the way out of the door (towards the street)
};

// The city's edge: what holds everyone on foot or on wheels inside it. A tall fence runs along the land
// sides (the land goes on beyond it, drawn only), a sea wall closes the harbour's open sides, and a
// railing runs along the quay. Each is solid from its foot to the top of its rail, and further out than it
// is drawn (see CityLimitsBuilder) so that nothing pressed against it for long squeezes through.
enum class CityWallKind { Fence, SeaWall, QuayRail };

struct CityWall {
  CityWallKind kind = CityWallKind::Fence;
  CityRect area;      // its footprint
  float bottomY = 0;  // m, its foot
  float topY = 0;     // m, the top of its rail
  Vector3 outward{};  // unit, horizontal: from the city towards the side nobody is meant to reach
};

// A ladder down the quay's face into the harbour, its stiles bent over the quay's railing: the way out of
// the water, and with a jump at its top the way in.
struct CityLadder {
  Vector3 top{};  // m, on the quay's edge at the ladder's middle; it goes down the face to the north (+Z)
};

enum class CitySpawnKind { Coin, Money, HealthBag, ParkedCar, LotCar };

struct CitySpawn {
  CitySpawnKind kind = CitySpawnKind::Coin;
  Vector3 position{};  // m, on the surface
  float yaw = 0;       // degrees
};

enum class CityPropKind { Lamp, Bench, Bin, Hydrant };

struct CityProp {
  CityPropKind kind = CityPropKind::Lamp;
  Vector3 position{};  // m, on the surface
  float yaw = 0;       // degrees, lamps lean their arm this way
  bool lit = false;    // a lamp that carries a real light
};

struct CityLayout {
  CityParams params;
  uint32_t seed = 0;
  CityRect streets;                   // the outer streets' outer kerbs
  CityRect ground;                    // everything on land: streets and the open margin
  CityRect bounds;                    // inside the flying walls: land and harbour
  std::vector<CityRect> openGround;   // the margin's pieces around the streets, at the kerb height
  float ceiling = 0;                  // m, the flying roof
  std::vector<float> linesX, linesZ;  // m, centres of the street lines along z (constant x) and along x
  std::vector<CitySegment> segments;
  std::vector<CityJunction> junctions;
  std::vector<CityLane> lanes;
  std::vector<CityWayPoint> points;
  std::vector<CityTrafficLight> trafficLights;
  std::vector<CityBlock> blocks;
  std::vector<CityBuilding> buildings;
  std::vector<CityTree> trees;
  std::vector<CityRect> parkPaths;  // paved paths across the parks
  std::vector<CityWater> waters;
  std::vector<CityWall> walls;
  std::vector<CityLadder> ladders;
  std::vector<CityRect> outskirts;  // land beyond the fences, drawn only, at the kerb height
  std::vector<CityRect> openSea;    // water beyond the sea walls, drawn only, at the harbour's level
  std::vector<CitySite> sites;
  std::vector<CitySpawn> spawns;
  std::vector<CityProp> props;
  Vector3 playerStart{};
  float playerStartYaw = 0;  // degrees

  const CitySite* Site(const std::string& name) const;
  // Every value as text, in a fixed order: equal cities give equal text.
  std::string Describe() const;
};

}  // namespace tc
