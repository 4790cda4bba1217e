/*
 * Feeds sections to a Skidmarks renderer and checks the quads it builds. AddSkidMark returns a
 * section's number, and passing that number to the next call links the two into a strip, while -1
 * starts a new one. Sections reach the mesh only at a rebuild, which the tests either call
 * directly or leave to the frame loop.
 */
#include <gtest/gtest.h>

#include <array>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/vehicles/Skidmarks.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

const Vector3 kUp(0, 1, 0);

class SkidmarksTest : public EngineTest {
 protected:
  SkidmarksTest() { marks = Skidmarks::Create(nullptr); }
  // One strip of n sections along +x, a metre apart, starting at x0; returns the last section's number.
  int Strip(int n, float x0 = 0, float intensity = 0.5f, float width = 0.25f) {
    int last = -1;
    for (int i = 0; i < n; ++i) {
      last = marks->AddSkidMark({x0 + static_cast<float>(i), 0, 0}, kUp, intensity, width, last);
    }
    return last;
  }
  size_t Quads() const { return marks->mesh->vertices().size() / 4; }
  Skidmarks* marks = nullptr;
};

TEST_F(SkidmarksTest, AStripsFirstQuadStartsAtFullWidthAtItsSecondSection) {
  Strip(1);
  marks->Rebuild();
  EXPECT_EQ(Quads(), 0u) << "a lone section draws nothing";
  marks->AddSkidMark({1, 0, 0}, kUp, 0.5f, 0.25f, 0);
  marks->Rebuild();
  ASSERT_EQ(Quads(), 1u);
  // This is bound once and read again after the second Rebuild, so the test relies on vertices()
  // giving a reference to the list that the rebuild refills.
  const auto& v = marks->mesh->vertices();
  for (const Vector3& p : v) EXPECT_NEAR(p.x, 1, 1e-5f) << "the first quad starts at the second section";
  EXPECT_NEAR(glm::length(v[2] - v[3]), 0.25f, 1e-5f);
  EXPECT_NEAR(v[2].y, marks->groundOffset, 1e-6f) << "lifted off the road";
  EXPECT_EQ(marks->mesh->triangles().size(), 6u);
  // The next section draws a quad from the second section to itself, a wheel's width across.
  marks->AddSkidMark({2, 0, 0}, kUp, 0.5f, 0.25f, 1);
  marks->Rebuild();
  ASSERT_EQ(Quads(), 2u);
  EXPECT_NEAR(v[4].x, 1, 1e-5f);
  EXPECT_NEAR(v[6].x, 2, 1e-5f);
  EXPECT_NEAR(v[6].z - v[7].z, 0.25f, 1e-5f) << "driving along +x the left edge lies toward +z";
}

TEST_F(SkidmarksTest, TheRingKeepsTheNewestSectionsAndTheOldestQuadVanishesFirst) {
  Strip(Skidmarks::kMaxMarks);
  marks->Rebuild();
  EXPECT_EQ(Quads(), static_cast<size_t>(Skidmarks::kMaxMarks - 1)) << "every section but the strip's first";
  // 100 more sections of the same strip overwrite its 100 oldest.
  int last = Skidmarks::kMaxMarks - 1;
  for (int i = 0; i < 100; ++i) {
    // Each section's x equals its number, so positions tell which sections survive. After these
    // calls the ring holds numbers 100 and up. Section 100 has lost its predecessor 99 and draws
    // nothing, so the oldest quad belongs to 101 and starts at x = 100.
    last = marks->AddSkidMark({static_cast<float>(Skidmarks::kMaxMarks + i), 0, 0}, kUp, 0.5f, 0.25f, last);
  }
  EXPECT_EQ(marks->numMarks, Skidmarks::kMaxMarks + 100) << "the count never wraps";
  marks->Rebuild();
  ASSERT_EQ(Quads(), static_cast<size_t>(Skidmarks::kMaxMarks - 1));
  float oldest = 1e9f;
  for (const Vector3& p : marks->mesh->vertices()) oldest = std::min(oldest, p.x);
  EXPECT_NEAR(oldest, 100, 1e-4f) << "no quad reaches back to an overwritten section";
}

TEST_F(SkidmarksTest, DarknessFollowsTheSlideUpToFullAndNegativeAddsNothing) {
  struct Case {
    float intensity;
    int alpha;
  };
  // Alpha is intensity times 255, rounded: 0.25 gives 63.75 and so 64, where cutting off the
  // fraction would give 63. An intensity of 7 is held at 255.
  const std::array<Case, 3> cases = {{{0.25f, 64}, {1, 255}, {7, 255}}};
  float x = 0;
  for (const Case& c : cases) {
    // Starting each pair with -1 keeps the cases apart: two sections make one quad, so case i owns
    // vertices i * 4 to i * 4 + 3.
    const int first = marks->AddSkidMark({x, 0, 0}, kUp, c.intensity, 0.25f, -1);
    marks->AddSkidMark({x + 1, 0, 0}, kUp, c.intensity, 0.25f, first);
    x += 10;
  }
  marks->Rebuild();
  ASSERT_EQ(Quads(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(marks->mesh->colors()[i * 4 + k].a, cases[i].alpha) << "intensity " << cases[i].intensity;
    }
  }
  const int before = marks->numMarks;
  // A refused section returns -1, the same value that starts a strip, so a caller that passes the
  // result on begins afresh.
  EXPECT_EQ(marks->AddSkidMark({0, 0, 0}, kUp, -0.1f, 0.25f, -1), -1);
  EXPECT_EQ(marks->numMarks, before);
}

TEST_F(SkidmarksTest, TheMeshIsRebuiltOnlyInFramesThatAddedSections) {
  Frames(1);
  // The baseline is taken after one frame, so a rebuild at start-up would not be counted against
  // the idle frames.
  const int idle = marks->rebuildCount();
  Frames(3);
  EXPECT_EQ(marks->rebuildCount(), idle) << "nothing added, nothing rebuilt";
  Strip(5);
  Frames(1);
  EXPECT_EQ(marks->rebuildCount(), idle + 1) << "one rebuild for all the frame's sections";
  EXPECT_EQ(Quads(), 4u);
  Frames(2);
  EXPECT_EQ(marks->rebuildCount(), idle + 1);
}

}  // namespace
}  // namespace tc::test
