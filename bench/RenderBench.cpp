// Frame cost of the renderer on the software rasterizer: a city of 5000 lit, shadowed boxes at 1280x720,
// drawn offscreen, with all cores and (in a child process, LP_NUM_THREADS=2) with two. Each frame is a
// whole engine frame: behaviours, culling, batching, the shadow map, the view and the swap. The figure is
// frames per second over the run, measured to the end of the GPU's work.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/Summary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

extern char** environ;

namespace tc::bench {
namespace {

constexpr int kBoxes = 5000;
constexpr int kGrid = 71;       // blocks per side (71 x 71 > 5000)
constexpr float kBlock = 9.0f;  // m between building centres
constexpr float kFrame = 1.0f / 60;

// Drifts the camera over the city, so the shadow map follows a moving view as it does in play.
class Flyover : public Behaviour {
  TC_COMPONENT(Flyover)

 public:
  void Update() override {
    transform()->Translate(Vector3(1, 0, 1) * (kSpeed * Time::deltaTime()), Space::World);
  }

 private:
  static constexpr float kSpeed = 6;  // m/s
};

// Buildings of a few colours and heights on a grid, a ground plane, a sun with soft shadows, and a camera
// high over one corner looking across the whole city.
void BuildCity() {
  auto box = MeshFactory::Box();
  const Color colours[] = {{0.75f, 0.72f, 0.68f}, {0.55f, 0.58f, 0.62f}, {0.8f, 0.66f, 0.5f},
                           {0.45f, 0.5f, 0.55f},  {0.7f, 0.7f, 0.74f},   {0.62f, 0.52f, 0.48f}};
  std::vector<MaterialPtr> materials;
  for (const Color& c : colours) materials.push_back(Material::Create(c));
  uint32_t seed = 12345;
  const auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  const float half = kGrid * kBlock * 0.5f;
  for (int i = 0; i < kBoxes; ++i) {
    const int gx = i % kGrid, gz = i / kGrid;
    GameObject* b = GameObject::Create("Building");
    const float height = 4 + next() * next() * 40;
    const float w = 4 + next() * 3, d = 4 + next() * 3;
    b->transform()->SetPosition({gx * kBlock - half, height * 0.5f, gz * kBlock - half});
    b->transform()->SetLocalScale({w, height, d});
    b->AddComponent<MeshRenderer>(box, materials[static_cast<size_t>(i) % materials.size()]);
  }
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<MeshRenderer>(MeshFactory::Plane(2 * half + 200, 2 * half + 200),
                                     Material::Create({0.35f, 0.38f, 0.33f}));
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quat::Euler(50, -35, 0));
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->shadows = LightShadows::Soft;
  GameObject* camera = GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({-half - 20, 70, -half - 20});
  camera->transform()->SetRotation(Quat::Euler(22, 45, 0));
  camera->AddComponent<Camera>()->farClipPlane = 1500;
  camera->AddComponent<Flyover>();
}

void BM_RenderCity720p(benchmark::State& state) {
  Engine engine;
  QualitySettings::SetQualityLevel(2);
  RenderSettings::Reset();
  WindowSettings settings;
  settings.offscreen = true;
  settings.vsync = false;
  settings.width = 1280;
  settings.height = 720;
  RenderSystem* renderer = RenderSystem::OpenWindow(engine, settings);
  if (!renderer) {
    state.SkipWithError("no offscreen OpenGL 3.3 on this machine");
    return;
  }
  BuildCity();
  for (int i = 0; i < 10; ++i) engine.Frame(kFrame);  // uploads, shader warm-up
  glFinish();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Frame(kFrame);
  glFinish();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["fps"] = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0;
  state.counters["visible"] = renderer->stats().visibleRenderers;
  state.counters["casters"] = renderer->stats().shadowCasters;
  state.counters["draws"] = renderer->stats().drawCalls;
}
BENCHMARK(BM_RenderCity720p)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same run in a child process whose rasterizer has two threads.
void BM_RenderCity720p2Threads(benchmark::State& state) {
  const std::string out = (std::filesystem::temp_directory_path() /
                           ("titancity-render-bench-" + std::to_string(getpid()) + ".json"))
                              .string();
  double fps = 0;
  for (auto _ : state) {
    std::vector<std::string> args = {"/proc/self/exe", "--benchmark_filter=^BM_RenderCity720p/",
                                     "--benchmark_out=" + out, "--benchmark_out_format=json"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"LP_NUM_THREADS=2"};
    for (char** e = environ; *e; ++e) {
      if (std::string_view(*e).starts_with("LP_NUM_THREADS=")) continue;
      env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The child's console output would interleave with ours: it goes to /dev/null, the figures to the file.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      state.SkipWithError("cannot start the two-thread child process");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(out);
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove(out);
    if (report.is_discarded() || !report.contains("benchmarks")) {
      state.SkipWithError("the two-thread child wrote no figures");
      return;
    }
    for (const auto& b : report["benchmarks"]) {
      if (b.value("name", "") == "BM_RenderCity720p/real_time" && b.contains("fps"))
        fps = b["fps"].get<double>();
    }
  }
  if (fps <= 0) {
    state.SkipWithError("the two-thread child could not render (no offscreen OpenGL?)");
    return;
  }
  state.counters["fps"] = fps;
}
BENCHMARK(BM_RenderCity720p2Threads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

const bool kFigures = [] {
  AddCounterBudget("render_city_720p", "BM_RenderCity720p/real_time", "fps", "fps", 60, Better::More);
  AddCounterBudget("render_city_720p_2threads", "BM_RenderCity720p2Threads/iterations:1/real_time", "fps",
                   "fps", 30, Better::More);
  return true;
}();

}  // namespace
}  // namespace tc::bench
