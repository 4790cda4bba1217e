#pragma once
// The race track as plain data: a closed loop of road in driving order, the points along it where the
// checkpoints stand, the finish line, the grid and the barriers that close the side streets.
//
// In the city the loop runs round a square of blocks on two-way streets (FromCity); without a city (a bare
// scene) it is a rectangle on the racing ground (OnOpenGround). Points stand on every corner and evenly
// between corners, at most kPointSpacing apart. The finish line lies kFinishPastPoint beyond point
// kFinishAfterPoint; the grid's rows stand between it and the next point, which is checkpoint 1 of the lap.
// World conventions are the city's: metres, +Y up, road surface at y = 0 (or at the origin given).
#include <optional>
#include <vector>

#include "engine/math/MathTypes.h"

namespace tc {

struct CityLayout;

// A solid bar across a side street where it meets the loop.
struct RaceBarrier {
  Vector3 position{};  // m, middle of its foot
  float yaw = 0;       // degrees: the bar faces along the side street
  float width = 0;     // m, kerb to kerb of the side street
};

struct RaceGridSlot {
  Vector3 position{};  // m, on the road
  float yaw = 0;       // degrees, along the loop
};

struct RaceTrack {
  static constexpr float kPointSpacing = 35;    // m, the longest gap between two points
  static constexpr int kFinishAfterPoint = 1;   // the finish line lies past this point of the loop
  static constexpr float kFinishPastPoint = 4;  // m beyond it (point 1 lies mid-block)
  static constexpr int kCheckPointStep = 5;     // numbers rise by this from one checkpoint to the next
  static constexpr int kGridSlots = 5;          // the player and four computer racers
  // A staggered grid, one car a row on alternate sides: a computer driver's rays (from 0.3 m before its
  // nose) stay over 5 m from the tail of the car straight ahead, outside the distance at which it thinks
  // itself blocked, and the front car stands short of checkpoint 1.
  static constexpr float kGridRowGap = 5.2f;    // m between rows
  static constexpr float kGridFirstRow = 3.5f;  // m from the finish line to the back row
  static constexpr float kGridSide = 2.5f;      // m either side of the loop's middle line

  std::vector<Vector3> corners;  // m, the loop's corners in driving order, on the road's middle line
  float roadWidth = 14;          // m, kerb to kerb of the loop's streets
  std::vector<RaceBarrier> barriers;

  // The loop round the blocks between the city's street lines a..b (x) and c..d (z), first found of a few
  // squares near the middle whose every street is a two-way one; nullopt when the city has none.
  static std::optional<RaceTrack> FromCity(const CityLayout& city);
  // A width x depth rectangle whose south-west corner is at origin, without barriers.
  static RaceTrack OnOpenGround(const Vector3& origin, float width, float depth, float roadWidth);

  // Points along the loop in driving order, starting at the first corner.
  std::vector<Vector3> Points() const;
  // The horizontal unit direction of travel at point i of Points() (the way to the next point).
  Vector3 DirectionAt(int point) const;
  // Whether point i stands on a corner.
  bool IsCorner(int point) const;
  // The points in lap order: the first after the finish line first, the one before it last.
  std::vector<int> LapOrder() const;
  // Number of the checkpoint at lap place k (0-based): kCheckPointStep, 2 x kCheckPointStep, ...
  static int CheckPointNumber(int lapPlace) { return (lapPlace + 1) * kCheckPointStep; }
  // The finish line's middle and the direction of travel there.
  Vector3 FinishLine() const;
  // The grid, the player's slot first (the back row), then the computer racers'.
  std::vector<RaceGridSlot> Grid() const;
};

}  // namespace tc
