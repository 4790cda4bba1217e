#include "content/city/CityGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "content/city/CityRandom.h"
#include "content/city/CityStreetDresser.h"
#include "content/city/CityTrafficPlanner.h"

namespace tc {
namespace {

constexpr float kDoorOut = 1.2f;  // m from the facade to the door placement
// The edge. The fence and the sea wall stand taller than the hero jumps and than a car's body rides up;
// the quay's railing only keeps people from stepping off by mistake (the harbour is still the city's).
constexpr float kFenceHeight = 4.0f;                   // m above the kerb
constexpr float kFenceThickness = 0.3f;                // m
constexpr float kSeaWallWidth = 3.0f;                  // m
constexpr float kSeaWallHeight = 4.0f;                 // m above the kerb
constexpr float kQuayRailHeight = 1.1f;                // m above the kerb
constexpr float kQuayRailThickness = 0.2f;             // m
constexpr float kLadderSpacing = 50.0f;                // m, the most between the quay's ladders
constexpr float kOutskirtsWidth = 160.0f;              // m of land drawn beyond the fences
constexpr float kOpenSeaWidth = 400.0f;                // m of sea drawn beyond the harbour's wall
constexpr float kOutskirtTreeRows[2] = {9.0f, 21.0f};  // m beyond the fence
constexpr float kOutskirtTreeSpacing = 15.0f;          // m between trees along a row

const std::array<Color32, 10> kFacadeColors = {{
    {196, 188, 174, 255},  // concrete
    {168, 92, 72, 255},    // brick
    {214, 196, 150, 255},  // sandstone
    {132, 148, 166, 255},  // blue-grey
    {226, 224, 216, 255},  // white render
    {190, 120, 84, 255},   // terracotta
    {120, 124, 128, 255},  // dark concrete
    {200, 168, 128, 255},  // buff
    {150, 170, 150, 255},  // sage
    {92, 104, 122, 255},   // slate
}};

struct Spot {
  float x, z, radius;  // m
};

class Generator {
 public:
  Generator(const CityParams& params, uint32_t seed) : p_(params), rng_(seed) {
    city_.params = params;
    city_.seed = seed;
  }

  CityLayout Run() {
    Lines();
    Grid();
    Pier();
    Blocks();
    CityTrafficPlanner::Plan(city_);
    Buildings();
    EnoughLowRoofs();
    Sites();
    Parks();
    Harbour();
    CityStreetDresser::Dress(city_, rng_);
    Edge();
    return std::move(city_);
  }

 private:
  // --- streets ---
  bool OneWay(char axis, int line, int* direction) const {
    // The first entry that matches axis and line wins. Without a match direction is left
    // untouched, so callers set their default beforehand.
    for (const CityOneWayStreet& s : p_.oneWayStreets) {
      if (s.axis == axis && s.line == line) {
        if (direction) *direction = s.direction;
        return true;
      }
    }
    return false;
  }
  float LineWidth(char axis, int line) const {
    return OneWay(axis, line, nullptr) ? p_.oneWayRoadWidth : p_.twoWayRoadWidth;
  }

  void Lines() {
    // Lines along z sit at constant x (widths from the 'z' one-way entries), lines along x at constant z.
    for (int axisPass = 0; axisPass < 2; ++axisPass) {
      const char axis = axisPass == 0 ? 'z' : 'x';
      const int count = (axisPass == 0 ? p_.blocksX : p_.blocksZ) + 1;
      std::vector<float>& out = axisPass == 0 ? city_.linesX : city_.linesZ;
      std::vector<float>& widths = axisPass == 0 ? widthsX_ : widthsZ_;
      float at = 0;
      for (int i = 0; i < count; ++i) {
        widths.push_back(LineWidth(axis, i));
        // Centre to centre is half of the previous road, one block and half of this road. With
        // blocks of 60 m and roads 10, 10 and 14 m wide, the lines fall at 0, 70 and 142.
        if (i > 0) at += widths[static_cast<size_t>(i - 1)] * 0.5f + p_.blockSize + widths.back() * 0.5f;
        out.push_back(at);
      }
      // Centres the outer road edges, not the centre lines, on the origin. In the example of 0, 70
      // and 142 the edges are -5 and 149, so the shift is 72 and the edges end up at -77 and 77.
      // IsCentreBlock, the tower heights and the choice of sites measure distance from the origin
      // and rely on this.
      const float shift = (out.front() - widths.front() * 0.5f + out.back() + widths.back() * 0.5f) * 0.5f;
      for (float& v : out) v -= shift;
    }
    city_.streets = {
        city_.linesX.front() - widthsX_.front() * 0.5f, city_.linesZ.front() - widthsZ_.front() * 0.5f,
        city_.linesX.back() + widthsX_.back() * 0.5f, city_.linesZ.back() + widthsZ_.back() * 0.5f};
    const CityRect& s = city_.streets;
    // The ground is the streets plus the margin on all four sides. The bounds add the harbour's
    // width on the +z side only.
    city_.ground = {s.minX - p_.margin, s.minZ - p_.margin, s.maxX + p_.margin, s.maxZ + p_.margin};
    city_.bounds = city_.ground;
    city_.bounds.maxZ += p_.harbourWidth;
    city_.ceiling = p_.flightCeiling;
  }

  // Grid must append junctions in this order, row by row along x, for the index to hold. With 4
  // blocks along x a row has 5 junctions, so i = 2, j = 1 gives 7. The pier's end is appended
  // later and has no place in this numbering.
  int JunctionAt(int i, int j) const { return j * (p_.blocksX + 1) + i; }

  void Grid() {
    for (int j = 0; j <= p_.blocksZ; ++j) {
      for (int i = 0; i <= p_.blocksX; ++i) {
        CityJunction junction;
        const float x = city_.linesX[static_cast<size_t>(i)], z = city_.linesZ[static_cast<size_t>(j)];
        const float hx = widthsX_[static_cast<size_t>(i)] * 0.5f,
                    hz = widthsZ_[static_cast<size_t>(j)] * 0.5f;
        junction.position = {x, 0, z};
        junction.area = {x - hx, z - hz, x + hx, z + hz};
        city_.junctions.push_back(junction);
      }
    }
    // The merged park: two blocks side by side with the road between them gone, which leaves a T-junction at
    // each end of that road.
    mergedX_ = rng_.Range(0, p_.blocksX - 1);
    // The upper bound is exclusive, so from 4 rows upwards the merged park stays out of the first
    // and last row. The max keeps the range from being empty in a smaller city, where the result
    // is 1.
    mergedZ_ = rng_.Range(1, std::max(2, p_.blocksZ - 1));
    for (int j = 0; j <= p_.blocksZ; ++j) {
      for (int i = 0; i < p_.blocksX; ++i) AddSegment(JunctionAt(i, j), JunctionAt(i + 1, j), 'x', j);
    }
    for (int i = 0; i <= p_.blocksX; ++i) {
      for (int j = 0; j < p_.blocksZ; ++j) {
        // Leaves out the one piece of road between blocks mergedX_ and mergedX_ + 1. Blocks must
        // use the same pair, or the park and the road network would disagree.
        if (i == mergedX_ + 1 && j == mergedZ_) continue;
        AddSegment(JunctionAt(i, j), JunctionAt(i, j + 1), 'z', i);
      }
    }
  }

  // Junction a must be the end with the lower coordinate: the area runs from a's far edge to b's
  // near edge and would turn inside out otherwise. The junction squares themselves are not part of
  // the segment.
  void AddSegment(int a, int b, char axis, int line) {
    CitySegment s;
    s.junctionA = a;
    s.junctionB = b;
    s.axis = axis;
    int direction = 1;
    s.oneWay = OneWay(axis, line, &direction);
    // Only a one-way street can be reversed, meaning that its traffic runs from b to a. A two-way
    // street keeps both flags false.
    s.reversed = s.oneWay && direction < 0;
    const CityRect& ra = city_.junctions[static_cast<size_t>(a)].area;
    const CityRect& rb = city_.junctions[static_cast<size_t>(b)].area;
    if (axis == 'x') {
      // The road's width is the junction's extent across the axis. Both ends lie on the same line,
      // so a's value holds for the whole segment.
      s.width = ra.depth();
      s.area = {ra.maxX, ra.minZ, rb.minX, ra.maxZ};
    } else {
      s.width = ra.width();
      s.area = {ra.minX, ra.maxZ, ra.maxX, rb.minZ};
    }
    city_.segments.push_back(s);
  }

  // A two-way road from the north edge out over the harbour, ending at a turning square with one exit.
  void Pier() {
    std::vector<int> candidates;
    for (int i = 1; i < p_.blocksX; ++i) {
      if (!OneWay('z', i, nullptr)) candidates.push_back(i);
    }
    pierLine_ = candidates.empty()
                    ? 0
                    : candidates[static_cast<size_t>(rng_.Range(0, static_cast<int>(candidates.size())))];
    const int from = JunctionAt(pierLine_, p_.blocksZ);
    // A copy: the end junction's push_back below may move the junctions, and the segment still reads these.
    const CityJunction start = city_.junctions[static_cast<size_t>(from)];
    const float half = start.area.width() * 0.5f;
    const float endZ = city_.ground.maxZ + p_.pierLength;
    CityJunction end;
    end.position = {start.position.x, 0, endZ + half};
    end.area = {start.area.minX, endZ, start.area.maxX, endZ + 2 * half};
    city_.junctions.push_back(end);
    CitySegment s;
    s.junctionA = from;
    s.junctionB = static_cast<int>(city_.junctions.size()) - 1;
    s.axis = 'z';
    s.width = start.area.width();
    s.pier = true;
    s.area = {start.area.minX, start.area.maxZ, start.area.maxX, endZ};
    city_.segments.push_back(s);
    // The margin around the streets, split where the pier leaves it.
    const CityRect& g = city_.ground;
    const CityRect& st = city_.streets;
    city_.openGround.push_back({g.minX, g.minZ, g.maxX, st.minZ});
    city_.openGround.push_back({g.minX, st.minZ, st.minX, st.maxZ});
    city_.openGround.push_back({st.maxX, st.minZ, g.maxX, st.maxZ});
    city_.openGround.push_back({g.minX, st.maxZ, s.area.minX, g.maxZ});
    city_.openGround.push_back({s.area.maxX, st.maxZ, g.maxX, g.maxZ});
  }

  void Blocks() {
    for (int bz = 0; bz < p_.blocksZ; ++bz) {
      for (int bx = 0; bx < p_.blocksX; ++bx) {
        if (bx == mergedX_ + 1 && bz == mergedZ_) continue;  // part of the merged park
        CityBlock b;
        b.gridX = bx;
        b.gridZ = bz;
        // The merged block reaches to the line after next and so swallows the road that Grid left
        // out. Its right-hand neighbour is skipped above, so after it a block's index is no longer
        // gridZ * blocksX + gridX.
        const int right = (bx == mergedX_ && bz == mergedZ_) ? bx + 2 : bx + 1;
        b.area = {city_.linesX[static_cast<size_t>(bx)] + widthsX_[static_cast<size_t>(bx)] * 0.5f,
                  city_.linesZ[static_cast<size_t>(bz)] + widthsZ_[static_cast<size_t>(bz)] * 0.5f,
                  city_.linesX[static_cast<size_t>(right)] - widthsX_[static_cast<size_t>(right)] * 0.5f,
                  city_.linesZ[static_cast<size_t>(bz + 1)] - widthsZ_[static_cast<size_t>(bz + 1)] * 0.5f};
        b.inner = b.area.Shrunk(p_.sidewalkWidth);
        if (bx == mergedX_ && bz == mergedZ_) {
          b.kind = CityBlockKind::Park;
          pondPark_ = static_cast<int>(city_.blocks.size());
        }
        city_.blocks.push_back(b);
      }
    }
    // More parks, away from the centre's towers and not next to each other.
    const int wanted = std::max(2, static_cast<int>(std::lround(p_.parkShare * p_.blocksX * p_.blocksZ))) - 1;
    // Random picks may keep hitting blocks that don't qualify, so the tries are capped and the
    // city may end up with fewer parks than wanted.
    for (int made = 0, tries = 0; made < wanted && tries < 200; ++tries) {
      const int k = rng_.Range(0, static_cast<int>(city_.blocks.size()));
      CityBlock& b = city_.blocks[static_cast<size_t>(k)];
      if (b.kind == CityBlockKind::Park || IsCentreBlock(b)) continue;
      bool nextToPark = false;
      for (const CityBlock& o : city_.blocks) {
        // Grows the other park by a two-way road plus 1 m, so a block across such a road really
        // overlaps it. Growth in both axes rules out diagonal neighbours too.
        nextToPark = nextToPark || (o.kind == CityBlockKind::Park &&
                                    o.area.Shrunk(-p_.twoWayRoadWidth - 1.0f).Overlaps(b.area));
      }
      if (nextToPark) continue;
      b.kind = CityBlockKind::Park;
      // The first extra park gets the pool. It can't be the pond's park, because blocks that are
      // already parks are passed over.
      if (poolPark_ < 0) poolPark_ = k;
      ++made;
    }
    // A small city may have no room for a park apart from the others: the pool still needs one.
    for (int pass = 0; pass < 2 && poolPark_ < 0; ++pass) {
      for (size_t k = 0; k < city_.blocks.size() && poolPark_ < 0; ++k) {
        CityBlock& b = city_.blocks[k];
        if (b.kind == CityBlockKind::Park || (pass == 0 && IsCentreBlock(b))) continue;
        b.kind = CityBlockKind::Park;
        poolPark_ = static_cast<int>(k);
      }
    }
  }

  // Tests the block's middle on each axis separately. With 60 m blocks and 10 m roads the limit is
  // 72 m: 6 blocks across have middles at 35 and 105 m, so the inner two count, while 5 across
  // have them at 0 and 70 m, so the inner three do.
  bool IsCentreBlock(const CityBlock& b) const {
    return std::abs(b.area.Center().x) < p_.blockSize * 1.2f &&
           std::abs(b.area.Center().z) < p_.blockSize * 1.2f;
  }

  // --- buildings ---
  void Buildings() {
    // The distance from the origin to a corner of the streets, the farthest a lot can be. It
    // scales the falloff of towers below.
    const float maxDistance = glm::length(Vector3(city_.streets.maxX, 0, city_.streets.maxZ));
    // One lot of a central block stays open: the car lot.
    int lotBlock = -1;
    for (size_t b = 0; b < city_.blocks.size(); ++b) {
      const CityBlock& block = city_.blocks[b];
      // Picks the first block in index order from the ring just outside the centre blocks. If
      // there is none, lotBlock stays -1 and Sites makes no car lot.
      if (block.kind != CityBlockKind::Buildings || IsCentreBlock(block)) continue;
      if (std::abs(block.area.Center().x) < p_.blockSize * 2.4f &&
          std::abs(block.area.Center().z) < p_.blockSize * 2.4f) {
        lotBlock = static_cast<int>(b);
        break;
      }
    }
    for (size_t b = 0; b < city_.blocks.size(); ++b) {
      const CityBlock& block = city_.blocks[b];
      if (block.kind != CityBlockKind::Buildings) continue;
      const CityRect& in = block.inner;
      const int columns = rng_.Chance(0.5f) ? 2 : 3;
      std::vector<float> cutsX = {in.minX};
      for (int c = 1; c < columns; ++c) {
        const float even = in.minX + in.width() * static_cast<float>(c) / static_cast<float>(columns);
        // A cut moves by at most 8 % of the width, which keeps the cuts in order. With three
        // columns on 60 m they lie near 20 and 40 m, 4.8 m either way, so the middle column is at
        // least 10.4 m wide before the alleys.
        cutsX.push_back(even + rng_.Range(-0.08f, 0.08f) * in.width());
      }
      cutsX.push_back(in.maxX);
      const float cutZ = in.minZ + in.depth() * rng_.Range(0.42f, 0.58f);
      const int openLot = static_cast<int>(b) == lotBlock ? 0 : -1;
      for (int row = 0; row < 2; ++row) {
        for (int c = 0; c < columns; ++c) {
          const int lotIndex = row * columns + c;
          CityRect lot = {cutsX[static_cast<size_t>(c)], row == 0 ? in.minZ : cutZ,
                          cutsX[static_cast<size_t>(c + 1)], row == 0 ? cutZ : in.maxZ};
          // Alleys between lots, a small setback from the sidewalk now and then.
          const float alley = rng_.Range(1.0f, 1.8f);
          if (c > 0) lot.minX += alley;
          if (c + 1 < columns) lot.maxX -= alley;
          if (row == 0)
            lot.maxZ -= alley;
          else
            lot.minZ += alley;
          const float setback = rng_.Chance(0.3f) ? rng_.Range(0.5f, 2.0f) : 0.0f;
          if (row == 0)
            lot.minZ += setback;
          else
            lot.maxZ -= setback;
          // Lot 0 is in row 0, so it faces -z like the buildings of that row. The alley and
          // setback are already applied, and the block simply gets one building fewer.
          if (lotIndex == openLot) {
            carLot_ = lot;
            carLotFront_ = Vector3(0, 0, -1);
            continue;
          }
          CityBuilding building;
          building.block = static_cast<int>(b);
          building.footprint = lot;
          building.front = row == 0 ? Vector3(0, 0, -1) : Vector3(0, 0, 1);
          // 1 at the city's centre, falling to 0 towards the corners.
          const float t = 1.0f - glm::length(lot.Center()) / maxDistance;
          const float r = rng_.value();
          if (r < p_.lowShare) {
            building.height = rng_.Range(p_.lowHeight.min, p_.lowHeight.max);
          } else if (r < p_.lowShare + p_.tallShare * (0.4f + 1.2f * t)) {
            building.height = rng_.Range(p_.tallHeight.min, p_.tallHeight.max) * (0.7f + 0.3f * t);
            // The falloff above can push a tower below the tall range: with a minimum of 50, a
            // draw of 60 at the edge becomes 42 and is lifted back to 50. The podium test and
            // EnoughLowRoofs recognise towers by this minimum.
            building.height = std::max(building.height, p_.tallHeight.min);
          } else {
            building.height = rng_.Range(p_.midHeight.min, p_.midHeight.max);
          }
          building.color =
              kFacadeColors[static_cast<size_t>(rng_.Range(0, static_cast<int>(kFacadeColors.size())))];
          building.roofStyle = building.height < p_.lowHeight.max + 0.5f ? 0 : rng_.Range(0, 4);
          // Towers on a wide lot often stand back from the street above a podium.
          if (building.height >= p_.tallHeight.min && std::min(lot.width(), lot.depth()) >= 20.0f &&
              rng_.Chance(0.55f)) {
            building.podium = rng_.Range(9.0f, 16.0f);
            // The footprint stays the full lot and only the part above the podium shrinks. The 20
            // m minimum leaves the tower at least 12 m wide.
            building.tower = lot.Shrunk(rng_.Range(2.5f, 4.0f));
          }
          city_.buildings.push_back(building);
        }
      }
    }
  }

  // Chance alone may leave a small city without roofs one can jump onto: the smallest mid-rise buildings
  // make up the share.
  void EnoughLowRoofs() {
    const int wanted =
        static_cast<int>(std::lround(p_.lowShare * static_cast<float>(city_.buildings.size())));
    int low = 0;
    for (const CityBuilding& b : city_.buildings) low += b.height <= p_.lowHeight.max;
    // Ends because each building lowered drops out of the search, and returns early once no
    // middle-height building is left. With 12 buildings, a share of 0.25 and one low roof by
    // chance, the two smallest are lowered. Towers are never touched.
    while (low < wanted) {
      CityBuilding* pick = nullptr;
      for (CityBuilding& b : city_.buildings) {
        if (b.height <= p_.lowHeight.max || b.height >= p_.tallHeight.min) continue;
        const float area = b.footprint.width() * b.footprint.depth();
        if (!pick || area < pick->footprint.width() * pick->footprint.depth()) pick = &b;
      }
      if (!pick) return;
      pick->height = rng_.Range(p_.lowHeight.min, p_.lowHeight.max);
      pick->roofStyle = 0;
      ++low;
    }
  }

  Vector3 DoorOf(const CityRect& footprint, const Vector3& front) const {
    Vector3 door = footprint.Center(p_.kerbHeight);
    // Goes from the middle to the facade along the front's axis and kDoorOut further. A footprint
    // 20 m deep puts the door 11.2 m from its centre.
    door += front * ((std::abs(front.x) > 0.5f ? footprint.width() : footprint.depth()) * 0.5f + kDoorOut);
    return door;
  }

  void Sites() {
    // The order is a priority: earlier names choose first and later ones get what is left.
    const std::array<const char*, 6> names = {"gym", "club", "house", "pizzaShop", "gunShop", "showroom"};
    std::vector<int> usedBlocks;
    for (const char* name : names) {
      const bool house = std::string(name) == "house";
      int best = -1;
      // First a building of its own block (a house low enough to be one); in a small city any building.
      for (int pass = 0; pass < 2 && best < 0; ++pass) {
        // The score starts afresh for each pass, and the second pass runs only if the first found
        // nothing. It drops the rules on blocks and on the house's height, but a building still
        // holds one site at most.
        float bestScore = 1e9f;
        for (size_t i = 0; i < city_.buildings.size(); ++i) {
          const CityBuilding& b = city_.buildings[i];
          if (b.site >= 0) continue;
          if (pass == 0 && std::find(usedBlocks.begin(), usedBlocks.end(), b.block) != usedBlocks.end())
            continue;
          if (pass == 0 && house && b.height > p_.midHeight.min + 2.0f) continue;
          // Close to the centre, with a little chance in the order.
          const float score = glm::length(b.footprint.Center()) + rng_.Range(0.0f, p_.blockSize * 1.5f);
          if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
          }
        }
      }
      // With more names than buildings the site is left out, so a lookup by name has to cope with
      // a missing one.
      if (best < 0) continue;
      CityBuilding& b = city_.buildings[static_cast<size_t>(best)];
      // Lifts the building above the low range, so that its roof doesn't count among the low ones.
      if (!house) b.height = std::max(b.height, p_.lowHeight.max + 4.0f);
      // Happens only when the second pass had to take a building too tall for a house. It is cut
      // to the lowest middle height, and its podium goes.
      if (house && b.height > p_.midHeight.min + 2.0f) {
        b.height = p_.midHeight.min;
        b.podium = 0;
      }
      b.roofStyle = std::max(b.roofStyle, 1);
      usedBlocks.push_back(b.block);
      CitySite site;
      site.name = name;
      site.building = best;
      site.footprint = b.footprint;
      site.door = DoorOf(b.footprint, b.front);
      site.doorYaw = CityYawOf(b.front);
      // Taken before the push_back below, so it is the index the new site is about to get.
      b.site = static_cast<int>(city_.sites.size());
      city_.sites.push_back(site);
    }
    // Width is zero or less when Buildings kept no lot open. This site stands on bare ground, so
    // no building is linked to it.
    if (carLot_.width() > 0) {
      CitySite lot;
      lot.name = "carLot";
      lot.footprint = carLot_;
      lot.door = DoorOf(carLot_, carLotFront_);
      lot.doorYaw = CityYawOf(carLotFront_);
      city_.sites.push_back(lot);
      // Two rows of cars facing the street.
      const int perRow = std::max(1, static_cast<int>((carLot_.width() - 2.0f) / 3.5f));
      for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < perRow; ++k) {
          CitySpawn car;
          car.kind = CitySpawnKind::LotCar;
          car.position = {carLot_.minX + 1.0f + 3.5f * (static_cast<float>(k) + 0.5f), p_.kerbHeight,
                          carLot_.minZ + carLot_.depth() * (row == 0 ? 0.3f : 0.72f)};
          // Fixed to match carLotFront_, which is -z. Change both together.
          car.yaw = 180.0f;
          city_.spawns.push_back(car);
        }
      }
    }
  }

  // --- parks and water ---
  void Parks() {
    for (size_t b = 0; b < city_.blocks.size(); ++b) {
      const CityBlock& block = city_.blocks[b];
      if (block.kind != CityBlockKind::Park) continue;
      const CityRect& in = block.inner;
      const Vector3 c = in.Center();
      std::vector<CityRect> keepOut;
      // Paths cross the park through its middle.
      keepOut.push_back({in.minX, c.z - 2.5f, in.maxX, c.z + 2.5f});
      keepOut.push_back({c.x - 2.5f, in.minZ, c.x + 2.5f, in.maxZ});
      city_.parkPaths.push_back(keepOut[0]);
      city_.parkPaths.push_back(keepOut[1]);
      const bool pond = static_cast<int>(b) == pondPark_, pool = static_cast<int>(b) == poolPark_;
      if (pond || pool) {
        // In the north-east quarter.
        const float w = pond ? std::min(18.0f, in.width() * 0.3f) : 12.0f, d = pond ? 11.0f : 7.0f;
        const Vector3 q((c.x + in.maxX) * 0.5f, 0, (c.z + in.maxZ) * 0.5f);
        CityWater water;
        water.kind = pond ? CityWaterKind::Pond : CityWaterKind::Pool;
        water.area = {q.x - w * 0.5f, q.z - d * 0.5f, q.x + w * 0.5f, q.z + d * 0.5f};
        // Surface and bottom are both measured down from kerb height, the level of the park's
        // ground, so the water lies in a basin.
        water.surfaceY = p_.kerbHeight - (pond ? 0.12f : 0.35f);
        water.bottomY = p_.kerbHeight - (pond ? p_.pondDepth : p_.poolDepth);
        city_.waters.push_back(water);
        CityRect around = water.area;
        around.minX -= 2;
        around.minZ -= 2;
        around.maxX += 2;
        around.maxZ += 2;
        keepOut.push_back(around);
      }
      // Benches along the paths, facing them.
      for (int k = 0; k < 4; ++k) {
        const float side = k % 2 == 0 ? -1.0f : 1.0f;
        CityProp bench;
        bench.kind = CityPropKind::Bench;
        if (k < 2) {
          bench.position = {c.x + side * in.width() * 0.25f, p_.kerbHeight, c.z - 3.3f};
          bench.yaw = 0;
        } else {
          bench.position = {c.x - 3.3f, p_.kerbHeight, c.z + side * in.depth() * 0.25f};
          bench.yaw = 90;
        }
        city_.props.push_back(bench);
      }
      // One tree per 90 square metres: 60 by 60 m gives 40 trees and at most 240 tries. A crowded
      // park ends up with fewer.
      const int trees = static_cast<int>(in.width() * in.depth() / 90.0f);
      std::vector<Spot> placed;
      for (int tries = 0; tries < trees * 6 && static_cast<int>(placed.size()) < trees; ++tries) {
        const float x = rng_.Range(in.minX + 2.0f, in.maxX - 2.0f),
                    z = rng_.Range(in.minZ + 2.0f, in.maxZ - 2.0f);
        bool clear = true;
        // Trees keep 1.5 m more than the kept-out areas, so 4 m from a path's centre line and 3.5
        // m from the water. The strip along the paths also covers the benches, 3.3 m from the
        // centre line.
        for (const CityRect& r : keepOut) clear = clear && !r.Shrunk(-1.5f).Contains(x, z);
        // Compares squared distances: 30 means trunks about 5.5 m apart.
        for (const Spot& s : placed) clear = clear && (s.x - x) * (s.x - x) + (s.z - z) * (s.z - z) > 30.0f;
        if (!clear) continue;
        placed.push_back({x, z, 3});
        CityTree tree;
        tree.position = {x, p_.kerbHeight, z};
        tree.height = rng_.Range(5.0f, 9.0f);
        tree.crown = rng_.Range(1.8f, 3.2f);
        city_.trees.push_back(tree);
      }
    }
  }

  void Harbour() {
    CityWater harbour;
    harbour.kind = CityWaterKind::Harbour;
    // Spans the full width of the bounds, from the edge of the ground to the far edge that Lines
    // set aside, so the pier stands over it.
    harbour.area = {city_.bounds.minX, city_.ground.maxZ, city_.bounds.maxX, city_.bounds.maxZ};
    harbour.surfaceY = p_.harbourWaterLevel;
    harbour.bottomY = p_.harbourWaterLevel - p_.harbourDepth;
    city_.waters.push_back(harbour);
  }

  // The fence along the land sides, the sea wall around the harbour, the quay's railing and what is seen
  // beyond them. Draws no random numbers and comes last: the rest of the city is the same with or without
  // its edge.
  void Edge() {
    const CityRect& g = city_.ground;
    const CityRect& b = city_.bounds;
    const float kerb = p_.kerbHeight, t = kFenceThickness, w = kSeaWallWidth;
    const float seaBed = p_.harbourWaterLevel - p_.harbourDepth;
    auto wall = [this](CityWallKind kind, const CityRect& area, float bottom, float top, Vector3 outward) {
      city_.walls.push_back({kind, area, bottom, top, outward});
    };
    const Vector3 south(0, 0, -1), north(0, 0, 1), west(-1, 0, 0), east(1, 0, 0);
    const float fence = kerb + kFenceHeight, sea = kerb + kSeaWallHeight;
    wall(CityWallKind::Fence, {g.minX, g.minZ, g.maxX, g.minZ + t}, kerb, fence, south);
    wall(CityWallKind::Fence, {g.minX, g.minZ + t, g.minX + t, g.maxZ}, kerb, fence, west);
    wall(CityWallKind::Fence, {g.maxX - t, g.minZ + t, g.maxX, g.maxZ}, kerb, fence, east);
    wall(CityWallKind::SeaWall, {b.minX, g.maxZ, b.minX + w, b.maxZ - w}, seaBed, sea, west);
    wall(CityWallKind::SeaWall, {b.maxX - w, g.maxZ, b.maxX, b.maxZ - w}, seaBed, sea, east);
    wall(CityWallKind::SeaWall, {b.minX, b.maxZ - w, b.maxX, b.maxZ}, seaBed, sea, north);
    // Along the quay, broken where the pier leaves it (the pier has rails of its own), between the fences.
    for (const CityRect& r : city_.openGround) {
      if (r.maxZ < g.maxZ - 0.01f) continue;
      const CityRect rail = {std::max(r.minX, g.minX + t), g.maxZ - kQuayRailThickness,
                             std::min(r.maxX, g.maxX - t), g.maxZ};
      wall(CityWallKind::QuayRail, rail, kerb, kerb + kQuayRailHeight, north);
      // Ladders over it down into the water, so that a swimmer is never more than half a spacing from a
      // way out.
      const int n = std::max(1, static_cast<int>(std::ceil(rail.width() / kLadderSpacing)));
      const float spacing = rail.width() / static_cast<float>(n);
      for (int k = 0; k < n; ++k) {
        city_.ladders.push_back({{rail.minX + spacing * (static_cast<float>(k) + 0.5f), kerb, g.maxZ}});
      }
    }
    const float o = kOutskirtsWidth;
    city_.outskirts.push_back({g.minX - o, g.minZ - o, g.maxX + o, g.minZ});
    city_.outskirts.push_back({g.minX - o, g.minZ, g.minX, g.maxZ});
    city_.outskirts.push_back({g.maxX, g.minZ, g.maxX + o, g.maxZ});
    city_.openSea.push_back({g.minX - o, b.maxZ, g.maxX + o, b.maxZ + kOpenSeaWidth});
    city_.openSea.push_back({g.minX - o, g.maxZ, b.minX, b.maxZ});
    city_.openSea.push_back({b.maxX, g.maxZ, g.maxX + o, b.maxZ});
    // Two rows of trees out beyond the fence, so the land there reads as land and not as a green sheet.
    int n = 0;
    auto tree = [&](float x, float z) {
      const float f = static_cast<float>(n++ * 37 % 100) / 100.0f;  // a steady spread, not a random one
      city_.trees.push_back({{x, kerb, z}, 6.0f + 3.5f * f, 2.2f + 1.2f * f});
    };
    for (float row : {kOutskirtTreeRows[0], kOutskirtTreeRows[1]}) {
      const float shift = row == kOutskirtTreeRows[0] ? 0.0f : kOutskirtTreeSpacing * 0.5f;
      for (float x = g.minX - row + shift; x <= g.maxX + row; x += kOutskirtTreeSpacing)
        tree(x, g.minZ - row);
      for (float z = g.minZ - row + kOutskirtTreeSpacing + shift; z < g.maxZ - 4.0f;
           z += kOutskirtTreeSpacing) {
        tree(g.minX - row, z);
        tree(g.maxX + row, z);
      }
    }
  }

  const CityParams& p_;
  CityRandom rng_;
  CityLayout city_;
  // Road widths by line index, in step with linesX and linesZ. Lines fills them and Grid and
  // Blocks read them.
  std::vector<float> widthsX_, widthsZ_;
  int mergedX_ = 0, mergedZ_ = 1;
  int pierLine_ = 1;
  // Indices into the layout's blocks, -1 while no park has been chosen.
  int pondPark_ = -1, poolPark_ = -1;
  CityRect carLot_;
  Vector3 carLotFront_{0, 0, -1};
};

}  // namespace

CityLayout CityGenerator::Generate(const CityParams& params, uint32_t seed) {
  // The Generator lives only for this expression, so its reference to params can't outlast the
  // caller's object.
  return Generator(params, seed).Run();
}

}  // namespace tc
