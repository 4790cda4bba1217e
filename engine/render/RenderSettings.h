#pragma once
// The look of the world that is not tied to one object: fog, ambient light and the sky gradient. Scenes set
// these when they are built; a deadly pool remembers and restores the fog switch.
#include "engine/render/Color.h"

namespace tc {

enum class FogMode {
  Linear,              // none before fogStartDistance, full at fogEndDistance
  Exponential,         // 1 - e^(-density * distance)
  ExponentialSquared,  // 1 - e^(-(density * distance)^2)
};

struct RenderSettings {
  bool fog = false;
  Color fogColor{0.72f, 0.78f, 0.86f, 1};
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.01f;     // 1/m, exponential modes
  float fogStartDistance = 30;  // m, linear mode
  float fogEndDistance = 300;   // m, linear mode
  // Light from all around: the sky's colour on surfaces facing up, the ground's on those facing down.
  Color ambientSkyColor{0.42f, 0.45f, 0.52f, 1};
  Color ambientGroundColor{0.22f, 0.2f, 0.18f, 1};
  // The sky seen by cameras that clear to it: zenith, horizon and below the horizon.
  Color skyTopColor{0.25f, 0.47f, 0.85f, 1};
  Color skyHorizonColor{0.72f, 0.82f, 0.93f, 1};
  Color skyGroundColor{0.35f, 0.33f, 0.3f, 1};

  // The settings in force (one set for the process).
  static RenderSettings& Current();
  // Back to the defaults above.
  static void Reset();
  // How much of the fog colour covers a surface distance metres away: 0..1 (0 with fog off).
  float FogAmount(float distance) const;
};

}  // namespace tc
