/*
 * Derives the traffic network from a layout's junctions and segments. It first numbers the exits
 * of every junction, then lays lanes along the segments and records their end points in those
 * exits, and finally joins arriving lanes to leaving ones. Lights are placed last, since they need
 * the exit numbers and entry points. Points, lanes and segments refer to each other by index, so
 * the order of the lists matters once they are filled, and planning appends to them rather than
 * clearing them.
 */
#include "content/city/CityTrafficPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace tc {
namespace {

constexpr float kStopBack = 5.0f;      // m from a junction's square to the lane's first and last points
constexpr float kPoleFromKerb = 0.8f;  // m, light poles stand on the sidewalk's furniture line

}  // namespace

void CityTrafficPlanner::Plan(CityLayout& city) {
  CityTrafficPlanner planner(city);
  planner.Lanes();
  planner.Lights();
}

void CityTrafficPlanner::Lanes() {
  // Exits in a fixed order around each junction: north, east, south, west.
  const std::array<Vector3, 4> order = {{{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}}};
  for (size_t j = 0; j < city_.junctions.size(); ++j) {
    CityJunction& junction = city_.junctions[j];
    for (const Vector3& dir : order) {
      for (size_t s = 0; s < city_.segments.size(); ++s) {
        const CitySegment& seg = city_.segments[s];
        // The junction at the segment's other end, or -1 when the segment does not touch junction
        // j.
        const int other = seg.junctionA == static_cast<int>(j)   ? seg.junctionB
                          : seg.junctionB == static_cast<int>(j) ? seg.junctionA
                                                                 : -1;
        if (other < 0) continue;
        const Vector3 to =
            glm::normalize(city_.junctions[static_cast<size_t>(other)].position - junction.position);
        // Keeps roads within about 8 degrees of the direction (cos 8 is about 0.99). A road at a
        // greater angle to all four gets no exit.
        if (glm::dot(to, dir) < 0.99f) continue;
        CityJunctionExit exit;
        // Numbers follow the exits found, not the compass: without a road to the north, the one to
        // the east is exit 1.
        exit.number = static_cast<int>(junction.exits.size()) + 1;
        exit.direction = dir;
        exit.segment = static_cast<int>(s);
        exit.twoWay = !seg.oneWay;
        junction.exits.push_back(exit);
      }
    }
    bool allTwoWay = true;
    for (const CityJunctionExit& e : junction.exits) allTwoWay = allTwoWay && e.twoWay;
    junction.mode = allTwoWay ? "TwoWay" : "OneWay";
  }
  for (size_t s = 0; s < city_.segments.size(); ++s) {
    CitySegment& seg = city_.segments[s];
    // A two-way segment passes both tests and gets two lanes. A one-way segment passes one: A to
    // B, or B to A when reversed.
    if (!seg.oneWay || !seg.reversed) AddLane(static_cast<int>(s), seg.junctionA, seg.junctionB);
    if (!seg.oneWay || seg.reversed) AddLane(static_cast<int>(s), seg.junctionB, seg.junctionA);
  }
  // An entry point leads on to every road leaving its junction but its own; a dead end turns back.
  for (size_t j = 0; j < city_.junctions.size(); ++j) {
    CityJunction& junction = city_.junctions[j];
    for (const CityJunctionExit& in : junction.exits) {
      if (in.entryPoint < 0) continue;
      std::vector<int> targets;
      for (const CityJunctionExit& out : junction.exits) {
        if (out.exitPoint >= 0 && out.segment != in.segment) targets.push_back(out.exitPoint);
      }
      // Only when no other road leaves does the car return along its own, and only if that road
      // has a leaving lane.
      if (targets.empty() && in.exitPoint >= 0) targets.push_back(in.exitPoint);
      for (int t : targets) {
        city_.points[static_cast<size_t>(in.entryPoint)].next.push_back(t);
        city_.points[static_cast<size_t>(t)].previous.push_back(in.entryPoint);
      }
    }
  }
}

// Returns a pointer into the junction's exits, valid until that list grows. AddLane uses the
// result unchecked, so the exits of both end junctions must be complete before the first lane is
// added.
CityJunctionExit* CityTrafficPlanner::ExitOf(int junction, int segment) {
  for (CityJunctionExit& e : city_.junctions[static_cast<size_t>(junction)].exits) {
    if (e.segment == segment) return &e;
  }
  return nullptr;
}

void CityTrafficPlanner::AddLane(int segment, int from, int to) {
  const CitySegment& seg = city_.segments[static_cast<size_t>(segment)];
  CityLane lane;
  lane.segment = segment;
  lane.fromJunction = from;
  lane.toJunction = to;
  lane.oneWay = seg.oneWay;
  const Vector3 a = city_.junctions[static_cast<size_t>(from)].position;
  const Vector3 b = city_.junctions[static_cast<size_t>(to)].position;
  const Vector3 d = glm::normalize(b - a);
  const Vector3 right = CityRightOf(d);
  // Driving lanes sit inside the parking strips of a two-way road; a one-way road's lane is its middle.
  const float drivingHalf = seg.oneWay ? seg.width * 0.5f - 1.0f : seg.width * 0.5f - p_.parkingWidth;
  const float offset = seg.oneWay ? 0.0f : drivingHalf * 0.5f;
  const float widthDistance = seg.oneWay ? drivingHalf : drivingHalf * 0.5f;
  // Along the road: from the start junction's square to the end junction's square.
  const bool alongX = seg.axis == 'x';
  const float lo = alongX ? seg.area.minX : seg.area.minZ, hi = alongX ? seg.area.maxX : seg.area.maxZ;
  const float forward = alongX ? d.x : d.z;
  // The segment's area gives its ends in rising order, so the lane's heading decides which is the
  // start: for 0 to 100 m, one direction runs from 5 to 95 and the other from 95 to 5.
  const float s0 = forward > 0 ? lo + kStopBack : hi - kStopBack;
  const float s1 = forward > 0 ? hi - kStopBack : lo + kStopBack;
  // Rounding up keeps the gaps no longer than wayPointSpacing: 90 m at a spacing of 20 gives 5
  // gaps of 18 m and six points. At least one gap means every lane has distinct first and last
  // indices.
  const int gaps = std::max(1, static_cast<int>(std::ceil(std::abs(s1 - s0) / p_.wayPointSpacing)));
  const float cross = alongX ? a.z : a.x;
  const int laneId = static_cast<int>(city_.lanes.size());
  for (int k = 0; k <= gaps; ++k) {
    const float s = s0 + (s1 - s0) * static_cast<float>(k) / static_cast<float>(gaps);
    CityWayPoint point;
    point.position = (alongX ? Vector3(s, 0, cross) : Vector3(cross, 0, s)) + right * offset;
    point.lane = laneId;
    point.index = k + 1;
    point.widthDistance = widthDistance;
    point.mode = seg.oneWay ? "OneWay" : "TwoWay";
    const int id = static_cast<int>(city_.points.size());
    // Before the push, back() is still the lane's previous point, with id - 1. The first point is
    // left unlinked here, as back() would belong to another lane.
    if (k > 0) {
      point.previous.push_back(id - 1);
      city_.points.back().next.push_back(id);
    }
    city_.points.push_back(point);
    lane.points.push_back(id);
  }
  city_.points[static_cast<size_t>(lane.points.front())].exitOf = from;
  city_.points[static_cast<size_t>(lane.points.back())].entryOf = to;
  ExitOf(from, segment)->exitPoint = lane.points.front();
  ExitOf(to, segment)->entryPoint = lane.points.back();
  city_.segments[static_cast<size_t>(segment)].lanes.push_back(laneId);
  city_.lanes.push_back(std::move(lane));
}

// Junctions of three or four roads cycle two groups of lights: the roads along x, then those along z.
void CityTrafficPlanner::Lights() {
  for (size_t j = 0; j < city_.junctions.size(); ++j) {
    CityJunction& junction = city_.junctions[j];
    junction.trafficTime = p_.trafficTime;
    // Junctions with fewer than three exits keep their light groups empty and get no poles, though
    // trafficTime is set.
    if (junction.exits.size() < 3) continue;
    uint32_t alongX = 0, alongZ = 0;
    for (const CityJunctionExit& e : junction.exits) {
      (std::abs(e.direction.x) > 0.5f ? alongX : alongZ) |= 1u << (e.number - 1);
    }
    // Bit number - 1 stands for an exit. At a full crossing north is 1, east 2, south 3 and west
    // 4, so alongZ is 1 + 4 = 5 and alongX is 2 + 8 = 10.
    junction.lightGroups = {alongZ, alongX};
    for (const CityJunctionExit& e : junction.exits) {
      // No lane arrives along this road, so there is nobody to signal to.
      if (e.entryPoint < 0) continue;
      const CitySegment& seg = city_.segments[static_cast<size_t>(e.segment)];
      // Arriving cars drive against the exit's direction; their right-hand corner holds the pole.
      const Vector3 arriving = -e.direction;
      const float reach =
          (std::abs(e.direction.x) > 0.5f ? junction.area.width() : junction.area.depth()) * 0.5f;
      CityTrafficLight light;
      light.junction = static_cast<int>(j);
      light.exit = e.number;
      light.entryPoint = e.entryPoint;
      // For a junction 14 m square and a road 14 m wide, the pole stands 7 + 1 = 8 m out from the
      // junction's centre and 7 + 0.8 = 7.8 m to the side.
      light.position = junction.position + e.direction * (reach + 1.0f) +
                       CityRightOf(arriving) * (seg.width * 0.5f + kPoleFromKerb);
      light.position.y = p_.kerbHeight;
      // Pointing out along the exit turns the lamps towards the arriving cars.
      light.yaw = CityYawOf(e.direction);
      city_.trafficLights.push_back(light);
    }
  }
}

}  // namespace tc
