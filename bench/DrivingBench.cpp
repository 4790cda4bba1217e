// The hero driving through the open world: one frame headless with his car and 15 other cars and bikes
// running their drive trains around him, and the frame rate drawn from the driving camera at 100 km/h
// with wheel smoke and skid marks, 1280x720 offscreen.
#include <benchmark/benchmark.h>

#include "bench/OpenWorldRun.h"
#include "bench/StreetDrive.h"
#include "bench/Summary.h"
#include "bench/TimedFrames.h"

namespace tc::bench {
namespace {

constexpr const char* kTapThePictureAway = "0.2 click btnToturail\n";
constexpr int kWarmUpFrames = 30;   // the picture tapped away, the hero standing
constexpr int kDriveInFrames = 60;  // the cars settled, the hero's car up to its cruise
constexpr int kTrafficCount = 15;
constexpr float kCruise = 100;  // speed units

void BM_SimVehicles16(benchmark::State& state) {
  RunOpenWorld(state, kTapThePictureAway, OpenWorldDrawing::Headless, kWarmUpFrames,
               [&](Engine& engine, RenderSystem*) {
                 const StreetDrive drive = StartStreetDrive(kTrafficCount, kCruise);
                 if (!drive.heroCar || static_cast<int>(drive.traffic.size()) < kTrafficCount) {
                   state.SkipWithError("no lanes for the cars");
                   return;
                 }
                 for (int i = 0; i < kDriveInFrames; ++i) engine.Frame(kOpenWorldFrame);
                 for (auto _ : state) engine.Frame(kOpenWorldFrame);
               });
}
BENCHMARK(BM_SimVehicles16)->Unit(benchmark::kMillisecond);
TC_TIME_BUDGET("sim_vehicles_16", "BM_SimVehicles16", "ms", 2);

void BM_RenderDriving720p(benchmark::State& state) {
  RunOpenWorld(state, kTapThePictureAway, OpenWorldDrawing::Window720p, kWarmUpFrames,
               [&](Engine& engine, RenderSystem* renderer) {
                 const StreetDrive drive = StartStreetDrive(kTrafficCount, kCruise);
                 if (!drive.heroCar) {
                   state.SkipWithError("no lanes for the cars");
                   return;
                 }
                 for (int i = 0; i < kDriveInFrames; ++i) engine.Frame(kOpenWorldFrame);
                 RunTimedFrames(state, engine, *renderer, kOpenWorldFrame);
               });
}
BENCHMARK(BM_RenderDriving720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);

const bool kFigures = [] {
  AddCounterBudget("render_driving_720p", RepeatedRun("BM_RenderDriving720p", kRepetitions, "real_time"),
                   "fps", "fps", 60, Better::More);
  return true;
}();

}  // namespace
}  // namespace tc::bench
