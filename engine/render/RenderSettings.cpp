/*
 * Keeps one process-wide set of look settings, made on first use, and turns a distance into a fog
 * share by the chosen mode.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace tc {

RenderSettings& RenderSettings::Current() {
  static RenderSettings settings;
  return settings;
}

void RenderSettings::Reset() { Current() = RenderSettings(); }

float RenderSettings::FogAmount(float distance) const {
  if (!fog) return 0;
  distance = std::max(distance, 0.0f);
  switch (fogMode) {
    case FogMode::Linear: {
      const float span = fogEndDistance - fogStartDistance;
      // An empty or reversed range would spoil the division below, so fog becomes a step at
      // fogEndDistance.
      if (span <= 0) return distance >= fogEndDistance ? 1.0f : 0.0f;
      return std::clamp((distance - fogStartDistance) / span, 0.0f, 1.0f);
    }
    case FogMode::Exponential:
      return 1 - std::exp(-fogDensity * distance);
    case FogMode::ExponentialSquared: {
      const float d = fogDensity * distance;
      return 1 - std::exp(-d * d);
    }
  }
  return 0;
}

}  // namespace tc
