#pragma once
// The window every render benchmark draws into: 1280x720 offscreen, no vsync, quality 2, default world look.
#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace tc::bench {

// Each render run is repeated and the fastest counts (the summary keeps it): a shared machine only ever
// slows a run down.
inline constexpr int kRepetitions = 3;

// Null when this machine has no offscreen OpenGL 3.3.
inline RenderSystem* OpenOffscreenWindow720p(Engine& engine) {
  QualitySettings::SetQualityLevel(2);
  RenderSettings::Reset();
  WindowSettings settings;
  settings.offscreen = true;
  settings.vsync = false;
  settings.width = 1280;
  settings.height = 720;
  return RenderSystem::OpenWindow(engine, settings);
}

}  // namespace tc::bench
