#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class ParticleSystemTest : public test::EngineTest {
 protected:
  ParticleSystemTest() { QualitySettings::SetQualityLevel(2); }
  ~ParticleSystemTest() override { QualitySettings::SetQualityLevel(2); }
  ParticleSystem& Make(float rate, float lifetime) {
    ParticleSystem* p = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    p->emissionRate = rate;
    p->startLifetime = lifetime;
    return *p;
  }
};

// Emission owes rate x time particles and keeps the fractions, so a slow emitter still emits on time.
TEST_F(ParticleSystemTest, EmissionFollowsTheRateOverTime) {
  struct Case {
    std::string what;
    float rate;     // particles/s
    float seconds;  // s simulated in 1/60 s frames
    int quality;
    int expected;
  };
  const Case cases[] = {
      {"ten a second for a second", 10, 1, 2, 10},
      {"fractions add up", 2.5f, 2, 2, 5},
      {"slower than one a frame", 0.9f, 1, 2, 0},
      {"low quality thins the stream", 20, 1, 0, 7},
      {"medium quality", 20, 1, 1, 14},
      {"no rate", 0, 1, 2, 0},
  };
  for (const Case& c : cases) {
    QualitySettings::SetQualityLevel(c.quality);
    ParticleSystem& p = Make(c.rate, 100);
    const int frames = static_cast<int>(c.seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) p.Simulate(1.0f / 60);
    EXPECT_EQ(p.particleCount(), c.expected) << c.what;
    p.gameObject()->SetActive(false);
  }
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifetimeSoTheCountLevelsOff) {
  ParticleSystem& p = Make(30, 0.5f);
  for (int i = 0; i < 120; ++i) p.Simulate(1.0f / 60);
  EXPECT_NEAR(p.particleCount(), 15, 1);  // rate x lifetime
  p.Stop();
  EXPECT_FALSE(p.isEmitting());
  EXPECT_TRUE(p.isPlaying()) << "the particles alive still play out";
  for (int i = 0; i < 31; ++i) p.Simulate(1.0f / 60);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
}

// The exhaust's rate is eased toward a target every frame by game code.
TEST_F(ParticleSystemTest, ARateChangedByCodeTakesEffectAtOnce) {
  ParticleSystem& p = Make(0, 100);
  for (int i = 0; i < 60; ++i) {
    p.emissionRate = i < 30 ? 0.0f : 60.0f;
    p.Simulate(1.0f / 60);
  }
  EXPECT_EQ(p.particleCount(), 30);
  p.emissionEnabled = false;
  for (int i = 0; i < 60; ++i) p.Simulate(1.0f / 60);
  EXPECT_EQ(p.particleCount(), 30);
}

TEST_F(ParticleSystemTest, TheCapHoldsAndIsThinnedWithTheDensity) {
  ParticleSystem& p = Make(1000, 100);
  p.maxParticles = 40;
  for (int i = 0; i < 60; ++i) p.Simulate(1.0f / 60);
  EXPECT_EQ(p.particleCount(), 40);
  p.Clear();
  QualitySettings::SetQualityLevel(0);
  p.Emit(100);
  EXPECT_EQ(p.particleCount(), 14);  // 40 x 0.35
}

TEST_F(ParticleSystemTest, ParticlesStartWithTheEmitterAndFallWithGravity) {
  ParticleSystem& p = Make(0, 10);
  p.transform()->SetPosition({5, 10, 0});
  p.startSpeed = 0;
  p.gravityModifier = 1;
  p.Emit(1);
  EXPECT_EQ(p.particles()[0].position, Vector3(5, 10, 0));
  for (int i = 0; i < 50; ++i) p.Simulate(0.02f);
  // One second of free fall from rest: 9.81 m/s now and about 4.9 m down (stepwise, a little more).
  EXPECT_NEAR(p.particles()[0].velocity.y, -9.81f, 1e-3f);
  EXPECT_NEAR(p.particles()[0].position.y, 10 - 0.5f * 9.81f, 0.15f);
}

// A flash or a shock ring is one burst when the effect starts: once per Play, thinned like the stream.
TEST_F(ParticleSystemTest, PlayEmitsTheStartBurstOncePerStart) {
  struct Case {
    int quality;
    int expected;
  };
  for (const Case c : {Case{2, 40}, Case{0, 14}}) {
    QualitySettings::SetQualityLevel(c.quality);
    ParticleSystem& p = Make(0, 100);
    p.Stop();
    p.startBurst = 40;
    p.Play();
    EXPECT_EQ(p.particleCount(), c.expected) << "quality " << c.quality;
    p.Play();
    EXPECT_EQ(p.particleCount(), c.expected) << "playing already: no second burst";
    p.gameObject()->SetActive(false);
  }
}

// The ring lies in the emitter's XZ plane, and the damping brings it to rest where the radius says.
TEST_F(ParticleSystemTest, ARingSpreadsFlatAndTheDampingStopsIt) {
  ParticleSystem& p = Make(0, 100);
  p.transform()->SetPosition({0, 2, 0});
  p.shape = ParticleShape::Ring;
  p.startSpeed = 10;
  p.damping = 2;
  p.Emit(20);
  for (int i = 0; i < 100; ++i) p.Simulate(0.02f);
  for (const ParticleSystem::Particle& q : p.particles()) {
    EXPECT_NEAR(q.position.y, 2, 1e-4f) << "flat";
    // Speed 10 e^(-2t): 10 exp(-4) m/s after 2 s, and 10/2 (1 - exp(-4)) m out, within a step's error.
    EXPECT_NEAR(glm::length(q.velocity), 10 * std::exp(-4.0f), 0.01f);
    EXPECT_NEAR(glm::length(q.position - Vector3(0, 2, 0)), 5 * (1 - std::exp(-4.0f)), 0.15f);
  }
}

// Colour over a particle's life: from the start colour toward start x endTint, alpha toward endAlpha.
TEST_F(ParticleSystemTest, TheColourTurnsTowardTheEndTint) {
  ParticleSystem& p = Make(0, 1);
  p.startSpeed = 0;
  p.startColor = {1, 1, 1, 1};
  p.endTint = {0.2f, 0.4f, 1, 1};
  p.endAlpha = 0;
  p.Emit(1);
  p.Simulate(0.5f);
  EffectMesh mesh;
  p.BuildGeometry(EffectView{.eye = {0, 0, -5}}, mesh);
  ASSERT_FALSE(mesh.vertices.empty());
  const Color32 c = mesh.vertices[0].color;
  EXPECT_NEAR(c.r, 0.6f * 255, 1.5f);
  EXPECT_NEAR(c.g, 0.7f * 255, 1.5f);
  EXPECT_NEAR(c.b, 255, 1.5f);
  EXPECT_NEAR(c.a, 0.5f * 255, 1.5f);
}

// Near the eye a particle fades out and at the eye it is not drawn at all; far off it is as it was.
TEST_F(ParticleSystemTest, ParticlesFadeOutNearTheEye) {
  struct Case {
    float distance;  // m from the eye
    int quads;
    float alpha;  // 0..255
  };
  for (const Case c : {Case{0.01f, 0, 0}, Case{1, 1, 255 * 0.25f}, Case{5, 1, 255}}) {
    ParticleSystem& p = Make(0, 10);
    p.startSpeed = 0;
    p.cameraFadeDistance = 2;
    p.transform()->SetPosition({0, 0, c.distance});
    p.Emit(1);
    EffectMesh mesh;
    p.BuildGeometry(EffectView{}, mesh);
    ASSERT_EQ(static_cast<int>(mesh.vertices.size()), 4 * c.quads) << c.distance << " m";
    if (c.quads > 0) {
      EXPECT_NEAR(mesh.vertices[0].color.a, c.alpha, 1.5f) << c.distance << " m";
    }
    p.gameObject()->SetActive(false);
  }
}

// Driven by the engine: the simulation runs on game time, headless, and stands still while paused.
TEST_F(ParticleSystemTest, TheEngineRunsItOnGameTime) {
  ParticleSystem& p = Make(60, 100);
  Frames(30);
  EXPECT_EQ(p.particleCount(), 30) << "one LateUpdate per frame of 1/60 s, the first frame's included";
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(p.particleCount(), 30);
  Time::SetTimeScale(1);
  p.gameObject()->SetActive(false);
  EXPECT_EQ(p.particleCount(), 0) << "switched off, the effect is gone";
  p.gameObject()->SetActive(true);
  EXPECT_TRUE(p.isEmitting()) << "plays again on activation";
}

}  // namespace
}  // namespace tc::test
