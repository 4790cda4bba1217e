// The front door: how long the game takes from process start to its first menu frame drawn offscreen, and
// the menu's frame rate at 1280x720 with its 3D backdrop (the street, the hero, the turning car) behind it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/OffscreenWindow.h"
#include "bench/Summary.h"
#include "bench/TimedFrames.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/GlobalConstant.h"
#include "game/core/GroundProbe.h"

extern char** environ;

namespace tc::bench {
namespace {

constexpr float kMenuFrame = 1.0f / 60;  // s
constexpr int kWarmUpFrames = 30;        // uploads, the camera settling
constexpr int kStartRuns = 3;

// One run of the game binary to the menu's first drawn frame; seconds, or a negative value when it failed.
double StartToFirstMenuFrame(const std::string& save) {
  std::vector<std::string> args = {TC_TITANCITY_BINARY, "--scene", "Menu", "--frames", "1", "--save", save};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MenuStart(benchmark::State& state) {
  char folder[] = "/tmp/titancity-menu-start-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string save = std::string(folder) + "/save.db";
  for (auto _ : state) {
    const double seconds = StartToFirstMenuFrame(save);
    if (seconds < 0) {
      state.SkipWithError("the game did not draw its menu");
      break;
    }
    state.SetIterationTime(seconds);
  }
  std::remove(save.c_str());
  rmdir(folder);
}
BENCHMARK(BM_MenuStart)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kStartRuns);

void BM_MenuFrame720p(benchmark::State& state) {
  auto store = PrefsStore::OpenInMemory();
  PlayerPrefs::Use(store.get());
  GlobalConstant::RestoreInitialValues();
  {
    Engine engine;
    RenderSystem* renderer = OpenOffscreenWindow720p(engine);
    AudioSystem::Get();
    RegisterGameScenes(engine);
    if (!renderer) {
      state.SkipWithError("no offscreen OpenGL 3.3 on this machine");
    } else if (!engine.LoadSceneNow("Menu")) {
      state.SkipWithError("the menu does not load");
    } else {
      ConnectGameRendering(*renderer);
      for (int i = 0; i < kWarmUpFrames; ++i) engine.Frame(kMenuFrame);
      RunTimedFrames(state, engine, *renderer, kMenuFrame);
    }
  }
  PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_MenuFrame720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);

const bool kFigures = [] {
  AddTimeBudget("menu_start", RepeatedRun("BM_MenuStart/iterations:1", kStartRuns, "manual_time"), "ms",
                1500);
  AddCounterBudget("menu_frame_720p", RepeatedRun("BM_MenuFrame720p", kRepetitions, "real_time"), "fps",
                   "fps", 60, Better::More);
  return true;
}();

}  // namespace
}  // namespace tc::bench
