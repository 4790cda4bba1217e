/*
 * Fills a finished street plan with trees, lamps, bins, hydrants, pickups, parked cars and the
 * player's start, all written back into the layout as data. Sidewalk placement works through a
 * shared list of occupied circles: a step asks Clear, then calls Occupy, so whatever runs first
 * wins the space. Sidewalk spots are given as metres along a block's side and metres in from the
 * kerb, which SidesOf and OnSidewalk turn into world points. One random sequence runs through the
 * steps, so an added or dropped draw shifts the random choices after it.
 */
#include "content/city/CityStreetDresser.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace tc {
namespace {

constexpr float kFurnitureLine = 0.8f;  // m from the kerb: trees, lamps, bins
// 1.2 m further in than the furniture line, so a pickup (radius 1.5) passes a lamp or tree (radius
// 1) once they are about 2.2 m apart along the kerb.
constexpr float kPickupLine = 2.0f;     // m from the kerb: pickups and the player start

}  // namespace

void CityStreetDresser::Dress(CityLayout& city, CityRandom& rng) {
  CityStreetDresser dresser(city, rng);
  // Traffic lights and site doors already have fixed places, so they are reserved before anything
  // is dressed around them.
  for (const CityTrafficLight& t : city.trafficLights) dresser.Occupy(t.position.x, t.position.z, 1.0f);
  for (const CitySite& s : city.sites) dresser.Occupy(s.door.x, s.door.z, 2.5f);
  dresser.StreetFurniture();
  dresser.Edges();
  dresser.PlayerStart();
  dresser.Pickups();
  dresser.ParkedCars();
}

// Compares squared distances against the sum of both radii; circles that just touch still count as
// clear.
bool CityStreetDresser::Clear(float x, float z, float radius) const {
  for (const Spot& s : occupied_) {
    const float r = s.radius + radius;
    if ((s.x - x) * (s.x - x) + (s.z - z) * (s.z - z) < r * r) return false;
  }
  return true;
}
void CityStreetDresser::Occupy(float x, float z, float radius) { occupied_.push_back({x, z, radius}); }

// Sides come in the order minZ, maxZ, minX, maxX, each with its start corner, running direction,
// outward direction and length. PlayerStart relies on index 0 being the minZ side.
std::array<CityStreetDresser::SidewalkSide, 4> CityStreetDresser::SidesOf(const CityRect& a) const {
  return {{{{a.minX, 0, a.minZ}, {1, 0, 0}, {0, 0, -1}, a.width()},
           {{a.minX, 0, a.maxZ}, {1, 0, 0}, {0, 0, 1}, a.width()},
           {{a.minX, 0, a.minZ}, {0, 0, 1}, {-1, 0, 0}, a.depth()},
           {{a.maxX, 0, a.minZ}, {0, 0, 1}, {1, 0, 0}, a.depth()}}};
}
// fromKerb counts inwards from the block's edge, so a negative value lands out in the street.
Vector3 CityStreetDresser::OnSidewalk(const SidewalkSide& side, float along, float fromKerb) const {
  Vector3 p = side.start + side.along * along - side.toStreet * fromKerb;
  p.y = p_.kerbHeight;
  return p;
}

void CityStreetDresser::StreetFurniture() {
  for (const CityBlock& block : city_.blocks) {
    for (const SidewalkSide& side : SidesOf(block.area)) {
      // Does a two-way road run along this side? (The merged park's missing road has none.)
      const Vector3 probe = OnSidewalk(side, side.length * 0.5f, -2.0f);
      const CitySegment* road = nullptr;
      // The probe lies 2 m beyond the kerb at mid-side. A one-way road counts too; a side with no
      // segment there gets no furniture at all.
      for (const CitySegment& s : city_.segments) {
        if (s.area.Contains(probe.x, probe.z)) road = &s;
      }
      if (!road) continue;
      // Slots aim at 14 m gaps, keeping 8 m off both corners, and are then spread evenly. A 56 m
      // side gives 40 / 14, cut to 2, so k = 0, 1, 2 stand at 8, 28 and 48 m. The max below avoids
      // dividing zero by zero when only one slot fits.
      const int slots = static_cast<int>((side.length - 16.0f) / 14.0f);
      for (int k = 0; k <= slots; ++k) {
        const float along =
            8.0f + (side.length - 16.0f) * static_cast<float>(k) / static_cast<float>(std::max(1, slots));
        const Vector3 at = OnSidewalk(side, along, kFurnitureLine);
        if (!Clear(at.x, at.z, 1.0f)) continue;
        Occupy(at.x, at.z, 1.0f);
        // Even slots carry lamps, odd ones trees, and trees only along two-way roads.
        if (k % 2 == 1 && !road->oneWay) {
          CityTree tree;
          tree.position = at;
          tree.height = rng_.Range(5.0f, 7.0f);
          tree.crown = rng_.Range(1.6f, 2.2f);
          city_.trees.push_back(tree);
        } else if (k % 2 == 0) {
          CityProp lamp;
          lamp.kind = CityPropKind::Lamp;
          lamp.position = at;
          lamp.yaw = CityYawOf(side.toStreet);
          city_.props.push_back(lamp);
        }
      }
      // A bin and a hydrant near the corners.
      for (int end = 0; end < 2; ++end) {
        const Vector3 at = OnSidewalk(side, end == 0 ? 5.0f : side.length - 5.0f, kFurnitureLine);
        if (!Clear(at.x, at.z, 0.6f)) continue;
        Occupy(at.x, at.z, 0.6f);
        CityProp prop;
        prop.kind = end == 0 ? CityPropKind::Bin : CityPropKind::Hydrant;
        prop.position = at;
        prop.yaw = CityYawOf(side.toStreet);
        city_.props.push_back(prop);
      }
    }
  }
  // Real lights at the lamps nearest the most central crossings.
  std::vector<int> order;
  for (size_t j = 0; j < city_.junctions.size(); ++j) {
    if (city_.junctions[j].exits.size() >= 3) order.push_back(static_cast<int>(j));
  }
  // Centrality is the distance from the world origin. The stable sort keeps equally distant
  // junctions in layout order, so the choice of lit lamps is repeatable.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return glm::length(city_.junctions[static_cast<size_t>(a)].position) <
           glm::length(city_.junctions[static_cast<size_t>(b)].position);
  });
  for (int n = 0; n < p_.pointLights && n < static_cast<int>(order.size()); ++n) {
    const Vector3 c = city_.junctions[static_cast<size_t>(order[static_cast<size_t>(n)])].position;
    CityProp* nearest = nullptr;
    for (CityProp& prop : city_.props) {
      // Skipping lamps already lit gives each crossing a lamp of its own. The quay lamps are added
      // later, in Edges, and so never compete here.
      if (prop.kind != CityPropKind::Lamp || prop.lit) continue;
      if (!nearest || glm::length(prop.position - c) < glm::length(nearest->position - c)) nearest = &prop;
    }
    if (nearest) nearest->lit = true;
  }
}

// A row of trees along the margin on the land sides, lamps along the quay.
void CityStreetDresser::Edges() {
  const CityRect& s = city_.streets;
  const CityRect& g = city_.ground;
  const float in = p_.margin * 0.5f;
  auto tree = [&](float x, float z) {
    if (!Clear(x, z, 2.0f)) return;
    Occupy(x, z, 2.0f);
    CityTree t;
    // Braces evaluate left to right, so the x shift is drawn before the z shift on every compiler.
    // The tree moves at most 1 m on each axis from the centre of its 2 m circle.
    t.position = {x + rng_.Range(-1.0f, 1.0f), p_.kerbHeight, z + rng_.Range(-1.0f, 1.0f)};
    t.height = rng_.Range(6.0f, 10.0f);
    t.crown = rng_.Range(2.2f, 3.4f);
    city_.trees.push_back(t);
  };
  for (float x = g.minX + 6.0f; x < g.maxX - 6.0f; x += 11.0f) tree(x, s.minZ - in);
  for (float z = s.minZ; z < s.maxZ; z += 11.0f) {
    tree(s.minX - in, z);
    tree(s.maxX + in, z);
  }
  for (float x = g.minX + 10.0f; x < g.maxX - 10.0f; x += 28.0f) {
    CityProp lamp;
    lamp.kind = CityPropKind::Lamp;
    lamp.position = {x, p_.kerbHeight, g.maxZ - 1.5f};
    lamp.yaw = 0;
    bool onPier = false;
    // The pier is the one thing quay lamps avoid, with 3 m to spare on either side; they neither
    // consult nor add to the occupied circles.
    for (const CitySegment& seg : city_.segments)
      onPier = onPier || (seg.pier && x > seg.area.minX - 3 && x < seg.area.maxX + 3);
    if (!onPier) city_.props.push_back(lamp);
  }
}

// Picks the Buildings block nearest the origin, so the layout must hold at least one.
void CityStreetDresser::PlayerStart() {
  const CityBlock* best = nullptr;
  for (const CityBlock& b : city_.blocks) {
    if (b.kind != CityBlockKind::Buildings) continue;
    if (!best || glm::length(b.area.Center()) < glm::length(best->area.Center())) best = &b;
  }
  const SidewalkSide side = SidesOf(best->area)[0];
  // Walks from mid-side in 1 m steps until a spot is clear. With a furniture circle at 28 m on a
  // 56 m side, 28, 29 and 30 are refused and 31 is taken.
  for (float along = side.length * 0.5f; along < side.length - 6.0f; along += 1.0f) {
    const Vector3 at = OnSidewalk(side, along, kPickupLine);
    if (!Clear(at.x, at.z, 1.5f)) continue;
    city_.playerStart = at;
    city_.playerStartYaw = CityYawOf(side.along);
    // Reserves more than the 1.5 m it tested, so pickups keep at least 4.5 m from the hero's
    // start.
    Occupy(at.x, at.z, 3.0f);
    return;
  }
  city_.playerStart = OnSidewalk(side, side.length * 0.5f, kPickupLine);
}

void CityStreetDresser::Pickups() {
  const std::array<std::pair<CitySpawnKind, int>, 3> wanted = {{{CitySpawnKind::Coin, p_.coins},
                                                                {CitySpawnKind::Money, p_.moneyBags},
                                                                {CitySpawnKind::HealthBag, p_.healthBags}}};
  for (const auto& [kind, count] : wanted) {
    // Gives up after 40 tries per wanted item, so a crowded city ends with fewer pickups instead
    // of looping forever. Coins go first and have the widest choice of places.
    for (int made = 0, tries = 0; made < count && tries < count * 40; ++tries) {
      const CityBlock& block =
          city_.blocks[static_cast<size_t>(rng_.Range(0, static_cast<int>(city_.blocks.size())))];
      const SidewalkSide side = SidesOf(block.area)[static_cast<size_t>(rng_.Range(0, 4))];
      const Vector3 at = OnSidewalk(side, rng_.Range(7.0f, side.length - 7.0f), kPickupLine);
      if (!Clear(at.x, at.z, 1.5f)) continue;
      Occupy(at.x, at.z, 1.5f);
      CitySpawn spawn;
      spawn.kind = kind;
      spawn.position = at;
      city_.spawns.push_back(spawn);
      ++made;
    }
  }
}

void CityStreetDresser::ParkedCars() {
  std::vector<int> roads;
  for (size_t s = 0; s < city_.segments.size(); ++s) {
    if (!city_.segments[s].oneWay && !city_.segments[s].pier) roads.push_back(static_cast<int>(s));
  }
  if (roads.empty()) return;
  // Cars are spaced only against each other, since they stand on the road and not on the sidewalk.
  std::vector<Spot> cars;
  for (int made = 0, tries = 0; made < p_.parkedCars && tries < p_.parkedCars * 40; ++tries) {
    const CitySegment& seg = city_.segments[static_cast<size_t>(
        roads[static_cast<size_t>(rng_.Range(0, static_cast<int>(roads.size())))])];
    const bool alongX = seg.axis == 'x';
    const float lo = alongX ? seg.area.minX : seg.area.minZ, hi = alongX ? seg.area.maxX : seg.area.maxZ;
    // A road this short still uses up a try. Longer ones keep cars 12 m from either end, which
    // leaves at least 6 m to choose from.
    if (hi - lo < 30.0f) continue;
    const float s = rng_.Range(lo + 12.0f, hi - 12.0f);
    const float side = rng_.Chance(0.5f) ? 1.0f : -1.0f;
    // Centres the car in the parking strip: with a 14 m road and a 2.5 m strip that is 7 - 1.25 =
    // 5.75 m from the centre line.
    const float cross = (alongX ? seg.area.Center().z : seg.area.Center().x) +
                        side * (seg.width * 0.5f - p_.parkingWidth * 0.5f);
    const float x = alongX ? s : cross, z = alongX ? cross : s;
    bool clear = true;
    // 64 is 8 m squared: centres must lie more than 8 m apart, whichever road the cars are on.
    for (const Spot& c : cars) clear = clear && (c.x - x) * (c.x - x) + (c.z - z) * (c.z - z) > 64.0f;
    if (!clear) continue;
    cars.push_back({x, z, 4});
    // Right-hand traffic: a parked car faces the way of the lane on whose right it stands.
    Vector3 d = alongX ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
    const Vector3 offset = alongX ? Vector3(0, 0, side) : Vector3(side, 0, 0);
    // Starts from the +axis heading and turns it round when the car stands on that heading's left.
    if (glm::dot(CityRightOf(d), offset) < 0) d = -d;
    CitySpawn car;
    car.kind = CitySpawnKind::ParkedCar;
    car.position = {x, 0, z};
    car.yaw = CityYawOf(d);
    city_.spawns.push_back(car);
    ++made;
  }
}

}  // namespace tc
