/*
 * Walks the pieces of the chosen runs, drops those that fail a filter test and merges index
 * stretches that touch, so the draw gets fewer ranges.
 */
#include "engine/render/CellDrawRanges.h"

#include <algorithm>

#include "engine/render/Frustum.h"

namespace tc {

void CollectCellDrawRanges(const StaticBatches::Cell& cell, const CellRuns& runs, const PieceFilter& filter,
                           std::vector<CellDrawRange>& out) {
  out.clear();
  uint32_t end = ~0u;  // the index after the last stretch
  for (size_t i = 0; i < runs.size(); ++i) {
    if (!runs[i]) continue;
    const StaticBatches::FacingRun& run = cell.runs[i];
    for (uint32_t p = run.firstPiece; p < run.firstPiece + run.pieceCount; ++p) {
      const StaticBatches::Piece& piece = cell.pieces[p];
      // The eye counts only together with a frustum; without one, just empty pieces are dropped.
      if (filter.frustum ? !cell.ShowsPiece(i, piece, *filter.frustum, filter.eye) : piece.indexCount == 0) {
        continue;
      }
      if (filter.reach > 0 || filter.beyond > 0) {
        const float distance2 = piece.bounds.SqrDistance(filter.from);  // m^2
        // A piece at exactly the limit passes reach but fails beyond, so draws using the same
        // distance for each never share a piece.
        if (filter.reach > 0 && distance2 > filter.reach * filter.reach) continue;
        if (filter.beyond > 0 && distance2 <= filter.beyond * filter.beyond) continue;
      }
      // A null list skips this test, while an empty one rejects every piece.
      if (filter.within && std::none_of(filter.within->begin(), filter.within->end(),
                                        [&](const Bounds& box) { return box.Intersects(piece.bounds); })) {
        continue;
      }
      // Stretches 0..29 and 30..41 become one of 42 indices; a skipped piece between them would
      // start a new one. Joining also works across runs.
      if (piece.firstIndex == end) {
        out.back().indexCount += piece.indexCount;
      } else {
        out.push_back({piece.firstIndex, piece.indexCount});
      }
      end = piece.firstIndex + piece.indexCount;
    }
  }
}

}  // namespace tc
