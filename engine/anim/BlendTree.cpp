/*
 * Turns the parameter values of a blend tree into one weight per child. ComputeWeights zeroes the
 * vector and settles empty and single-child trees itself, then hands the rest to the 1D or 2D
 * routine. Both depend on that order: they assume children exist, and the 1D one writes only the
 * slots that are not 0.
 */
#include "engine/anim/BlendTree.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace tc {
namespace {

void Weights1D(const std::vector<BlendTreeChild>& children, float x, std::vector<float>& weights) {
  const size_t n = children.size();
  if (!(x > children.front().position.x)) {  // NaN lands here too
    weights[0] = 1;
    return;
  }
  if (x >= children.back().position.x) {
    weights[n - 1] = 1;
    return;
  }
  // Finds the neighbours around x: with thresholds 0, 2, 4 and x = 3, the pair 2..4 gives t = 0.5
  // and weights 0, 0.5, 0.5.
  for (size_t i = 0; i + 1 < n; ++i) {
    const float a = children[i].position.x;
    const float b = children[i + 1].position.x;
    if (x >= a && x <= b) {
      const float t = Mathf::InverseLerp(a, b, x);
      weights[i] = 1 - t;
      weights[i + 1] = t;
      return;
    }
  }
}

void Weights2D(const std::vector<BlendTreeChild>& children, Vector2 p, std::vector<float>& weights) {
  const size_t n = children.size();
  float total = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 pi = children[i].position;
    float w = 1;
    for (size_t j = 0; j < n && w > 0; ++j) {
      if (j == i) continue;
      const Vector2 d = children[j].position - pi;
      const float lengthSquared = d.x * d.x + d.y * d.y;
      if (lengthSquared <= 0) continue;  // two children at one place: the parser refuses that, stay safe
      const Vector2 toP = p - pi;
      // The projection of p on the line to child j gives 1 at child i and 0 at child j, and the
      // strictest rival decides. Children at (0,0), (1,0), (0,1) with p = (0.25, 0.5) get 0.5,
      // 0.25, 0.5, which scale to 0.4, 0.2, 0.4.
      w = std::min(w, Mathf::Clamp01(1 - (toP.x * d.x + toP.y * d.y) / lengthSquared));
    }
    weights[i] = w;
    total += w;
  }
  if (total > 0) {
    for (float& w : weights) w /= total;
    return;
  }
  // Gradient bands always cover the plane for two or more distinct places; this guards against rounding.
  size_t nearest = 0;
  float best = kInfinity;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 d = p - children[i].position;
    const float distance = d.x * d.x + d.y * d.y;
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  weights[nearest] = 1;
}

}  // namespace

void BlendTree::ComputeWeights(float x, float y, std::vector<float>& weights) const {
  weights.assign(children.size(), 0.0f);
  if (children.empty()) return;
  if (children.size() == 1) {
    weights[0] = 1;
    return;
  }
  if (twoDimensional()) {
    Weights2D(children, {x, y}, weights);
  } else {
    Weights1D(children, x, weights);
  }
}

}  // namespace tc
