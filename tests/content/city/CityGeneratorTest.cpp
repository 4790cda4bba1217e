/*
 * Checks generated city layouts as plain data, without building any scene from them. The fixture
 * makes one layout for each parameter set and hands it read-only to every test. The layout's parts
 * refer to one another by index: a junction's exits name road segments and way points, a way point
 * names its lane, and a lane names its segment and the junctions it joins. The tests follow those
 * indices both ways to prove that the links agree, then measure rectangles and positions against
 * the tuning the layout was generated from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <set>
#include <string>

#include "content/city/CityGenerator.h"

namespace tc::test {
namespace {

// The shipped tuning with a few seeds, and two other grid sizes (one-way lines that fall outside dropped).
struct CityCase {
  // Serves both as the test name suffix and as the cache key in SetUp, so two cases must not share
  // a name.
  const char* name;
  uint32_t seed;
  int blocksX = 0, blocksZ = 0;  // 0: as shipped
};

// Holds pointers into a cache that outlives each test, because gtest makes a new fixture object
// for every test and generating the city each time would repeat the same work. Tests reach the
// layout through const accessors, so none of them can change what the next one sees.
class CityLayoutTest : public ::testing::TestWithParam<CityCase> {
 protected:
  void SetUp() override {
    // Lives until the process ends. A std::map keeps its elements in place when others are added,
    // so the pointers taken below stay valid as further cases are cached.
    static std::map<std::string, std::pair<CityParams, CityLayout>> cache;
    const CityCase& c = GetParam();
    auto it = cache.find(c.name);
    if (it == cache.end()) {
      // A copy, so the overrides below stay within this case.
      CityParams p = *CityParams::Load();
      if (c.blocksX > 0) p.blocksX = c.blocksX;
      if (c.blocksZ > 0) p.blocksZ = c.blocksZ;
      std::erase_if(p.oneWayStreets, [&](const CityOneWayStreet& s) {
        return s.line >= (s.axis == 'x' ? p.blocksZ : p.blocksX);
      });
      // The parameters are stored beside the layout, after the overrides, so tests compare it with
      // the values it was really made from.
      it = cache.emplace(c.name, std::make_pair(p, CityGenerator::Generate(p, c.seed))).first;
    }
    params_ = &it->second.first;
    city_ = &it->second.second;
  }
  const CityLayout& city() const { return *city_; }
  const CityParams& params() const { return *params_; }

  // Segments and junctions are separate rectangles, so both are needed to cover the whole road
  // surface.
  std::vector<CityRect> RoadAreas() const {
    std::vector<CityRect> out;
    for (const CitySegment& s : city().segments) out.push_back(s.area);
    for (const CityJunction& j : city().junctions) out.push_back(j.area);
    return out;
  }

 private:
  const CityParams* params_ = nullptr;
  const CityLayout* city_ = nullptr;
};

// The last argument turns each case's name into the test suffix; gtest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Cities, CityLayoutTest,
                         ::testing::Values(CityCase{"Seed1", 1}, CityCase{"Seed2", 2},
                                           CityCase{"Seed2026", 2026}, CityCase{"Small3x3", 5, 3, 3},
                                           CityCase{"Long12x4", 9, 12, 4}),
                         [](const ::testing::TestParamInfo<CityCase>& c) { return c.param.name; });

// The cached layout is compared with a fresh run on the same parameters and seed, through the text
// from Describe, so only differences that show in that text count.
TEST_P(CityLayoutTest, TheSameSeedGivesTheSameCityAndAnotherSeedAnother) {
  EXPECT_EQ(CityGenerator::Generate(params(), GetParam().seed).Describe(), city().Describe());
  EXPECT_NE(CityGenerator::Generate(params(), GetParam().seed + 1).Describe(), city().Describe());
}

// Exit numbers start at 1 and follow the order in the list, so exit number n is exits[n - 1]; the
// traffic light test relies on this. The set gathers the sizes seen, and comparing it with 1 to 4
// fails if a city lacks, say, a dead end.
TEST_P(CityLayoutTest, JunctionsHaveOneToFourExitsAndEveryCountOccurs) {
  std::set<size_t> counts;
  for (const CityJunction& j : city().junctions) {
    ASSERT_GE(j.exits.size(), 1u);
    ASSERT_LE(j.exits.size(), 4u);
    counts.insert(j.exits.size());
    for (size_t k = 0; k < j.exits.size(); ++k) EXPECT_EQ(j.exits[k].number, static_cast<int>(k) + 1);
  }
  EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3, 4}));
}

// An entry point is where a lane arrives at the junction, an exit point where a lane leaves it,
// and a negative index means there is none. Each link is checked from both ends.
TEST_P(CityLayoutTest, EveryExitLinksToLanesInBothDirectionsOfItsRoad) {
  for (size_t j = 0; j < city().junctions.size(); ++j) {
    const CityJunction& junction = city().junctions[j];
    for (const CityJunctionExit& e : junction.exits) {
      SCOPED_TRACE("junction " + std::to_string(j) + " exit " + std::to_string(e.number));
      const CitySegment& road = city().segments[static_cast<size_t>(e.segment)];
      EXPECT_TRUE(road.junctionA == static_cast<int>(j) || road.junctionB == static_cast<int>(j));
      EXPECT_EQ(e.twoWay, !road.oneWay);
      // A two-way road arrives and leaves; a one-way road does exactly one of the two.
      if (e.twoWay) {
        EXPECT_GE(e.entryPoint, 0);
        EXPECT_GE(e.exitPoint, 0);
      } else {
        // Comparing the two conditions with "not equal" is an exclusive or: it fails when both
        // points are present and also when neither is.
        EXPECT_NE(e.entryPoint >= 0, e.exitPoint >= 0);
      }
      if (e.exitPoint >= 0) {
        const CityWayPoint& p = city().points[static_cast<size_t>(e.exitPoint)];
        EXPECT_EQ(p.exitOf, static_cast<int>(j));
        EXPECT_EQ(p.index, 1);
        EXPECT_EQ(city().lanes[static_cast<size_t>(p.lane)].fromJunction, static_cast<int>(j));
        EXPECT_EQ(city().lanes[static_cast<size_t>(p.lane)].segment, e.segment);
        EXPECT_FALSE(p.previous.empty());
      }
      if (e.entryPoint >= 0) {
        const CityWayPoint& p = city().points[static_cast<size_t>(e.entryPoint)];
        EXPECT_EQ(p.entryOf, static_cast<int>(j));
        EXPECT_EQ(city().lanes[static_cast<size_t>(p.lane)].toJunction, static_cast<int>(j));
        // It leads on to the junction's leaving lanes and only to them, and they know it.
        ASSERT_FALSE(p.next.empty());
        for (int n : p.next) {
          const CityWayPoint& to = city().points[static_cast<size_t>(n)];
          EXPECT_EQ(to.exitOf, static_cast<int>(j));
          // A count of exactly 1 catches a missing back link as well as a doubled one.
          EXPECT_EQ(std::count(to.previous.begin(), to.previous.end(), e.entryPoint), 1);
          // Turning back into the same road is ruled out except at a dead end, where the single
          // exit's road is the only way on.
          if (junction.exits.size() > 1) {
            EXPECT_NE(city().lanes[static_cast<size_t>(to.lane)].segment, e.segment);
          }
        }
      }
    }
  }
}

TEST_P(CityLayoutTest, LanesAreChainsOfPointsAFewMetresApart) {
  for (const CityLane& lane : city().lanes) {
    ASSERT_GE(lane.points.size(), 2u);
    // Written as k + 1 < size so that each step has a following point. Inside a lane every link is
    // single; the first point's previous and the last point's next cross junctions and are not
    // compared here.
    for (size_t k = 0; k + 1 < lane.points.size(); ++k) {
      const CityWayPoint& a = city().points[static_cast<size_t>(lane.points[k])];
      const CityWayPoint& b = city().points[static_cast<size_t>(lane.points[k + 1])];
      EXPECT_EQ(a.next, std::vector<int>{lane.points[k + 1]});
      EXPECT_EQ(b.previous, std::vector<int>{lane.points[k]});
      const float gap = glm::length(b.position - a.position);
      // The 0.01 allows for float rounding when a lane is divided at exactly the full spacing.
      EXPECT_LE(gap, params().wayPointSpacing + 0.01f);
      EXPECT_GE(gap, 5.0f);
    }
  }
}

TEST_P(CityLayoutTest, OneWayStreetsCarryOneLaneTheirWayAndTwoWayStreetsDriveOnTheRight) {
  for (const CityOneWayStreet& street : params().oneWayStreets) {
    // A street along x has a constant z, so its position comes from linesZ; one along z takes it
    // from linesX.
    const float line = street.axis == 'x' ? city().linesZ[static_cast<size_t>(street.line)]
                                          : city().linesX[static_cast<size_t>(street.line)];
    int found = 0;
    for (const CitySegment& s : city().segments) {
      const float at = s.axis == 'x' ? s.area.Center().z : s.area.Center().x;
      if (s.axis != street.axis || std::abs(at - line) > 0.01f) continue;
      ++found;
      ASSERT_EQ(s.lanes.size(), 1u);
      const CityLane& lane = city().lanes[static_cast<size_t>(s.lanes[0])];
      const Vector3 d = city().points[static_cast<size_t>(lane.points.back())].position -
                        city().points[static_cast<size_t>(lane.points.front())].position;
      // Multiplying by the direction's sign makes travel the right way positive: with direction -1
      // and a lane running from x = 80 to x = 0, -80 * -1 = 80 passes.
      EXPECT_GT((street.axis == 'x' ? d.x : d.z) * static_cast<float>(street.direction), 0.0f);
      for (int p : lane.points) EXPECT_EQ(city().points[static_cast<size_t>(p)].mode, "OneWay");
    }
    // Without this a street that matched no segment would pass unchecked.
    EXPECT_GT(found, 0) << street.axis << " line " << street.line;
  }
  for (const CitySegment& s : city().segments) {
    if (s.oneWay) continue;
    ASSERT_EQ(s.lanes.size(), 2u);
    for (int l : s.lanes) {
      const CityLane& lane = city().lanes[static_cast<size_t>(l)];
      const Vector3 first = city().points[static_cast<size_t>(lane.points.front())].position;
      const Vector3 d =
          glm::normalize(city().points[static_cast<size_t>(lane.points.back())].position - first);
      // The driver's right on the ground plane: driving along +Z (0, 0, 1) gives (1, 0, 0),
      // driving along +X gives (0, 0, -1).
      const Vector3 right(d.z, 0, -d.x);
      // The lane's first point moved sideways onto the road's centre line, so the dot product
      // below is the lane's signed offset to the right. Heights drop out because right has no y.
      const Vector3 middle =
          s.axis == 'x' ? Vector3(first.x, 0, s.area.Center().z) : Vector3(s.area.Center().x, 0, first.z);
      EXPECT_GT(glm::dot(first - middle, right), 1.0f);
      // Keeps the lane clear of the parking strip: on a road 14 m wide with 2.5 m of parking, the
      // offset must stay under 4.5 m.
      EXPECT_LT(glm::dot(first - middle, right), s.width * 0.5f - params().parkingWidth);
    }
  }
}

// Each group is a bit mask with one bit per exit. For four exits, groups 5 and 10 pass: they share
// no bit and together make 15, which is (1 << 4) - 1. An exit in two groups fails the overlap
// check, and one in no group leaves a bit unset in the total.
TEST_P(CityLayoutTest, LightGroupsShareOutEveryExitOfTheirJunctionOnce) {
  int withLights = 0;
  for (const CityJunction& j : city().junctions) {
    if (j.exits.size() < 3) {
      EXPECT_TRUE(j.lightGroups.empty());
      continue;
    }
    ++withLights;
    ASSERT_GE(j.lightGroups.size(), 2u);
    ASSERT_LE(j.lightGroups.size(), 3u);
    uint32_t all = 0;
    for (uint32_t g : j.lightGroups) {
      EXPECT_NE(g, 0u);
      EXPECT_EQ(all & g, 0u);
      all |= g;
    }
    EXPECT_EQ(all, (1u << j.exits.size()) - 1);
  }
  int poles = 0;
  for (const CityTrafficLight& t : city().trafficLights) {
    const CityJunctionExit& e =
        city().junctions[static_cast<size_t>(t.junction)].exits[static_cast<size_t>(t.exit - 1)];
    EXPECT_EQ(t.entryPoint, e.entryPoint);
    ++poles;
  }
  EXPECT_GT(withLights, 0);
  // Compares totals over the whole city, not the poles at each junction.
  EXPECT_GE(poles, withLights * 2);
}

TEST_P(CityLayoutTest, BuildingsStayOnTheirLotsOffRoadsWaterAndEachOther) {
  const std::vector<CityRect> roads = RoadAreas();
  for (size_t i = 0; i < city().buildings.size(); ++i) {
    const CityBuilding& b = city().buildings[i];
    const CityRect& f = b.footprint;
    const CityRect& inner = city().blocks[static_cast<size_t>(b.block)].inner;
    // Two opposite corners are enough, since these rectangles are aligned with the axes.
    EXPECT_TRUE(inner.Contains(f.minX, f.minZ) && inner.Contains(f.maxX, f.maxZ)) << "building " << i;
    // A podium height above zero marks a building with a narrower tower on a base; the tower must
    // stand within the footprint and rise above the base.
    if (b.podium > 0) {
      EXPECT_TRUE(f.Contains(b.tower.minX, b.tower.minZ) && f.Contains(b.tower.maxX, b.tower.maxZ));
      EXPECT_LT(b.podium, b.height);
    }
    for (const CityRect& r : roads) EXPECT_FALSE(f.Overlaps(r)) << "building " << i;
    for (const CityWater& w : city().waters) EXPECT_FALSE(f.Overlaps(w.area)) << "building " << i;
    // Starting at i + 1 compares each pair once and never a building with itself.
    for (size_t k = i + 1; k < city().buildings.size(); ++k) {
      EXPECT_FALSE(f.Overlaps(city().buildings[k].footprint)) << "buildings " << i << " and " << k;
    }
  }
}

// The limits scale with the city. For 100 buildings at least 100 / 20 + 1 = 6 must be low, and
// more than 60 high; the + 1 still demands one low roof when there are fewer than 20. Heights
// between 6 and 10 m count as neither.
TEST_P(CityLayoutTest, SomeRoofsAreAJumpUpAndMostRiseHigh) {
  int low = 0, high = 0;
  for (const CityBuilding& b : city().buildings) {
    low += b.height <= 6.0f;
    high += b.height >= 10.0f;
  }
  EXPECT_GE(low, static_cast<int>(city().buildings.size()) / 20 + 1);
  EXPECT_GT(high, static_cast<int>(city().buildings.size()) * 6 / 10);
}

TEST_P(CityLayoutTest, EverythingFitsInsideTheFlightLimits) {
  const CityRect& b = city().bounds;
  EXPECT_FLOAT_EQ(city().ceiling, params().flightCeiling);
  for (const CityBuilding& building : city().buildings) {
    EXPECT_TRUE(b.Contains(building.footprint.minX, building.footprint.minZ));
    EXPECT_TRUE(b.Contains(building.footprint.maxX, building.footprint.maxZ));
    // Building height is measured from the kerb, so the kerb is added to get the roof's level.
    // With a ceiling of 120 and a kerb of 0.15, a building must be lower than 107.85.
    EXPECT_LT(building.height + params().kerbHeight + 2.0f, city().ceiling - 10.0f);
  }
  for (const CityJunction& j : city().junctions) EXPECT_TRUE(b.Contains(j.area.maxX, j.area.maxZ));
  for (const CityWater& w : city().waters)
    EXPECT_TRUE(b.Contains(w.area.minX, w.area.minZ) && b.Contains(w.area.maxX, w.area.maxZ));
  EXPECT_TRUE(b.Contains(city().playerStart.x, city().playerStart.z));
}

// Walking the city's rim just inside it, every step is on a wall of the right kind: fences along the land
// sides, the sea wall around the harbour's open sides, the quay's railing along the water but where the
// pier leaves it. Fences and sea walls stand taller than the hero jumps.
TEST_P(CityLayoutTest, TheEdgeClosesTheCityAndOnlyThePierBreaksTheQuayRailing) {
  const CityRect& g = city().ground;
  const CityRect& b = city().bounds;
  // The small inset keeps the sample points off the exact border, where rounding could decide
  // whether a wall contains them.
  const float kerb = params().kerbHeight, in = 0.05f;
  auto covered = [&](CityWallKind kind, float x, float z) {
    return std::any_of(city().walls.begin(), city().walls.end(),
                       [&](const CityWall& w) { return w.kind == kind && w.area.Contains(x, z); });
  };
  const CitySegment* pier = nullptr;
  for (const CitySegment& s : city().segments) pier = s.pier ? &s : pier;
  ASSERT_NE(pier, nullptr);
  int gaps = 0;
  // Counts every gap but reports the first five, so one missing wall does not flood the output;
  // the final check on the count still fails.
  auto expect = [&](bool ok, const char* where, float at) {
    if (!ok && ++gaps <= 5) ADD_FAILURE() << where << " at " << at;
  };
  for (float x = g.minX + in; x < g.maxX; x += 1.0f) {
    expect(covered(CityWallKind::Fence, x, g.minZ + in), "south fence", x);
    // The railing runs between the fences at the corners.
    const bool atPier = x > pier->area.minX && x < pier->area.maxX,
               atFence = x < g.minX + 1 || x > g.maxX - 1;
    // The two must differ: on the pier there must be no railing, elsewhere there must be one. A
    // railing across the pier fails just as a hole beside it does.
    if (!atFence) expect(atPier != covered(CityWallKind::QuayRail, x, g.maxZ - in), "quay railing", x);
    expect(covered(CityWallKind::SeaWall, x, b.maxZ - in), "north sea wall", x);
  }
  // Runs past the ground's edge to the far side of the harbour, with the expected kind changing at
  // g.maxZ. The x stays at the ground's edges throughout, so the sea walls must line up with the
  // fences.
  for (float z = g.minZ + in; z < b.maxZ; z += 1.0f) {
    const CityWallKind kind = z < g.maxZ ? CityWallKind::Fence : CityWallKind::SeaWall;
    expect(covered(kind, g.minX + in, z), "west side", z);
    expect(covered(kind, g.maxX - in, z), "east side", z);
  }
  EXPECT_EQ(gaps, 0);
  for (const CityWall& w : city().walls) {
    EXPECT_TRUE(b.Contains(w.area.minX, w.area.minZ) && b.Contains(w.area.maxX, w.area.maxZ));
    // Heights are taken above the kerb, where people stand, not above zero.
    EXPECT_GT(w.topY - kerb, w.kind == CityWallKind::QuayRail ? 1.0f : 3.5f);
    EXPECT_FLOAT_EQ(glm::length(w.outward), 1.0f);
  }
}

TEST_P(CityLayoutTest, WaterComesAsOneShallowPondOneDeepPoolAndTheHarbour) {
  // Indexed by the enum's value, so it needs one slot for each kind of water.
  int kinds[3] = {0, 0, 0};
  for (const CityWater& w : city().waters) {
    ++kinds[static_cast<int>(w.kind)];
    const float depth = w.surfaceY - w.bottomY;
    if (w.kind == CityWaterKind::Pond) {
      EXPECT_LT(depth, 1.0f);
    } else {
      EXPECT_GT(depth, 2.0f);
    }
  }
  EXPECT_EQ(kinds[0], 1);
  EXPECT_EQ(kinds[1], 1);
  EXPECT_EQ(kinds[2], 1);
}

// The block whose sidewalk ring holds the point, or null.
const CityBlock* SidewalkBlock(const CityLayout& city, const Vector3& p) {
  for (const CityBlock& b : city.blocks) {
    // Inside the block but outside its inner area leaves just the ring between the two. The
    // pointer returned refers into the layout passed in and lasts no longer than it.
    if (b.area.Contains(p.x, p.z) && !b.inner.Contains(p.x, p.z)) return &b;
  }
  return nullptr;
}

TEST_P(CityLayoutTest, SitesOpenOntoTheStreetAndSpawnPlacesSitWhereTheyBelong) {
  for (const char* name : {"gym", "club", "house", "pizzaShop", "gunShop", "showroom", "carLot"}) {
    const CitySite* site = city().Site(name);
    ASSERT_NE(site, nullptr) << name;
    const Vector3& door = site->door;
    const CityBlock* block = nullptr;
    for (const CityBlock& b : city().blocks) {
      if (b.area.Contains(door.x, door.z)) block = &b;
    }
    ASSERT_NE(block, nullptr) << name;
    // The distance from the door to the nearest of the block's four edges.
    const float toKerb = std::min({door.x - block->area.minX, block->area.maxX - door.x,
                                   door.z - block->area.minZ, block->area.maxZ - door.z});
    EXPECT_LT(toKerb, params().sidewalkWidth + 2.0f) << name;
    for (const CityBuilding& b : city().buildings) EXPECT_FALSE(b.footprint.Contains(door.x, door.z)) << name;
    // The way out of the door leads to the kerb nearest it.
    const float r = site->doorYaw * kDeg2Rad;
    // Yaw 0 faces +Z and 90 faces +X. The step goes half a metre past the nearest kerb: a door 3 m
    // from the +X edge with yaw 90 ends 0.5 m outside the block, while with yaw 270 it would move
    // 3.5 m inwards and fail.
    const Vector3 out = door + Vector3(std::sin(r), 0, std::cos(r)) * (toKerb + 0.5f);
    EXPECT_FALSE(block->area.Contains(out.x, out.z)) << name;
  }
  // An index of zero or more ties the site to an entry in the building list, whose height is read
  // next.
  EXPECT_GE(city().Site("house")->building, 0);
  EXPECT_LE(city().buildings[static_cast<size_t>(city().Site("house")->building)].height, 15.0f);

  int counts[5] = {0, 0, 0, 0, 0};
  for (const CitySpawn& s : city().spawns) {
    ++counts[static_cast<int>(s.kind)];
    if (s.kind == CitySpawnKind::ParkedCar) {
      const CitySegment* road = nullptr;
      for (const CitySegment& seg : city().segments) {
        if (seg.area.Contains(s.position.x, s.position.z)) road = &seg;
      }
      ASSERT_NE(road, nullptr);
      EXPECT_FALSE(road->oneWay);
      // Measured across the road from its centre line. The limit is the same one that lanes must
      // stay below in the two-way street test, so parked cars and driving lanes cannot share a
      // strip.
      const float fromMiddle = road->axis == 'x' ? std::abs(s.position.z - road->area.Center().z)
                                                 : std::abs(s.position.x - road->area.Center().x);
      EXPECT_GT(fromMiddle, road->width * 0.5f - params().parkingWidth);
      // It faces the way the traffic beside it drives.
      const CityWayPoint* nearest = nullptr;
      // Both lanes are searched because they run opposite ways; the closest way point tells which
      // one passes beside the car.
      for (int l : road->lanes) {
        for (int id : city().lanes[static_cast<size_t>(l)].points) {
          const CityWayPoint& p = city().points[static_cast<size_t>(id)];
          if (!nearest ||
              glm::length(p.position - s.position) < glm::length(nearest->position - s.position)) {
            nearest = &p;
          }
        }
      }
      ASSERT_NE(nearest, nullptr);
      const CityLane& lane = city().lanes[static_cast<size_t>(nearest->lane)];
      const Vector3 drive = glm::normalize(city().points[static_cast<size_t>(lane.points.back())].position -
                                           city().points[static_cast<size_t>(lane.points.front())].position);
      const float r = s.yaw * kDeg2Rad;
      // A dot product above 0.99 allows about 8 degrees between the car and the lane's overall
      // direction.
      EXPECT_GT(glm::dot(Vector3(std::sin(r), 0, std::cos(r)), drive), 0.99f);
    } else if (s.kind != CitySpawnKind::LotCar) {
      EXPECT_NE(SidewalkBlock(city(), s.position), nullptr);
    }
  }
  // These kinds must match the tuning exactly, so a generator that quietly skips a spawn it cannot
  // place fails. Lot cars have no such number to meet and need only exist.
  EXPECT_EQ(counts[static_cast<int>(CitySpawnKind::Coin)], params().coins);
  EXPECT_EQ(counts[static_cast<int>(CitySpawnKind::Money)], params().moneyBags);
  EXPECT_EQ(counts[static_cast<int>(CitySpawnKind::HealthBag)], params().healthBags);
  EXPECT_EQ(counts[static_cast<int>(CitySpawnKind::ParkedCar)], params().parkedCars);
  EXPECT_GT(counts[static_cast<int>(CitySpawnKind::LotCar)], 0);
  EXPECT_NE(SidewalkBlock(city(), city().playerStart), nullptr);
}

}  // namespace
}  // namespace tc::test
