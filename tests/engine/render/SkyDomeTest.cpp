#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SkyDome.h"

namespace tc::test {
namespace {

TEST(SkyDomeTest, TheGradientRunsFromTheGroundThroughTheHorizonToTheZenith) {
  RenderSettings s;
  s.skyTopColor = {0, 0, 1, 1};
  s.skyHorizonColor = {1, 1, 1, 1};
  s.skyGroundColor = {0, 1, 0, 1};
  s.fogColor = {1, 0, 0, 1};
  EXPECT_EQ(SkyDome::ColourAt(1, s, false), s.skyTopColor);
  EXPECT_EQ(SkyDome::ColourAt(0, s, false), s.skyHorizonColor);
  EXPECT_EQ(SkyDome::ColourAt(-1, s, false), s.skyGroundColor);
  EXPECT_NEAR(SkyDome::ColourAt(0.25f, s, false).b, 1.0f, 1e-6f);
  EXPECT_NEAR(SkyDome::ColourAt(0.25f, s, false).r, 0.5f, 1e-6f)
      << "halfway in colour at a quarter of the height";
  // In fog the horizon is the fog's colour, the zenith nearly the sky's.
  EXPECT_EQ(SkyDome::ColourAt(0, s, true), s.fogColor);
  EXPECT_LT(SkyDome::ColourAt(1, s, true).r, 0.01f);
}

// The dome is uploaded whenever its colours change: it must not change when the settings do not.
TEST(SkyDomeTest, RecolouringOnlyWhenTheSettingsChange) {
  SkyDome dome;
  RenderSettings s;
  dome.Update(s, false);
  const uint64_t version = dome.mesh()->version();
  ASSERT_EQ(dome.mesh()->colors().size(), dome.mesh()->vertices().size());
  dome.Update(s, false);
  EXPECT_EQ(dome.mesh()->version(), version);
  s.fogColor = {1, 0, 0, 1};
  dome.Update(s, false);
  EXPECT_EQ(dome.mesh()->version(), version) << "fog's colour does not show without haze";
  dome.Update(s, true);
  EXPECT_NE(dome.mesh()->version(), version);
  // Every vertex sits on the unit sphere, the poles included.
  float lowest = 1, highest = -1;
  for (const Vector3& v : dome.mesh()->vertices()) {
    EXPECT_NEAR(v.x * v.x + v.y * v.y + v.z * v.z, 1.0f, 1e-4f);
    lowest = std::min(lowest, v.y);
    highest = std::max(highest, v.y);
  }
  EXPECT_EQ(lowest, -1);
  EXPECT_EQ(highest, 1);
}

}  // namespace
}  // namespace tc::test
