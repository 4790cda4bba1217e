#include <gtest/gtest.h>

#include "engine/audio/SynthNoise.h"
#include "tests/engine/audio/SynthTest.h"

namespace tc::test {
namespace {

TEST(SynthNoiseTest, SeededColouredAndBounded) {
  // Ten seconds: long enough for the slow wander of pink and brown noise to average out.
  auto render = [](SynthNoiseColour colour, std::uint64_t seed) {
    SynthNoise noise(colour, seed);
    return Render(10 * kSynthRate, [&] { return noise.Next(); });
  };
  struct Case {
    SynthNoiseColour colour;
    const char* name;
  };
  float previousTilt = 1e9f;
  for (const Case& c : {Case{SynthNoiseColour::kWhite, "white"}, Case{SynthNoiseColour::kPink, "pink"},
                        Case{SynthNoiseColour::kBrown, "brown"}}) {
    SCOPED_TRACE(c.name);
    const auto a = render(c.colour, 1);
    EXPECT_EQ(a, render(c.colour, 1));
    EXPECT_NE(a, render(c.colour, 2));
    EXPECT_LE(PeakOf(a), 1.0f);
    EXPECT_GT(Rms(a), 0.05f);
    double mean = 0;
    for (float s : a) mean += s;
    EXPECT_LT(std::abs(mean / static_cast<double>(a.size())), 0.02);
    // Each colour has less top against its bass than the one before: the level of sample-to-sample
    // differences (the top) over the level (mostly the bass).
    std::vector<float> steps;
    for (size_t i = 1; i < a.size(); ++i) steps.push_back(a[i] - a[i - 1]);
    const float tilt = Rms(steps) / Rms(a);
    EXPECT_LT(tilt, 0.7f * previousTilt);
    previousTilt = tilt;
  }
}

}  // namespace
}  // namespace tc::test
