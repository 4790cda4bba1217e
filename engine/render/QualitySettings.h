#pragma once
// Graphics quality levels 0 (low), 1 (medium) and 2 (high, the default): what each level costs and shows.
// The game picks a level from the device's memory and the player's menu choice; the renderer reads the
// current level every frame, and effects read the particle density, so everything works headless too.
//
//   level  shadows          shadow map  shadow distance  resolution  draw distance  particles  point lights
//   0      none             -           -                0.6         150 m          0.35       2
//   1      hard             512 px      35 m             0.8         300 m          0.7        4
//   2      soft (filtered)  1024 px     60 m             1.0         600 m          1.0        8
// The shadow maps are sized for the software rasterizer the game is measured on: drawing a 2048 px map
// every frame costs more than the whole city view there. Both levels put about 12 cm of ground in a texel.
// The renderer keeps the static world's shadows between frames in a map a little wider than the view needs,
// with as many more texels, so the texel's size holds.
#include <array>
#include <string_view>

#include "engine/render/Light.h"

namespace tc {

struct QualityLevel {
  std::string_view name;
  LightShadows shadows;   // the most a light may cast: None turns shadows off
  int shadowMapSize;      // px per side
  float shadowDistance;   // m from the camera within which shadows are drawn
  float resolutionScale;  // the 3D view is drawn at this fraction of the screen's size, then stretched
  float drawDistance;     // m; perspective cameras draw nothing farther
  float particleDensity;  // multiplier on emission rates and particle caps
  int maxPointLights;     // point and spot lights drawn per frame, nearest and brightest first
};

class QualitySettings {
 public:
  static constexpr int kLevelCount = 3;

  static int qualityLevel();
  // A level out of range is clamped (with a warning). Without applyExpensiveChanges, the settings that
  // reallocate GPU buffers (shadow map size, resolution scale) keep their current values until a later
  // change that allows them.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  // The player's share of the level's resolution (0.5..1, clamped), applied at once and kept across level
  // changes: current().resolutionScale is the level's scale times this.
  static float resolutionMultiplier();
  static void SetResolutionMultiplier(float multiplier);
  // The settings in force.
  static const QualityLevel& current();
  // The table as shipped; level clamped to 0..2.
  static const QualityLevel& Level(int level);
};

}  // namespace tc
