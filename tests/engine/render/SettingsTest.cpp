/*
 * Checks how the shared quality state answers changes of level and resolution multiplier, and how
 * fog amount grows with distance. The quality tests compare the values in force with the level
 * table, so they hold relations between levels more than exact numbers. That state is static and
 * carries over from one test to the next, so each quality test must leave it at level 2 with a
 * multiplier of 1. The fog test works on a local settings object and needs no cleanup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace tc::test {
namespace {

class QualitySettingsTest : public ::testing::Test {
 protected:
  // Runs even after a failed assertion, so a test that stops at a low level can't affect the next
  // one.
  ~QualitySettingsTest() override { QualitySettings::SetQualityLevel(2); }
};

TEST_F(QualitySettingsTest, EachLevelUpCostsMoreAndShowsMore) {
  for (int level = 1; level < QualitySettings::kLevelCount; ++level) {
    const QualityLevel& lower = QualitySettings::Level(level - 1);
    const QualityLevel& higher = QualitySettings::Level(level);
    SCOPED_TRACE(std::string(higher.name));
    // Neighbouring levels may tie on shadows, shadow distance and light count; the strict checks
    // below demand a real step at every level.
    EXPECT_GE(static_cast<int>(higher.shadows), static_cast<int>(lower.shadows));
    EXPECT_GE(higher.shadowDistance, lower.shadowDistance);
    EXPECT_GT(higher.resolutionScale, lower.resolutionScale);
    EXPECT_GT(higher.drawDistance, lower.drawDistance);
    EXPECT_GT(higher.particleDensity, lower.particleDensity);
    EXPECT_GE(higher.maxPointLights, lower.maxPointLights);
  }
  EXPECT_EQ(QualitySettings::Level(0).shadows, LightShadows::None);
  EXPECT_EQ(QualitySettings::Level(2).resolutionScale, 1.0f);
}

TEST_F(QualitySettingsTest, ALevelOutOfRangeIsClampedWithAWarning) {
  LogCapture log;
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::qualityLevel(), 2);
  QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(QualitySettings::qualityLevel(), 0);
  EXPECT_EQ(log.Count("quality level"), 2);
}

// Without the expensive changes the GPU buffers keep their sizes; the cheap settings change at once.
TEST_F(QualitySettingsTest, CheapChangesApplyAtOnceExpensiveOnesWhenAllowed) {
  QualitySettings::SetQualityLevel(2);
  // Level 0 is reported at once, though resolution scale and shadow map size still hold level 2's
  // values.
  QualitySettings::SetQualityLevel(0, false);
  EXPECT_EQ(QualitySettings::qualityLevel(), 0);
  EXPECT_EQ(QualitySettings::current().resolutionScale, QualitySettings::Level(2).resolutionScale);
  EXPECT_EQ(QualitySettings::current().shadowMapSize, QualitySettings::Level(2).shadowMapSize);
  EXPECT_EQ(QualitySettings::current().drawDistance, QualitySettings::Level(0).drawDistance);
  EXPECT_EQ(QualitySettings::current().particleDensity, QualitySettings::Level(0).particleDensity);
  // Asking for the level already set must still apply what was held back, so an early return on an
  // equal level would fail here.
  QualitySettings::SetQualityLevel(0, true);
  EXPECT_EQ(QualitySettings::current().resolutionScale, QualitySettings::Level(0).resolutionScale);
}

TEST_F(QualitySettingsTest, ThePlayersResolutionShareScalesEveryLevelAndStaysInRange) {
  QualitySettings::SetQualityLevel(2);
  QualitySettings::SetResolutionMultiplier(0.6f);
  // Level 2 has a scale of 1, so the product is the multiplier itself.
  EXPECT_FLOAT_EQ(QualitySettings::current().resolutionScale, 0.6f) << "applied at once";
  QualitySettings::SetQualityLevel(1);
  EXPECT_FLOAT_EQ(QualitySettings::current().resolutionScale,
                  QualitySettings::Level(1).resolutionScale * 0.6f)
      << "kept across a level change";
  QualitySettings::SetResolutionMultiplier(0.1f);
  EXPECT_FLOAT_EQ(QualitySettings::resolutionMultiplier(), 0.5f);
  // Clamping to 1 also leaves the multiplier neutral for later tests.
  QualitySettings::SetResolutionMultiplier(3);
  EXPECT_FLOAT_EQ(QualitySettings::resolutionMultiplier(), 1);
  QualitySettings::SetQualityLevel(2);
}

TEST(RenderSettingsTest, FogThickensWithDistanceByItsCurve) {
  RenderSettings s;
  EXPECT_EQ(s.FogAmount(1000), 0) << "fog off";
  s.fog = true;
  s.fogStartDistance = 10;
  s.fogEndDistance = 110;
  struct Case {
    FogMode mode;
    float distance, amount;
  };
  // Linear at 60 gives (60 - 10) / (110 - 10) = 0.5, clamped to 0 before the start and 1 past the
  // end. The exponential modes ignore the start distance: with density 0.01, 50 gives 0.5, squared
  // to 0.25.
  const Case cases[] = {
      {FogMode::Linear, 5, 0},
      {FogMode::Linear, 60, 0.5f},
      {FogMode::Linear, 500, 1},
      {FogMode::Exponential, 100, 1 - std::exp(-1.0f)},
      {FogMode::ExponentialSquared, 100, 1 - std::exp(-1.0f)},
      {FogMode::ExponentialSquared, 50, 1 - std::exp(-0.25f)},
  };
  s.fogDensity = 0.01f;
  for (const Case& c : cases) {
    s.fogMode = c.mode;
    EXPECT_NEAR(s.FogAmount(c.distance), c.amount, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
  }
  s.fogMode = FogMode::Linear;
  // The linear range is now zero wide, so dividing by it at 50 would be 0 / 0; the result must
  // step from 0 to 1 there.
  s.fogStartDistance = s.fogEndDistance = 50;  // a wall of fog
  EXPECT_EQ(s.FogAmount(49), 0);
  EXPECT_EQ(s.FogAmount(50), 1);
}

}  // namespace
}  // namespace tc::test
