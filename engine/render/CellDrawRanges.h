#pragma once
// Which stretches of a static cell's index buffer one draw takes: the pieces of the chosen runs that pass
// the filter, neighbouring pieces joined into one stretch. Plain data in and out, no GL: the renderer hands
// the stretches to one multi-draw call.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/MathTypes.h"
#include "engine/render/StaticBatches.h"

namespace tc {

class Frustum;

// Which pieces of a static cell's runs a draw takes: those the frustum may see (all with triangles, without
// one), facing eye when one is given (a perspective view's), and when within is given only those that
// reach one of its boxes (m, world).
struct PieceFilter {
  const Frustum* frustum = nullptr;
  const Vector3* eye = nullptr;
  const std::vector<Bounds>* within = nullptr;
  // Pieces wholly farther than reach (m; 0: no limit) from `from` (m, world) are left out too, and so are
  // those that come within beyond (m; 0: none) of it.
  float reach = 0;
  Vector3 from{0.0f};
  float beyond = 0;
};

struct CellDrawRange {
  uint32_t firstIndex = 0;  // into the cell mesh's indices
  uint32_t indexCount = 0;
  bool operator==(const CellDrawRange&) const = default;
};

using CellRuns = std::array<bool, StaticBatches::kRuns>;

// Fills out (cleared first) with the stretches of the pieces of cell in the runs marked in runs that pass
// filter, in index order.
void CollectCellDrawRanges(const StaticBatches::Cell& cell, const CellRuns& runs, const PieceFilter& filter,
                           std::vector<CellDrawRange>& out);

}  // namespace tc
