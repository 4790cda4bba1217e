/*
 * Keeps breakpoints sorted by time and evaluates the segment around a requested moment; the
 * presets merely build point lists. At() remembers the segment it found, and it writes that even
 * though it is const, so one envelope must not be read from two threads at once.
 */
#include "engine/audio/SynthEnvelope.h"

#include <algorithm>
#include <cmath>

namespace tc {

SynthEnvelope::SynthEnvelope(std::initializer_list<Point> points)
    : SynthEnvelope(std::vector<Point>(points)) {}

SynthEnvelope::SynthEnvelope(std::vector<Point> points) : points_(std::move(points)) {
  // Out-of-order points would make At() jump backwards in time; keep the author's order for equal times.
  std::stable_sort(points_.begin(), points_.end(),
                   [](const Point& a, const Point& b) { return a.time < b.time; });
}

SynthEnvelope SynthEnvelope::Adsr(float attack, float decay, float sustainLevel, float release,
                                  float noteLength) {
  attack = std::max(0.0f, attack);
  decay = std::max(0.0f, decay);
  release = std::max(0.0f, release);
  // A note shorter than attack plus decay is stretched: attack 0.1, decay 0.2 and length 0.25
  // start the release at 0.3.
  const float hold = std::max(noteLength, attack + decay);
  return SynthEnvelope{
      {0, 0}, {attack, 1}, {attack + decay, sustainLevel, 3}, {hold, sustainLevel}, {hold + release, 0, 3}};
}

SynthEnvelope SynthEnvelope::Hit(float attack, float decay) {
  attack = std::max(0.0f, attack);
  return SynthEnvelope{{0, 0}, {attack, 1}, {attack + std::max(0.0f, decay), 0, 5}};
}

float SynthEnvelope::At(float seconds) const {
  if (points_.empty()) return 0;
  if (seconds <= points_.front().time) return points_.front().level;
  if (seconds >= points_.back().time) return points_.back().level;
  // The remembered segment serves only if it starts at or before seconds; a backward read searches
  // again from the first. The returns above ensure a later point exists, so the search ends.
  size_t i = segment_ < points_.size() && points_[segment_ - 1].time <= seconds ? segment_ : 1;
  while (points_[i].time < seconds) ++i;
  segment_ = i;
  const Point& a = points_[i - 1];
  const Point& b = points_[i];
  const float span = b.time - a.time;
  if (span <= 0) return b.level;
  float x = (seconds - a.time) / span;
  if (b.curve != 0) {
    const float base = b.curve > 0 ? 1.0f - x : x;
    // Starting from base gives the power |curve| + 1. Curve 3 halfway: 0.5^4 = 0.0625, so x
    // becomes 0.9375.
    float power = base;
    for (int n = std::abs(b.curve); n > 0; --n) power *= base;
    x = b.curve > 0 ? 1.0f - power : power;
  }
  return a.level + (b.level - a.level) * x;
}

}  // namespace tc
