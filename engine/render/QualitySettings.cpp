/*
 * Copies one row of a constant table into a single process-wide state, with its resolution scaled
 * by the player's multiplier. Readers get a reference to that state, so one kept from current()
 * shows later changes too.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tc {
namespace {

constexpr std::array<QualityLevel, QualitySettings::kLevelCount> kLevels = {{
    {"Low", LightShadows::None, 512, 0, 0.6f, 150, 0.35f, 2},
    {"Medium", LightShadows::Hard, 512, 35, 0.8f, 300, 0.7f, 4},
    {"High", LightShadows::Soft, 1024, 60, 1.0f, 600, 1.0f, 8},
}};

struct QualityState {
  int level = 2;
  QualityLevel settings = kLevels[2];
  float multiplier = 1;  // the player's share of the level's resolution
};

QualityState& State() {
  static QualityState state;
  return state;
}

}  // namespace

int QualitySettings::qualityLevel() { return State().level; }

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  if (level < 0 || level >= kLevelCount) {
    Log::Warning("quality level ", level, " does not exist; using ", std::clamp(level, 0, kLevelCount - 1));
    level = std::clamp(level, 0, kLevelCount - 1);
  }
  QualityState& s = State();
  QualityLevel next = kLevels[static_cast<size_t>(level)];
  next.resolutionScale *= s.multiplier;
  // The old values go back over the new row while the level still moves: from 2 to 0, the map
  // stays 1024 px but shadows become None.
  if (!applyExpensiveChanges) {
    next.shadowMapSize = s.settings.shadowMapSize;
    next.resolutionScale = s.settings.resolutionScale;
  }
  s.level = level;
  s.settings = next;
}

float QualitySettings::resolutionMultiplier() { return State().multiplier; }

void QualitySettings::SetResolutionMultiplier(float multiplier) {
  QualityState& s = State();
  s.multiplier = std::clamp(multiplier, 0.5f, 1.0f);
  // Starts from the table, so repeated calls do not compound: level 1 at 0.5 gives 0.8 x 0.5 =
  // 0.4. It also brings in a scale that SetQualityLevel held back.
  s.settings.resolutionScale = kLevels[static_cast<size_t>(s.level)].resolutionScale * s.multiplier;
}

const QualityLevel& QualitySettings::current() { return State().settings; }

const QualityLevel& QualitySettings::Level(int level) {
  return kLevels[static_cast<size_t>(std::clamp(level, 0, kLevelCount - 1))];
}

}  // namespace tc
