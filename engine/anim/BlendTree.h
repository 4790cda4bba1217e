#pragma once
// A blend tree: clips placed on one float parameter (1D) or on a plane of two (2D), weighted by where the
// parameters stand. Children play in step: all at the state's normalised time.
//   1D: thresholds in rising order; between two neighbours the weights go linearly, outside the ends the
//       nearest child takes all.
//   2D: freeform placement, weighted by gradient bands: each child's weight falls from 1 at its own place to
//       0 at every other child's, and the weights are scaled to sum to 1. Exactly at a child's place that
//       child takes all; the weights change smoothly in between.
#include <vector>

#include "engine/math/MathTypes.h"

namespace tc {

struct AnimationClip;

struct BlendTreeChild {
  const AnimationClip* clip = nullptr;
  Vector2 position{0, 0};  // threshold in x for 1D trees; (x, y) parameter values for 2D trees
};

struct BlendTree {
  int parameterX = -1;  // index of the float parameter along x (the only one of a 1D tree)
  int parameterY = -1;  // -1 for a 1D tree
  std::vector<BlendTreeChild> children;

  bool twoDimensional() const { return parameterY >= 0; }
  // One weight per child, summing to 1 (empty for a tree without children).
  void ComputeWeights(float x, float y, std::vector<float>& weights) const;
};

}  // namespace tc
