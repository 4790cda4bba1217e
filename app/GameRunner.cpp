#include "app/GameRunner.h"

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "app/OutputPath.h"
#include "app/SaveCommand.h"
#include "app/StateDump.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/WindowSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "engine/save/SavePaths.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameControl.h"
#include "game/core/GameModes.h"
#include "game/core/GroundProbe.h"
#include "game/missions/GameController.h"

namespace tc {
namespace {

// The first stop signal's number; 0 while none came. The handler only stores it: the main loop sees it
// between frames and shuts down the way a finished run does.
std::atomic<int> gStopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OnStopSignal(int signal) {
  int none = 0;
  gStopSignal.compare_exchange_strong(none, signal);
}

// For the length of a run. Installed before the window opens: SDL then leaves them be (it only takes signals
// nobody handles). A second signal changes nothing: wrappers (timeout, a shell script) often pass on the one
// the terminal already sent, and that must not kill the shutdown it asked for. SIGKILL still ends a hang.
class StopHandlers {
 public:
  StopHandlers() {
    gStopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a write to the save that the signal interrupts goes on
    for (const int signal : kStopSignals) sigaction(signal, &action, nullptr);
  }
  ~StopHandlers() {
    for (const int signal : kStopSignals) ::signal(signal, SIG_DFL);
  }
  StopHandlers(const StopHandlers&) = delete;
  StopHandlers& operator=(const StopHandlers&) = delete;
};

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
  }
  return "a signal";
}

// One error line for the first output file that could not be written; empty when both can.
std::string OutputProblem(const GameOptions& options) {
  const std::pair<const std::optional<std::string>*, const char*> outputs[] = {
      {&options.dumpState, "state dump"}, {&options.screenshot, "screenshot"}};
  for (const auto& [path, what] : outputs) {
    if (!*path) continue;
    if (const auto problem = OutputPathProblem(**path)) {
      return std::string("cannot write ") + what + " " + QuotedPath(**path) + ": " + *problem;
    }
  }
  return {};
}

// A scene given by name, or by build position when it is all digits.
bool ResolveScene(const Engine& engine, const std::string& given, std::string& name) {
  const bool digits = !given.empty() && given.find_first_not_of("0123456789") == std::string::npos;
  if (digits) {
    const auto& list = engine.buildList();
    // Ten or more digits map to list.size(), which the next test rejects, so stoul never gets a
    // number it would throw on; nine digits always fit.
    const size_t index = given.size() > 9 ? list.size() : std::stoul(given);
    if (index >= list.size()) return false;
    name = list[index];
    return true;
  }
  name = given;
  return engine.HasScene(name);
}

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int RunGame(const GameOptions& options) {
  if (options.help) {
    std::cout << UsageText();
    return 0;
  }
  if (options.screenshot && options.headless) {
    Log::Error(
        "--screenshot needs the renderer: drop --headless (SDL_VIDEODRIVER=offscreen renders without a "
        "display)");
    return 2;
  }
  if (const std::string problem = OutputProblem(options); !problem.empty()) {
    Log::Error(problem);
    return 2;
  }
  if (options.network) {
    std::optional<NetworkReachability> reach;
    Application::ParseNetworkSetting(*options.network, reach);
    Application::SetReachabilityOverride(reach);
  }

  const StopHandlers stopHandlers;
  std::unique_ptr<PrefsStore> store = PrefsStore::Open(options.savePath.value_or(DefaultSavePath()));
  PlayerPrefs::Use(store.get());

  int exitCode = 0;
  {
    Engine engine;
    InputSystem& input = InputSystem::Get();
    AudioSystem::Get();
    // Windowed runs play through the sound device when there is one; headless runs stay silent.
    if (!options.headless) AudioSystem::Get().SetBackend(OpenAlAudioBackend::TryCreate());
    RegisterGameScenes(engine);
    // Before the first scene loads, so its GameControl starts in the chosen mode. The pad works in either.
    if (options.control) GameControl::startControlMode = *options.control;
    GameController::developmentMode = options.mode.value_or(kModeNone);
    GameControl::InstallGamepad();
    Random::InitState(options.seed.value_or(options.headless ? 1u : std::random_device{}()));

    if (options.inputTimeline) {
      std::string error;
      auto timeline = InputTimeline::Load(*options.inputTimeline, error);
      if (!timeline) {
        Log::Error(error);
        PlayerPrefs::Use(nullptr);
        return 2;
      }
      input.PlayTimeline(std::move(*timeline));
    }

    std::string sceneName;
    const std::string wanted = options.scene.value_or("0");
    if (!ResolveScene(engine, wanted, sceneName)) {
      Log::Error("no scene ", QuotedText(wanted), " in this build (the build list has ",
                 engine.buildList().size(), " scenes)");
      PlayerPrefs::Use(nullptr);
      return 2;
    }
    engine.LoadSceneNow(sceneName);

    RenderSystem* renderer = nullptr;
    if (!options.headless) {
      WindowSettings window;
      const char* driver = std::getenv("SDL_VIDEODRIVER");
      window.offscreen = driver && std::string_view(driver) == "offscreen";
      renderer = RenderSystem::OpenWindow(engine, window);
      if (!renderer) {
        PlayerPrefs::Use(nullptr);
        return 2;  // the window said why
      }
      ConnectGameRendering(*renderer);
    }

    // A screenshot run stops after its picture unless told to run longer.
    const int64_t shotFrame = options.atFrame.value_or(1);
    std::optional<int64_t> lastFrame = options.frames;
    if (options.screenshot && !lastFrame) lastFrame = shotFrame;
    bool shotOk = !options.screenshot;

    const float headlessDt = 1.0f / static_cast<float>(options.fps);
    FramePacer pacer(Application::targetFrameRate(), MonotonicSeconds);
    for (int64_t frame = 0; !lastFrame || frame < *lastFrame; ++frame) {
      if (const int signal = gStopSignal.load(); signal != 0) {
        Log::Info("stopping after frame ", frame, " on ", SignalName(signal));
        break;
      }
      if (engine.quitRequested()) break;
      if (renderer && options.screenshot && frame + 1 == shotFrame) {
        renderer->RequestScreenshot(*options.screenshot, [&shotOk](bool ok) { shotOk = ok; });
      }
      if (options.headless) {
        engine.Frame(headlessDt);
      } else {
        pacer.SetTargetFps(Application::targetFrameRate());  // the player's frame cap applies at once
        engine.Frame(static_cast<float>(pacer.BeginFrame()));
        std::this_thread::sleep_for(std::chrono::duration<double>(pacer.SleepNeeded()));
      }
    }

    engine.BroadcastApplicationQuit();
    if (!shotOk) {
      Log::Error("no screenshot was written to ", QuotedPath(*options.screenshot));
      exitCode = 1;
    }
    if (options.dumpState) {
      std::string error;
      if (!WriteStateDump(*options.dumpState, error)) {
        Log::Error(error);
        exitCode = 1;
      }
    }
  }
  store->Flush();
  PlayerPrefs::Use(nullptr);
  // Stopped by a signal: say so the shell's way, whatever else went wrong (that has its own error line).
  if (const int signal = gStopSignal.load(); signal != 0) return 128 + signal;
  return exitCode;
}

// "save" selects the save tool only as the first word; after any other word it is parsed as part
// of the game's options.
int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "save") {
    return RunSaveCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "titancity: " << parsed.error << " (see --help)\n";
    return 2;
  }
  return RunGame(parsed.options);
}

}  // namespace tc
