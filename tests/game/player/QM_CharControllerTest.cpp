#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/QM_CharController.h"
#include "kits/touch/CrossPlatformInput.h"
#include "kits/touch/TouchControls.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

using CPI = CrossPlatformInput;

constexpr float kCube = 10;          // m, edge of the floating cube
constexpr float kHalfHeight = 0.9f;  // m, half the character's box: its distGround

// A character on the designer's defaults with a 0.6 x 1.8 x 0.6 m box centred on its origin, the touch
// layer's two axes driven by the test, and the engine's "Jump" on Space.
class SurfaceWalkerTest : public UiFixture {
 protected:
  SurfaceWalkerTest() {
    PhysicsWorld::Get();
    touch = GameObject::Create("TouchControls")->AddComponent<TouchControls>();
    std::string error;
    EXPECT_TRUE(touch->LoadLayoutText(R"({"axes": ["Horizontal", "Vertical"]})", error)) << error;
  }

  static void Solid(const char* name, const Vector3& center, const Vector3& size) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(center);
    o->AddComponent<BoxCollider>(size);
  }

  QM_CharController* Walker(const Vector3& at, const Quaternion& rotation = Quaternion(1, 0, 0, 0)) {
    GameObject* o = GameObject::Create("Walker");
    o->transform()->SetPositionAndRotation(at, rotation);
    o->AddComponent<Rigidbody>();
    o->AddComponent<BoxCollider>(Vector3(0.6f, 2 * kHalfHeight, 0.6f));
    walker = o->AddComponent<QM_CharController>();
    return walker;
  }

  void PressJump() {
    input().OnKey(KeyCode::Space, true);
    Frames(1);
    input().OnKey(KeyCode::Space, false);
  }
  Vector3 position() const { return walker->transform()->position(); }
  float Seconds(float s) {
    Frames(static_cast<int>(std::lround(s * 60)));
    return s;
  }

  TouchControls* touch = nullptr;
  QM_CharController* walker = nullptr;
};

class CubeLapTest : public SurfaceWalkerTest, public ::testing::WithParamInterface<int> {};

// The cube floats with nothing under it, so a character that loses it falls for good. At a phone's frame
// rates and down to 15 a second.
TEST_P(CubeLapTest, WalksOverEveryEdgeRoundAFloatingCube) {
  const float dt = 1.0f / static_cast<float>(GetParam());
  Solid("Cube", Vector3(0), Vector3(kCube));
  Walker({0, kCube / 2 + kHalfHeight, 0});
  Frames(5, dt);
  EXPECT_TRUE(walker->isGrounded);
  EXPECT_NEAR(walker->distGround, kHalfHeight, 1e-5f);
  CPI::SetAxis("Vertical", 1);

  // Straight ahead from the top's middle the way goes over the +z side, the bottom and the -z side.
  const Vector3 faces[] = {{0, 0, 1}, {0, -1, 0}, {0, 0, -1}, {0, 1, 0}};
  int reached = 0;
  float farthest = 0;  // m, most the origin strayed from the cube's surface
  for (int frame = 0; frame < GetParam() * 12 && reached < 4; ++frame) {
    Frames(1, dt);
    const Vector3 p = position();
    const Vector3 outside = Vec3::Max(Vec3::Max(p, -p) - Vector3(kCube / 2), Vector3(0));
    farthest = std::max(farthest, Vec3::Magnitude(outside));
    if (walker->isGrounded && Vec3::Dot(walker->myNormal, faces[reached]) > 0.99f) ++reached;
  }
  EXPECT_EQ(reached, 4) << "walked onto the +z side, the bottom, the -z side and the top again";
  EXPECT_LT(farthest, kHalfHeight + 0.5f) << "kept to the cube all the way round";
  EXPECT_NEAR(position().x, 0, 0.3f) << "no drift sideways";
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, CubeLapTest, ::testing::Values(60, 30, 15));

TEST_F(SurfaceWalkerTest, OnASideItTurnsAboutTheSidesNormalAndWalksAlongIt) {
  Solid("Cube", Vector3(0), Vector3(kCube));
  // Standing on the +z side, head away from the cube, facing down.
  Walker({0, 0, kCube / 2 + kHalfHeight}, Quat::LookRotation({0, -1, 0}, {0, 0, 1}));
  Frames(5);
  ASSERT_TRUE(walker->isGrounded);
  CPI::SetAxis("Horizontal", 1);
  Seconds(1);
  CPI::SetAxis("Horizontal", 0);
  EXPECT_GT(Vec3::Dot(walker->transform()->forward(), Vector3(1, 0, 0)), 0.98f)
      << "a quarter turn toward its right, about the side's normal";
  CPI::SetAxis("Vertical", 1);
  Seconds(0.5f);
  EXPECT_GT(position().x, 2.5f);
  EXPECT_NEAR(position().z, kCube / 2 + kHalfHeight, 0.15f) << "still standing on the side";
  EXPECT_GT(Vec3::Dot(walker->myNormal, Vector3(0, 0, 1)), 0.99f);
}

struct JumpCase {
  const char* name;
  float wallDistance;  // m from the character's origin to the wall's face ahead
  float height;        // m from the ground up to its soles when it jumps
  bool ontoWall;
};

class WallJumpTest : public SurfaceWalkerTest, public ::testing::WithParamInterface<JumpCase> {};

// The wall ray comes first, on the ground or off it; only a grounded character jumps when it misses.
TEST_P(WallJumpTest, AWallWithinReachIsJumpedOntoInASecondOtherwiseAGroundedJump) {
  const JumpCase& c = GetParam();
  Solid("Ground", {0, -0.5f, 0}, {60, 1, 60});
  Solid("Wall", {0, 10, c.wallDistance + 0.5f}, {20, 20, 1});
  Walker({0, kHalfHeight + c.height, 0});
  Frames(5);
  ASSERT_EQ(walker->isGrounded, c.height == 0);
  const Vector3 start = position();
  PressJump();
  EXPECT_EQ(walker->jumping, c.ontoWall);
  if (!c.ontoWall) {
    if (c.height == 0) {
      Seconds(0.5f);
      EXPECT_GT(position().y - start.y, 3.0f) << "jumpSpeed 10 along the normal";
    } else {
      EXPECT_LT(walker->rbody->velocity().y, 0.0f) << "no jump in the air";
    }
    EXPECT_NEAR(position().z, start.z, 0.05f);
    return;
  }
  Seconds(0.9f);
  EXPECT_TRUE(walker->jumping) << "still on the way after 0.9 s";
  Seconds(0.15f);
  EXPECT_FALSE(walker->jumping) << "arrived after about a second";
  EXPECT_FALSE(walker->rbody->isKinematic());
  EXPECT_NEAR(position().z, c.wallDistance - kHalfHeight - 0.5f, 0.1f) << "half a metre off the wall";
  EXPECT_GT(Vec3::Dot(walker->transform()->up(), Vector3(0, 0, -1)), 0.99f) << "the wall is under its feet";
  Seconds(1);
  EXPECT_TRUE(walker->isGrounded) << "dropped onto the wall by its own gravity";
  EXPECT_NEAR(position().z, c.wallDistance - kHalfHeight, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WallJumpTest,
                         ::testing::Values(JumpCase{"Wall8Away", 8, 0, true},
                                           JumpCase{"Wall12Away", 12, 0, false},
                                           JumpCase{"InTheAirWall8Away", 8, 3, true},
                                           JumpCase{"InTheAirWall12Away", 12, 3, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SurfaceWalkerTest, InTheAirTheNormalEasesBackToWorldUp) {
  // Tipped onto its back, high above a floor: the ground ray finds the floor, too far to stand on.
  Solid("Ground", {0, -0.5f, 0}, {60, 1, 60});
  Walker({0, 30, 0}, Quat::Euler(-80, 0, 0));
  EXPECT_LT(walker->myNormal.y, 0.2f) << "the up it was created with";
  Seconds(0.5f);
  EXPECT_FALSE(walker->isGrounded);
  EXPECT_GT(walker->myNormal.y, 0.99f);
  EXPECT_GT(walker->transform()->up().y, 0.99f) << "the rotation follows the normal";
}

// A second press on the way to a wall is not a new jump: the first one lands where it aimed.
TEST_F(SurfaceWalkerTest, JumpIsIgnoredDuringAWallJump) {
  Solid("Ground", {0, -0.5f, 0}, {60, 1, 60});
  Solid("Wall", {0, 10, 8.5f}, {20, 20, 1});
  Solid("SideWall", {-6.5f, 10, 0}, {1, 20, 20});
  Walker({0, kHalfHeight, 0});
  Frames(5);
  PressJump();
  Seconds(0.3f);
  walker->transform()->Rotate(Quat::AngleAxis(-90, Vec3::Up()), Space::World);  // now facing the side wall
  PressJump();
  Seconds(1.5f);
  EXPECT_FALSE(walker->jumping);
  EXPECT_NEAR(position().z, 8 - kHalfHeight, 0.05f) << "stands on the wall it first aimed at";
  EXPECT_GT(Vec3::Dot(walker->myNormal, Vector3(0, 0, -1)), 0.99f);
}

// Switched off half way to the wall and on again: dynamic, free to jump, and the jump works again.
TEST_F(SurfaceWalkerTest, SwitchedOffDuringAWallJumpItComesBackFree) {
  Solid("Ground", {0, -0.5f, 0}, {60, 1, 60});
  Solid("Wall", {0, 10, 8.5f}, {20, 20, 1});
  Walker({0, kHalfHeight, 0});
  Frames(5);
  PressJump();
  Seconds(0.5f);
  ASSERT_TRUE(walker->jumping);
  walker->gameObject()->SetActive(false);
  Frames(1);
  walker->gameObject()->SetActive(true);
  EXPECT_FALSE(walker->jumping);
  EXPECT_FALSE(walker->rbody->isKinematic());
  Seconds(2);
  PressJump();
  EXPECT_TRUE(walker->jumping) << "a wall ahead is jumped onto again";
}

}  // namespace
}  // namespace tc::test
