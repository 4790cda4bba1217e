#pragma once
// A level over time made of breakpoints, read by time so that a recipe can ask for any sample in any order.
// Between two points the level moves linearly (curve 0) or along a power curve: curve n > 0 moves fast
// first and settles, as 1 - (1 - x)^(n + 1) (a natural decay), curve -n starts slowly, as x^(n + 1) (a
// swell). Powers rather than exponentials: recipes read envelopes every sample. Before the first point it
// holds the first level, after the last point the last level.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace tc {

class SynthEnvelope {
 public:
  struct Point {
    float time;  // s
    float level;
    int curve = 0;  // shape of the segment that ends at this point; 0 linear
  };

  SynthEnvelope() = default;
  SynthEnvelope(std::initializer_list<Point> points);
  explicit SynthEnvelope(std::vector<Point> points);

  // Attack to 1, decay to sustainLevel, held until noteLength, then released to 0; times in s.
  static SynthEnvelope Adsr(float attack, float decay, float sustainLevel, float release, float noteLength);
  // A hit: rise to 1 in attack (s), then fall to silence over decay (s) on a fast-then-slow curve.
  static SynthEnvelope Hit(float attack, float decay);

  float At(float seconds) const;
  // Time of the last point (s): where the envelope stops changing.
  float length() const { return points_.empty() ? 0.0f : points_.back().time; }

 private:
  std::vector<Point> points_;
  // The segment the last read fell in: recipes read forwards sample by sample, so the next read almost
  // always falls in it too.
  mutable size_t segment_ = 1;
};

}  // namespace tc
