// The quay's ladders: wherever a swimmer reaches the quay, a way out is near, and each ladder joins the
// water to the quay behind its railing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/GameLayers.h"
#include "game/world/QuayLadder.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

struct LadderCity {
  const char* name;
  uint32_t seed;
  int blocks;  // per side, 0: as shipped
};

class CityLaddersTest : public EngineTest, public ::testing::WithParamInterface<LadderCity> {};

TEST_P(CityLaddersTest, ALadderOverTheRailingIsNeverFarAlongTheQuay) {
  CityParams params = *CityParams::Load();
  if (GetParam().blocks > 0) {
    params.blocksX = params.blocksZ = GetParam().blocks;
    std::erase_if(params.oneWayStreets,
                  [&](const CityOneWayStreet& s) { return s.line >= GetParam().blocks; });
  }
  auto layout = std::make_shared<const CityLayout>(CityGenerator::Generate(params, GetParam().seed));
  const CityObjects city = CityBuilder::Build(layout);
  ASSERT_EQ(city.ladders.size(), layout->ladders.size());
  // Points into the layout's own list, which the shared layout keeps alive to the end of the test.
  const CityWater* harbour = nullptr;
  for (const CityWater& w : layout->waters) {
    if (w.kind == CityWaterKind::Harbour) harbour = &w;
  }
  ASSERT_NE(harbour, nullptr);

  constexpr float kFarthest = 25;  // m along the quay to the nearest ladder
  int rails = 0;
  for (const CityWall& rail : layout->walls) {
    if (rail.kind != CityWallKind::QuayRail) continue;
    ++rails;
    std::vector<float> xs;
    // Only ladders strictly between the rail's two ends count for this stretch, and the checks
    // further down skip by the same bounds.
    for (const QuayLadder* l : city.ladders) {
      if (l->landPoint.x > rail.area.minX && l->landPoint.x < rail.area.maxX) xs.push_back(l->landPoint.x);
    }
    ASSERT_FALSE(xs.empty()) << "a stretch of quay without a ladder";
    // Walks the rail in steps of 1 m. With a rail from 0 to 60 and a single ladder at 25, x = 50
    // is exactly 25 m away and passes, while x = 51 fails at 26 m.
    for (float x = rail.area.minX; x <= rail.area.maxX; x += 1) {
      float nearest = 1e9f;
      for (float lx : xs) nearest = std::min(nearest, std::abs(lx - x));
      EXPECT_LE(nearest, kFarthest) << "at x " << x;
    }
    for (const QuayLadder* l : city.ladders) {
      if (l->landPoint.x <= rail.area.minX || l->landPoint.x >= rail.area.maxX) continue;
      SCOPED_TRACE("ladder at x " + std::to_string(l->landPoint.x));
      EXPECT_FLOAT_EQ(l->footPoint.y, harbour->surfaceY) << "its foot at the water's surface";
      EXPECT_TRUE(harbour->area.Contains(l->footPoint.x, l->footPoint.z)) << "over the harbour";
      EXPECT_GT(l->topPoint.y, rail.topY) << "over the railing";
      // The quay lies towards smaller z, so the landing must be more than 0.3 m past the rail's
      // near edge.
      EXPECT_LT(l->landPoint.z, rail.area.minZ - 0.3f) << "on the quay behind the railing";
      RaycastHit ground;
      // The ray starts 1 m above the landing and runs 2 m down, so it finds ground up to 1 m below
      // it. A miss ends the test here, before the hit point is read.
      ASSERT_TRUE(Physics::Raycast(l->landPoint + Vector3(0, 1, 0), Vector3(0, -1, 0), ground, 2,
                                   LayerMask::Of(kLayerDefault)));
      EXPECT_NEAR(ground.point.y, l->landPoint.y, 0.01f) << "standing on the quay";
      // Its trigger reaches a swimmer at its foot and a hero at its top.
      bool foot = false, top = false;
      for (BoxCollider* box : l->gameObject()->GetComponents<BoxCollider>()) {
        EXPECT_TRUE(box->isTrigger());
        // The foot is probed 1 m under the water's surface and the top 0.9 m above the landing.
        // One box may hold both points or two boxes may share them, so the results are gathered
        // over the whole loop.
        foot = foot || box->bounds().Contains(l->footPoint - Vector3(0, 1.0f, 0));
        top = top || box->bounds().Contains(l->landPoint + Vector3(0, 0.9f, 0));
      }
      EXPECT_TRUE(foot);
      EXPECT_TRUE(top);
    }
  }
  // Without this count a layout with no quay rail would skip the whole loop and pass.
  EXPECT_GE(rails, 2) << "the quay either side of the pier";
}

INSTANTIATE_TEST_SUITE_P(Cities, CityLaddersTest,
                         ::testing::Values(LadderCity{"Shipped", 3, 0}, LadderCity{"Small3x3", 5, 3}),
                         [](const ::testing::TestParamInfo<LadderCity>& c) { return c.param.name; });

}  // namespace
}  // namespace tc::test
