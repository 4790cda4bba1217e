/*
 * Turns step numbers into frames in double precision, rounding only at the end; the constructor
 * clamps tempo and step count so that neither division can be by zero.
 */
#include "engine/audio/SynthTempo.h"

#include <algorithm>
#include <cmath>

namespace tc {

SynthTempo::SynthTempo(int sampleRate, float bpm, int stepsPerBeat, float swing)
    : sampleRate_(std::max(1, sampleRate)),
      stepSeconds_(60.0 / std::max(1.0f, bpm) / std::max(1, stepsPerBeat)),
      stepsPerBeat_(std::max(1, stepsPerBeat)),
      swing_(std::clamp(swing, 0.0f, 0.5f)) {}

float SynthTempo::stepSeconds() const { return static_cast<float>(stepSeconds_); }

float SynthTempo::beatSeconds() const { return static_cast<float>(stepSeconds_ * stepsPerBeat_); }

int SynthTempo::FrameOfStep(float step) const {
  double at = step;
  // Swing moves the off-beat steps (1, 3, 5 ...) later, the steps around them stay put.
  const double whole = std::floor(at);
  // The whole part decides, so 1.5 is delayed like 1. At 120 bpm, 4 steps per beat, swing 0.5 and
  // 22050 Hz, step 1 lands at 1.5 x 0.125 s, frame 4134.
  if (static_cast<long long>(whole) % 2 != 0) at += swing_;
  return static_cast<int>(std::lround(at * stepSeconds_ * sampleRate_));
}

int SynthTempo::FramesOfSteps(int steps) const {
  return static_cast<int>(std::lround(std::max(0, steps) * stepSeconds_ * sampleRate_));
}

}  // namespace tc
