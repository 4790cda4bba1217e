// Animation: one frame of 50 animated humanoids (state machines, clip sampling and blending, cross-fades,
// the upper-body layer, writing the bones).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Summary.h"
#include "content/characters/AnimatorControllers.h"
#include "content/characters/HumanoidRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tc::bench {
namespace {

constexpr int kCharacters = 50;
constexpr float kFrame = 1.0f / 60;

// A crowd as the city has it: half heroes' controllers (some aiming over their stride), half pedestrians,
// each somewhere else in its walk-run-turn blend and in its cycle, and a few changing state every frame.
struct Crowd {
  std::vector<Animator*> animators;

  Crowd() {
    const auto hero = AnimatorControllers::Load("hero");
    const auto pedestrian = AnimatorControllers::Load("pedestrian");
    for (int i = 0; i < kCharacters; ++i) {
      GameObject* character = GameObject::Create("character");
      character->transform()->SetPosition(
          {static_cast<float>(i % 10) * 2, 0, static_cast<float>(i / 10 * 2)});
      HumanoidRig::Build(character->transform());
      auto* animator = character->AddComponent<Animator>(i % 2 ? pedestrian : hero);
      animator->SetFloat("Forward", static_cast<float>(i % 5) / 4.0f);
      animator->SetFloat("Turn", static_cast<float>(i % 3) - 1.0f);
      animator->Play("Grounded", 0, static_cast<float>(i) / kCharacters);
      if (i % 2 == 0 && i % 3 == 0) animator->SetBool("isShooting", true);
      if (i % 2 == 1 && i % 3 == 0) animator->SetBool("RunOnfire", true);
      animators.push_back(animator);
    }
  }

  // Every tenth character toggles a state each second, so cross-fades are always under way somewhere.
  void Stir(int frame) {
    for (size_t i = 0; i < animators.size(); i += 10) {
      const bool on = (frame / 60 + static_cast<int>(i)) % 2 == 0;
      animators[i]->SetBool("Crouch", on);
    }
  }
};

void BM_Animate50(benchmark::State& state) {
  Engine engine;
  Crowd crowd;
  engine.Frame(kFrame);  // Start, bone binding
  int frame = 0;
  for (auto _ : state) {
    crowd.Stir(++frame);
    engine.Frame(kFrame);
  }
  benchmark::DoNotOptimize(crowd.animators.front()->GetCurrentAnimatorStateInfo(0).normalizedTime);
}
BENCHMARK(BM_Animate50)->Unit(benchmark::kMicrosecond);

TC_TIME_BUDGET("animate_50", "BM_Animate50", "ms", 1.0);

}  // namespace
}  // namespace tc::bench
