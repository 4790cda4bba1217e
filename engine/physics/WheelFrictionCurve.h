#pragma once
// A tyre's grip in one direction (rolling or sideways) as a function of its slip. Slip is the speed (m/s) at
// which the tyre's contact patch slides over the ground in that direction; grip is a coefficient: the force
// the tyre can pass to the ground divided by the load pressing it down.
//
// The curve rises from (0, 0) to its extremum (extremumSlip, extremumValue) with a slope that eases to zero
// there, then eases to its asymptote (asymptoteSlip, asymptoteValue) and stays flat beyond it. Values are
// capped at kMaxValue, the grip of a good tyre on a dry road, before stiffness applies: a curve that climbs
// past it (asymptotes in the thousands) means "keeps full grip while sliding". stiffness then scales the
// whole curve: drive trains divide it down to let the tyres slide.
#include <algorithm>
#include <cmath>

namespace tc {

struct WheelFrictionCurve {
  static constexpr float kMaxValue = 1.0f;

  float extremumSlip = 1.0f;    // m/s
  float extremumValue = 1.0f;   // grip coefficient at extremumSlip
  float asymptoteSlip = 3.0f;   // m/s; at or below extremumSlip the curve steps to the asymptote value
  float asymptoteValue = 0.7f;  // grip coefficient from asymptoteSlip on
  float stiffness = 1.0f;       // multiplier on the capped curve

  // Grip coefficient at slip (m/s; its sign is ignored): stiffness × min(curve(|slip|), kMaxValue), >= 0.
  // Inline: the wheel model evaluates it many times per wheel and step.
  float Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (extremumSlip > 0 && s < extremumSlip) {
      // 1.5t - 0.5t³: linear near zero (a tyre is stiffest at small slip), flat at the extremum.
      const float t = s / extremumSlip;
      value = extremumValue * t * (1.5f - 0.5f * t * t);
    } else if (s < asymptoteSlip && asymptoteSlip > extremumSlip) {
      const float from = std::max(extremumSlip, 0.0f);
      const float u = (s - from) / (asymptoteSlip - from);
      value = extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0f - 2.0f * u);
    } else {
      value = asymptoteValue;
    }
    return std::max(0.0f, stiffness) * std::clamp(value, 0.0f, kMaxValue);
  }
  // The largest value Evaluate can return.
  float Peak() const {
    return std::max(0.0f, stiffness) * std::clamp(std::max(extremumValue, asymptoteValue), 0.0f, kMaxValue);
  }
};

}  // namespace tc
