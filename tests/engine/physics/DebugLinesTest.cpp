/*
 * Builds a scene with a floor, a trigger and a car, switches debug drawing on for one frame and
 * looks for the expected line colours, then switches it off and expects no lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/engine/physics/WheelRig.h"

namespace tc::test {
namespace {

class DebugLinesTest : public PhysicsTest {};

TEST_F(DebugLinesTest, ShowsCollidersRaysAndWheelContactsWhileOn) {
  Floor(0);
  TriggerBox(Vector3(5, 1, 0), Vector3(1), "Zone");
  CarRig car;
  Steps(20);
  world().SetDebugDrawing(true);
  // Cast after drawing is switched on, straight down onto the 40 m wide floor, so it gives a hit.
  Physics::Raycast(Vector3(0, 5, 10), Vector3(0, -1, 0));
  Frames(1);
  const auto& lines = world().debugLines().lines();
  auto has = [&](const Vector3& color) {
    return std::any_of(lines.begin(), lines.end(), [&](const DebugLine& l) { return l.color == color; });
  };
  EXPECT_TRUE(has(PhysicsDebugLines::kRayHitColor));
  EXPECT_TRUE(has(PhysicsDebugLines::kWheelColor));
  EXPECT_GT(lines.size(), 40u) << "collider outlines";
  world().SetDebugDrawing(false);
  Frames(1);
  EXPECT_TRUE(world().debugLines().empty());
}

}  // namespace
}  // namespace tc::test
