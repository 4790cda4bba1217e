/*
 * Works out a closed racing loop as plain geometry, either round a square of city blocks or round
 * a bare rectangle. Both factories store just the corners, the road width and, in the city, the
 * barriers. Points() cuts the sides into evenly spaced points, and directions, lap order, finish
 * line and grid are derived from that list on each call, so they follow a change to the corners. A
 * point index is a place in that list, so the corners must be filled before the derived methods
 * are used.
 */
#include "content/modes/RaceTrack.h"

#include <cmath>
#include <map>
#include <utility>

#include "content/city/CityLayout.h"
#include "engine/math/Vec3.h"

namespace tc {
namespace {

// Squares of street lines tried in turn, (x lines, z lines): three blocks a side near the middle of the
// default 8 x 8 city, clear of its one-way streets; the first whose streets are all there and two-way wins.
struct LineSquare {
  int x0, x1, z0, z1;
};
constexpr LineSquare kSquares[] = {{1, 4, 1, 4}, {4, 7, 1, 4}, {1, 4, 4, 7}, {4, 7, 4, 7},
                                   {2, 5, 1, 4}, {1, 3, 1, 3}, {0, 2, 0, 2}};

constexpr float kBarrierClearance = 0.5f;  // m beyond the junction's square

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

}  // namespace

std::optional<RaceTrack> RaceTrack::FromCity(const CityLayout& city) {
  const int columns = city.params.blocksX + 1;
  const int rows = city.params.blocksZ + 1;
  auto junctionAt = [&](int i, int j) { return j * columns + i; };
  // Keyed by the lower junction index first, so a street is found whichever way the loop drives
  // along it.
  std::map<std::pair<int, int>, const CitySegment*> segments;
  for (const CitySegment& s : city.segments) {
    segments[{std::min(s.junctionA, s.junctionB), std::max(s.junctionA, s.junctionB)}] = &s;
  }
  auto road = [&](int a, int b) -> const CitySegment* {
    auto it = segments.find({std::min(a, b), std::max(a, b)});
    return it == segments.end() ? nullptr : it->second;
  };
  // Junctions are indexed row by row below; a shorter list would be read past its end.
  if (city.junctions.size() < static_cast<size_t>(columns * rows)) return std::nullopt;

  for (const LineSquare& sq : kSquares) {
    if (sq.x1 >= columns || sq.z1 >= rows) continue;
    // The loop's junctions in driving order: east along the south side, north, west, south.
    std::vector<int> loop;
    for (int i = sq.x0; i < sq.x1; ++i) loop.push_back(junctionAt(i, sq.z0));
    for (int j = sq.z0; j < sq.z1; ++j) loop.push_back(junctionAt(sq.x1, j));
    for (int i = sq.x1; i > sq.x0; --i) loop.push_back(junctionAt(i, sq.z1));
    for (int j = sq.z1; j > sq.z0; --j) loop.push_back(junctionAt(sq.x0, j));
    bool usable = true;
    float width = 0;
    for (size_t k = 0; k < loop.size() && usable; ++k) {
      // The modulo also checks the street that closes the loop, from the last junction back to the
      // first.
      const CitySegment* s = road(loop[k], loop[(k + 1) % loop.size()]);
      usable = s != nullptr && !s->oneWay && !s->pier;
      // The widest street sets the width of the whole loop.
      if (usable) width = std::max(width, s->width);
    }
    if (!usable) continue;

    RaceTrack track;
    track.roadWidth = width;
    for (int corner : {junctionAt(sq.x0, sq.z0), junctionAt(sq.x1, sq.z0), junctionAt(sq.x1, sq.z1),
                       junctionAt(sq.x0, sq.z1)}) {
      track.corners.push_back(city.junctions[static_cast<size_t>(corner)].position);
    }
    // Every road leaving the loop gets a bar at the edge of the junction's square.
    for (size_t k = 0; k < loop.size(); ++k) {
      const CityJunction& j = city.junctions[static_cast<size_t>(loop[k])];
      const Vector3 toNext = Vec3::Normalized(
          Flat(city.junctions[static_cast<size_t>(loop[(k + 1) % loop.size()])].position - j.position));
      const Vector3 toPrevious = Vec3::Normalized(
          Flat(city.junctions[static_cast<size_t>(loop[(k + loop.size() - 1) % loop.size()])].position -
               j.position));
      for (const CityJunctionExit& exit : j.exits) {
        // Exits within about 25 degrees of the way on or the way back belong to the loop and stay
        // open. Side streets into the enclosed blocks are barred as well as those leading
        // outwards.
        if (Vec3::Dot(exit.direction, toNext) > 0.9f || Vec3::Dot(exit.direction, toPrevious) > 0.9f)
          continue;
        // An exit along x leaves through the square's east or west edge, half its width away; one
        // along z is half its depth away.
        const float reach = std::abs(exit.direction.x) > 0.5f ? j.area.width() * 0.5f : j.area.depth() * 0.5f;
        // A negative segment index has no street to measure, so the loop's own width is used.
        const float sideWidth =
            exit.segment >= 0 ? city.segments[static_cast<size_t>(exit.segment)].width : track.roadWidth;
        track.barriers.push_back({j.position + exit.direction * (reach + kBarrierClearance),
                                  CityYawOf(exit.direction), sideWidth});
      }
    }
    return track;
  }
  return std::nullopt;
}

RaceTrack RaceTrack::OnOpenGround(const Vector3& origin, float width, float depth, float roadWidth) {
  RaceTrack track;
  track.roadWidth = roadWidth;
  track.corners = {origin, origin + Vector3(width, 0, 0), origin + Vector3(width, 0, depth),
                   origin + Vector3(0, 0, depth)};
  return track;
}

std::vector<Vector3> RaceTrack::Points() const {
  std::vector<Vector3> points;
  for (size_t c = 0; c < corners.size(); ++c) {
    const Vector3& a = corners[c];
    const Vector3& b = corners[(c + 1) % corners.size()];
    // Rounding up keeps gaps within kPointSpacing: a 100 m side gets 3 steps of 33.3 m. At least
    // one step keeps the corner of a zero-length side.
    const int steps = std::max(1, static_cast<int>(std::ceil(Vec3::Distance(a, b) / kPointSpacing)));
    // Stops before the side's end, since that corner is the next side's first point.
    for (int k = 0; k < steps; ++k) {
      points.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)));
    }
  }
  return points;
}

Vector3 RaceTrack::DirectionAt(int point) const {
  const std::vector<Vector3> points = Points();
  // Indices past the end wrap round; a negative one is not supported.
  const size_t i = static_cast<size_t>(point) % points.size();
  return Vec3::Normalized(Flat(points[(i + 1) % points.size()] - points[i]));
}

bool RaceTrack::IsCorner(int point) const {
  const std::vector<Vector3> points = Points();
  const Vector3& p = points[static_cast<size_t>(point) % points.size()];
  for (const Vector3& c : corners) {
    if (Vec3::Distance(c, p) < 0.01f) return true;
  }
  return false;
}

std::vector<int> RaceTrack::LapOrder() const {
  const int count = static_cast<int>(Points().size());
  std::vector<int> order;
  // With 12 points and the finish after point 1, the order is 2, 3, ... 11, 0, 1.
  for (int k = 1; k <= count; ++k) order.push_back((kFinishAfterPoint + k) % count);
  return order;
}

Vector3 RaceTrack::FinishLine() const {
  return Points()[static_cast<size_t>(kFinishAfterPoint)] + DirectionAt(kFinishAfterPoint) * kFinishPastPoint;
}

std::vector<RaceGridSlot> RaceTrack::Grid() const {
  const Vector3 ahead = DirectionAt(kFinishAfterPoint);
  const Vector3 right = CityRightOf(ahead);
  const float yaw = CityYawOf(ahead);
  const Vector3 line = FinishLine();
  std::vector<RaceGridSlot> slots;
  for (int s = 0; s < kGridSlots; ++s) {
    // Back row first; the player takes the back row, on the right.
    const int row = s;
    const float side = s % 2 == 0 ? kGridSide : -kGridSide;
    // Rows stand 3.5, 8.7, 13.9, 19.1 and 24.3 m past the line, so the front car is 28.3 m beyond
    // point 1.
    slots.push_back(
        {line + ahead * (kGridFirstRow + kGridRowGap * static_cast<float>(row)) + right * side, yaw});
  }
  return slots;
}

}  // namespace tc
