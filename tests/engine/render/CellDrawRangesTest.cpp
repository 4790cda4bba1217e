#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/CellDrawRanges.h"
#include "engine/render/Frustum.h"

namespace tc::test {

void PrintTo(const CellDrawRange& r, std::ostream* os) {
  *os << "[" << r.firstIndex << ", +" << r.indexCount << ")";
}

namespace {

// A static cell laid out by hand, 30 m pieces of ground (index ranges in brackets):
//   run 0 (faces +x): A [0,6) at x 0..30, B [6,12) at x 30..60
//   run 2 (faces up): C [12,18) at x 0..30, an empty piece at 18, D [24,30) at x 30..60
//   run 6 (the rest): E [30,36) at x 0..30, z 30..60
// B ends where C starts and D where E starts: neighbours across runs share a stretch.
StaticBatches::Cell MakeCell() {
  StaticBatches::Cell cell{};
  const auto piece = [](uint32_t first, uint32_t count, Vector3 centre, float plane) {
    return StaticBatches::Piece{first, count, Bounds(centre, Vector3(30, 2, 30)), plane};
  };
  cell.pieces = {piece(0, 6, {15, 0, 15}, 0),  piece(6, 6, {45, 0, 15}, 30), piece(12, 6, {15, 0, 15}, 0),
                 piece(18, 0, {75, 0, 15}, 0), piece(24, 6, {45, 0, 15}, 0), piece(30, 6, {15, 0, 45}, 0)};
  cell.runs[0] = {0, 12, 0, 0, 2};
  cell.runs[StaticBatches::kRunUp] = {12, 18, 0, 2, 3};
  cell.runs[StaticBatches::kRuns - 1] = {30, 6, 0, 5, 1};
  return cell;
}

CellRuns Only(std::initializer_list<size_t> which) {
  CellRuns runs{};
  for (size_t r : which) runs[r] = true;
  return runs;
}

TEST(CellDrawRangesTest, ADrawTakesThePiecesItsRunsAndFilterLetThroughJoiningNeighbours) {
  const StaticBatches::Cell cell = MakeCell();
  CellRuns all;
  all.fill(true);
  // Looking straight down on the strip x 1..29: A, C and E only.
  const Frustum firstColumn(glm::ortho(-14.0f, 14.0f, -100.0f, 100.0f, 1.0f, 200.0f) *
                            glm::lookAt(Vector3(15, 100, 30), Vector3(15, 0, 30), Vector3(0, 0, 1)));
  const Frustum everything(glm::ortho(-1000.0f, 1000.0f, -1000.0f, 1000.0f, -1000.0f, 1000.0f));
  const Vector3 westEye(-500, 10, 15);  // behind every face of run 0
  const Vector3 nearA(15, 0, 15);
  const std::vector<Bounds> overB{Bounds(Vector3(45, 0, 15), Vector3(4, 4, 4))};

  struct Case {
    std::string name;
    CellRuns runs;
    PieceFilter filter;
    std::vector<CellDrawRange> expected;
  };
  const std::vector<Case> cases = {
      {"every run, no filter: the empty piece is skipped", all, {}, {{0, 18}, {24, 12}}},
      {"the up run alone", Only({StaticBatches::kRunUp}), {}, {{12, 6}, {24, 6}}},
      {"a frustum over the first column", all, {&firstColumn}, {{0, 6}, {12, 6}, {30, 6}}},
      {"an eye behind the +x faces", all, {&everything, &westEye}, {{12, 6}, {24, 12}}},
      {"within reach of a point", all, {.reach = 10, .from = nearA}, {{0, 6}, {12, 6}}},
      {"beyond a distance from a point", all, {.from = nearA, .beyond = 10}, {{6, 6}, {24, 12}}},
      {"only pieces a box reaches", all, {.within = &overB}, {{6, 6}, {24, 6}}},
      {"no run chosen", CellRuns{}, {}, {}},
  };
  std::vector<CellDrawRange> out{{99, 99}};  // left over from an earlier draw
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollectCellDrawRanges(cell, c.runs, c.filter, out);
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
}  // namespace tc::test
