#pragma once
// The open world as the benchmarks play it: a fresh in-memory save, the game-play scene loaded with a
// scripted input timeline playing (times from the load), and, for the render runs, the game's renderer
// drawing into the 720p offscreen window.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/OffscreenWindow.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/GlobalConstant.h"
#include "game/core/GroundProbe.h"

namespace tc::bench {

inline constexpr float kOpenWorldFrame = 1.0f / 60;  // s

enum class OpenWorldDrawing { Headless, Window720p };

// Plays warmUpFrames frames, then measure(engine, renderer) (renderer null when headless). A missing window
// or a scene that does not load skips the run with the reason.
template <class Measure>
void RunOpenWorld(benchmark::State& state, const std::string& timeline, OpenWorldDrawing drawing,
                  int warmUpFrames, Measure measure) {
  auto store = PrefsStore::OpenInMemory();
  PlayerPrefs::Use(store.get());
  GlobalConstant::RestoreInitialValues();
  {
    Engine engine;
    RenderSystem* renderer =
        drawing == OpenWorldDrawing::Window720p ? OpenOffscreenWindow720p(engine) : nullptr;
    AudioSystem::Get();
    RegisterGameScenes(engine);
    std::string error;
    auto script = InputTimeline::Parse(timeline, error);
    if (drawing == OpenWorldDrawing::Window720p && !renderer) {
      state.SkipWithError("no offscreen OpenGL 3.3 on this machine");
    } else if (!script || !engine.LoadSceneNow("GamePlay")) {
      state.SkipWithError("the game-play scene does not load");
    } else {
      InputSystem::Get().PlayTimeline(std::move(*script));
      if (renderer) ConnectGameRendering(*renderer);
      for (int i = 0; i < warmUpFrames; ++i) engine.Frame(kOpenWorldFrame);
      measure(engine, renderer);
    }
  }
  PlayerPrefs::Use(nullptr);
}

}  // namespace tc::bench
