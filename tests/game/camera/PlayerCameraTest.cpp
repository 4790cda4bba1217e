/*
 * Runs the player camera in a small physics scene and checks its orbit, framing, obstacle
 * handling, aiming ray, crosshair and underwater overlay. A test places its objects, calls
 * Camera() to create the camera and run a first frame, and mostly lets it settle before it looks.
 * Input comes in through touch axes or mouse movement, while game state is passed through the
 * static flags of GlobalConstant. A shot is one such flag: the test raises it, and the camera's
 * next frame uses it up. As those flags outlive a test, the fixture restores them before and
 * after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "game/camera/PlayerCamera.h"
#include "game/core/GameControl.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/missions/BottleEffectController.h"
#include "game/missions/activateOBjects.h"
#include "game/npc/StatusInGame.h"
#include "kits/touch/CrossPlatformInput.h"
#include "kits/touch/TouchControls.h"
#include "kits/weapons/ObjectPool.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

using G = GlobalConstant;
using CPI = CrossPlatformInput;

// One full turn is taken off or added before clamping: -380 becomes -20 and stays, 420 becomes 60
// and just meets the limit, while -50 needs no turn and is clamped to -40.
TEST(PlayerCameraClampAngle, WrapsOneTurnThenClamps) {
  struct Case {
    float angle, expected;
  };
  const Case cases[] = {{-30, -30}, {-50, -40}, {70, 60}, {-380, -20}, {370, 10}, {-400, -40}, {420, 60}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(PlayerCamera::ClampAngle(c.angle, -40, 60), c.expected) << c.angle;
}

// A hero standing at the origin and the camera a few metres behind him, looking along +Z.
class PlayerCameraTest : public UiFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;  // s

  PlayerCameraTest() {
    G::RestoreInitialValues();
    // The starting control mode is set before the GameControl component is added below; tests that
    // need touch switch over later.
    GameControl::startControlMode = ControlMode::simple;
    Screen(1280, 720);
    PhysicsWorld::Get();
    control = GameObject::Create("GameControl")->AddComponent<GameControl>();
    touch = GameObject::Create("TouchControls")->AddComponent<TouchControls>();
    std::string error;
    // The layout declares just the two look axes, which the tests then drive through CPI::SetAxis.
    EXPECT_TRUE(touch->LoadLayoutText(R"({"axes": ["Mouse X", "Mouse Y"]})", error)) << error;
    hero = GameObject::Create("Hero");
    hero->SetLayer(kLayerPlayer);
    // The capsule is 1.8 m tall and centred at 0.9, so the hero's feet stand at the origin.
    hero->AddComponent<CapsuleCollider>(0.3f, 1.8f)->SetCenter(Vector3(0, 0.9f, 0));
  }
  ~PlayerCameraTest() override { G::RestoreInitialValues(); }

 protected:
  // Builds the camera with its framing for walking, shooting and flying, then runs one frame.
  // Without tagHero the hero keeps no player tag, so the camera has no target and stays where it
  // is put. Must be called before anything that reads cam.
  PlayerCamera* Camera(const Quaternion& rotation = Quat::Euler(0, 0, 0), bool tagHero = true) {
    if (tagHero) hero->SetTag(kTagPlayer);
    GameObject* o = GameObject::Create("Main Camera");
    o->SetTag(kTagMainCamera);
    o->SetLayer(kLayerIgnoreRaycast);
    o->transform()->SetPositionAndRotation(Vector3(0, 1.6f, -3), rotation);
    // The qualifier is needed because the fixture's own method Camera hides the component type of
    // the same name.
    o->AddComponent<tc::Camera>();
    cam = o->AddComponent<PlayerCamera>();
    cam->cameraDistance = 3;
    cam->targetOffset = Vector3(0.5f, 1.6f, 0);
    cam->ShotingCameraDistanc = 1.8f;
    cam->ShootingtargetOffset = Vector3(0.7f, 1.55f, 0);
    cam->flyingCameraDistance = 6;
    cam->FlyingCameraOffset = Vector3(0, 1.2f, 0);
    cam->lineOfSightMask = kLineOfSightMask;
    Frames(1, kFrame);
    return cam;
  }
  GameObject* Box(const char* name, const Vector3& at, const Vector3& size, int layer = kLayerDefault) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform()->SetPosition(at);
    o->AddComponent<BoxCollider>(size);
    return o;
  }
  Vector3 camPosition() const { return cam->transform()->position(); }
  // From the start distance of 10 m to rest.
  void Settle() { Frames(300, kFrame); }

  GameControl* control = nullptr;
  TouchControls* touch = nullptr;
  GameObject* hero = nullptr;
  PlayerCamera* cam = nullptr;
};

TEST_F(PlayerCameraTest, SettlesBehindTheHeroAtTheFramingDistance) {
  Camera();
  Settle();
  EXPECT_NEAR(cam->distance, 3, 0.01f);
  // The camera rests 0.1 m nearer than the framing distance, at z = -2.9, although the distance
  // field itself reads 3. The x and y come straight from targetOffset, as the hero stands at the
  // origin.
  EXPECT_NEAR(camPosition().z, -3 + 0.1f, 0.05f);
  EXPECT_NEAR(camPosition().x, 0.5f, 0.05f);
  EXPECT_NEAR(camPosition().y, 1.6f, 0.05f);
}

TEST_F(PlayerCameraTest, OrbitsUnderTouchLookInputWithoutSway) {
  Camera();
  control->SetControlMode(ControlMode::touch);
  CPI::SetAxis("Mouse X", 1);
  Frames(30, kFrame);  // 30 frames × 150 × 0.02 = 90 degrees
  // The axis keeps its value until it is written again, so it is cleared before settling;
  // otherwise the orbit would go on past 90 degrees.
  CPI::SetAxis("Mouse X", 0);
  Settle();
  EXPECT_NEAR(cam->x, 90, 1e-3f) << "per-frame gain, not scaled by the frame time";
  EXPECT_NEAR(Quat::EulerAngles(cam->transform()->rotation()).y, 90, 0.5f);
  EXPECT_NEAR(camPosition().x, -3 + 0.1f, 0.1f) << "now west of the hero, looking east";
  // Touch look leaves the smoothing values at zero, unlike mouse look in the simple mode.
  EXPECT_EQ(cam->xSmooth2, 0);
  EXPECT_EQ(cam->ySmooth2, 0);
}

TEST_F(PlayerCameraTest, MouseLookTurnsTheCameraInTheSimpleMode) {
  Camera();
  // The movement is given once and one frame is run, so the pitch read below comes from this
  // single delta.
  input().OnMouseDelta(Vector2(0, 40));  // up
  Frames(1, kFrame);
  EXPECT_LT(cam->y, 0) << "moving the mouse up looks up (negative pitch)";
  EXPECT_GT(cam->ySmooth2, 0);
}

struct PitchCase {
  float pitch;           // degrees the camera starts with
  float distanceChange;  // m against cameraDistance once settled
};

class PitchDistanceTest : public PlayerCameraTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchDistanceTest, LookingUpBringsTheCameraCloser) {
  // The camera takes its starting pitch from the rotation it is created with, so no look input is
  // needed.
  Camera(Quat::Euler(GetParam().pitch, 0, 0));
  Settle();
  EXPECT_NEAR(cam->distance, 3 + GetParam().distanceChange, 0.01f);
}

// Looking up shortens the distance by a thirtieth of a metre per degree: -15 gives -0.5 m. The
// pitch is clamped at -40 first, so -80 gives the same -1.33 m and settles at about 1.67. Level or
// downward pitch changes nothing.
INSTANTIATE_TEST_SUITE_P(Pitches, PitchDistanceTest,
                         ::testing::Values(PitchCase{-40, -40.0f / 30}, PitchCase{-15, -0.5f},
                                           PitchCase{0, 0}, PitchCase{45, 0}, PitchCase{-80, -40.0f / 30}));

TEST_F(PlayerCameraTest, AWallBetweenHeroAndCameraPullsTheCameraInFrontOfIt) {
  // The wall is 0.2 thick and centred at z = -1.5, so it fills -1.6 to -1.4, between the hero at 0
  // and the free resting place at -2.9.
  Box("Wall", Vector3(0, 2, -1.5f), Vector3(6, 4, 0.2f), kLayerBuilding);
  Camera();
  Settle();
  EXPECT_GT(camPosition().z, -1.4f) << "on the hero's side of the wall";
  EXPECT_LT(camPosition().z, 0);
}

TEST_F(PlayerCameraTest, LayersOutsideTheMaskDoNotBlock) {
  // This has the size and place of the wall above, so the layer alone makes the difference and the
  // camera ends at its free resting place.
  Box("Car", Vector3(0, 2, -1.5f), Vector3(6, 4, 0.2f), kLayerVehicles);
  Camera();
  Settle();
  EXPECT_NEAR(camPosition().z, -2.9f, 0.05f);
}

struct FramingCase {
  const char* name;
  bool shootPos, flyingPos;
  float distance;
  Vector3 offset;
};

class FramingTest : public PlayerCameraTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(FramingTest, ShootingWinsOverFlyingAndNormalComesBack) {
  const FramingCase& c = GetParam();
  Camera();
  G::shootPos = c.shootPos;
  G::FlyingPos = c.flyingPos;
  // One frame is enough: the framing fields switch at once, while the camera's actual distance may
  // still be gliding.
  Frames(1, kFrame);
  EXPECT_EQ(cam->cameraDistance, c.distance);
  EXPECT_EQ(cam->targetOffset, c.offset);
  // Shooting and flying overwrite cameraDistance itself, so the camera must keep the values it
  // started with to return to 3.
  G::shootPos = G::FlyingPos = false;
  Frames(1, kFrame);
  EXPECT_EQ(cam->cameraDistance, 3) << "nothing is latched";
}

// The case name becomes part of the test's name, and gtest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Flags, FramingTest,
                         ::testing::Values(FramingCase{"Normal", false, false, 3, {0.5f, 1.6f, 0}},
                                           FramingCase{"Shooting", true, false, 1.8f, {0.7f, 1.55f, 0}},
                                           FramingCase{"Flying", false, true, 6, {0, 1.2f, 0}},
                                           FramingCase{"Both", true, true, 1.8f, {0.7f, 1.55f, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlayerCameraTest, WithoutAPlayerTargetTheCameraNeverMoves) {
  Camera(Quat::Euler(0, 0, 0), false);
  control->SetControlMode(ControlMode::touch);
  // Look input is held for the whole second to show that neither the place nor the yaw reacts
  // without a target.
  CPI::SetAxis("Mouse X", 1);
  Frames(60, kFrame);
  CPI::SetAxis("Mouse X", 0);
  EXPECT_EQ(camPosition(), Vector3(0, 1.6f, -3));
  EXPECT_EQ(cam->x, 0);
}

TEST_F(PlayerCameraTest, PauseAndGameOverFreezeIt) {
  Camera();
  Frames(30, kFrame);
  for (bool* flag : {&G::isPause, &G::isGameOver}) {
    *flag = true;
    // The place is read after the flag is raised and compared exactly, so even a tiny creep during
    // the next 30 frames fails.
    const Vector3 held = camPosition();
    Frames(30, kFrame);
    EXPECT_EQ(camPosition(), held);
    *flag = false;
  }
}

class AimRayTest : public PlayerCameraTest {
 protected:
  // A pedestrian 10 m down the camera's centre line.
  StatusInGame* Human(const char* tag = kTagHuman) {
    GameObject* man = GameObject::Create("Pedestrian");
    man->SetTag(tag);
    man->SetLayer(kLayerHumans);
    // The settled camera aims along x = 0.5, y = 1.6. Feet at 0.7 plus the capsule's centre at 0.9
    // put the middle of the body on that line.
    man->transform()->SetPosition(Vector3(0.5f, 0.7f, 10));
    man->AddComponent<CapsuleCollider>(0.3f, 1.8f)->SetCenter(Vector3(0, 0.9f, 0));
    // A kinematic body is not pulled down by gravity, so he stays on the line while the camera
    // settles.
    man->AddComponent<Rigidbody>()->SetKinematic(true);
    return man->AddComponent<StatusInGame>();
  }
};

TEST_F(AimRayTest, AShotKillsTheHumanOnTheCentreLine) {
  StatusInGame* man = Human();
  Camera();
  Settle();
  // humanFront follows the aiming ray in frames without a shot too, so it is already set here
  // while hp is untouched.
  EXPECT_TRUE(cam->humanFront);
  EXPECT_EQ(man->hp, 100) << "no shot, no harm";
  G::isFireing = true;
  Frames(1, kFrame);
  EXPECT_EQ(man->hp, 0);
  EXPECT_FALSE(G::isFireing);
}

TEST_F(AimRayTest, AnythingElseSpendsTheShotAndClearsTheRedCrosshair) {
  Human();
  // The crate fills z 4.5 to 5.5 around the aiming line, so the ray meets it before it reaches the
  // pedestrian at 10.
  Box("Crate", Vector3(0.5f, 1.6f, 5), Vector3(2, 2, 1));
  Camera();
  Settle();
  EXPECT_FALSE(cam->humanFront);
  G::isFireing = true;
  Frames(1, kFrame);
  EXPECT_FALSE(G::isFireing);
}

TEST_F(AimRayTest, AShotAtEmptySkyIsSpentAndNeverKillsWhoeverComesLater) {
  Camera();
  Settle();
  G::isFireing = true;
  Frames(1, kFrame);
  // The flag has to drop even when the ray hits nothing. Left raised, it would kill the pedestrian
  // created next as soon as he came into the line.
  EXPECT_FALSE(G::isFireing);
  StatusInGame* man = Human();
  Frames(2, kFrame);
  EXPECT_TRUE(cam->humanFront);
  EXPECT_EQ(man->hp, 100);
}

TEST_F(AimRayTest, AShotHumanWearsTheHitEffectFromThePool) {
  StatusInGame* man = Human();
  GameObject* chest = GameObject::Create("Chest", man->transform());
  // With the man standing at y = 0.7 the chest is at 2.0 in the world, clearly apart from his own
  // origin, so the height check below tells the two places apart.
  chest->transform()->SetLocalPosition(Vector3(0, 1.3f, 0));
  ObjectPool* pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
  GameObject* blood = GameObject::Create("Blood");
  // The template itself is inactive, so the active object found below must be the copy that the
  // pool made and switched on.
  blood->SetActive(false);
  Camera();
  cam->hiteEffect.emplace_back(blood);
  Settle();
  G::isFireing = true;
  Frames(1, kFrame);
  ASSERT_EQ(man->hp, 0);
  ASSERT_EQ(pool->CopiesOf(blood), 1);
  // The chest was the first child before the shot; the effect is attached after it and is
  // therefore the last.
  const Transform* shown = man->transform()->GetChild(man->transform()->childCount() - 1);
  EXPECT_TRUE(shown->gameObject()->activeSelf());
  EXPECT_NEAR(shown->position().y, chest->transform()->position().y, 1e-4f) << "at the body's first child";
  // 70 frames at 1/60 s are about 1.17 s, just past the one second the effect is shown.
  Frames(70, kFrame);
  EXPECT_FALSE(shown->gameObject()->activeSelf()) << "back in the pool after its second";
}

TEST_F(AimRayTest, AShotBreaksTheBottleOnTheCentreLineAndCountsIt) {
  GameObject* bottle = Box("Bottle", Vector3(0.5f, 1.6f, 8), Vector3(0.3f, 0.5f, 0.3f));
  bottle->SetTag(kTagBottle);
  bottle->AddComponent<BottleEffectController>();
  // With a target of one, the single bottle both counts and completes the mission.
  G::targetKill = 1;
  Camera();
  Settle();
  EXPECT_EQ(G::totalKill, 0) << "aiming alone breaks nothing";
  G::isFireing = true;
  Frames(1, kFrame);
  EXPECT_FALSE(G::isFireing);
  EXPECT_EQ(G::totalKill, 1);
  EXPECT_TRUE(G::isGameSuccess);
  // The object is looked for one frame later, when its removal has taken effect.
  Frames(1, kFrame);
  EXPECT_EQ(GameObject::Find("Bottle"), nullptr);
}

TEST_F(AimRayTest, OnlyAShotKillsTheManWithTheWatermelons) {
  // The box reaches from the ground to y = 2, so the aiming line at 1.6 passes through it.
  GameObject* man = Box("Man", Vector3(0.5f, 1.0f, 8), Vector3(0.6f, 2, 0.4f));
  man->SetTag(kTagMan);
  // The controller has one state and an empty clip library; it exists to declare the two Bool
  // parameters, so that die can be read back.
  auto* animator = man->AddComponent<Animator>(std::make_shared<AnimatorController>(
      "Man", std::make_shared<ClipLibrary>("none", std::vector<std::string>{}),
      std::vector<AnimatorParameter>{{"die", AnimatorParameterType::Bool},
                                     {"clap", AnimatorParameterType::Bool}},
      std::vector<AnimatorLayer>{AnimatorLayer{.name = "Base", .states = {AnimatorState{.name = "Idle"}}}}));
  auto* show = man->AddComponent<activateOBjects>();
  Camera();
  Settle();
  // The camera has settled with the ray on him for many frames, so this shows that aiming alone
  // does not trigger his death.
  EXPECT_TRUE(show->isAlive) << "the crosshair crossing him is no shot";
  EXPECT_FALSE(animator->GetBool("die"));
  G::isFireing = true;
  Frames(1, kFrame);
  EXPECT_FALSE(show->isAlive);
  EXPECT_TRUE(animator->GetBool("die"));
  EXPECT_FALSE(G::isFireing);
}

TEST_F(AimRayTest, TheCrosshairSitsCentredAtItsPixelSizeAndHidesDuringTheGuide) {
  Camera();
  auto white = std::make_shared<Texture2D>();
  white->image = Image(31, 20, Color32{255, 255, 255, 255});
  auto red = std::make_shared<Texture2D>();
  red->image = Image(16, 16, Color32{255, 0, 0, 255});
  cam->crosshairImage = white;
  cam->crosshairImage2 = red;
  Settle();
  ASSERT_EQ(ui.overlay().commands.size(), 1u);
  EXPECT_EQ(ui.overlay().commands[0].texture, white);
  const UiRect r = VertexBounds(ui.overlay());
  // The 31 x 20 picture starts at 640 - 15 = 625 and 360 - 10 = 350. The red picture has another
  // size, so the bounds are taken while the white one is drawn.
  EXPECT_FLOAT_EQ(r.x, 640 - 15);  // integer halving
  EXPECT_FLOAT_EQ(r.y, 360 - 10);
  EXPECT_FLOAT_EQ(r.width, 31);
  EXPECT_FLOAT_EQ(r.height, 20);
  Human();
  // Within one frame the new pedestrian is seen by the ray and the crosshair changes, so the aim
  // is worked out before the repaint.
  Frames(1, kFrame);
  ASSERT_EQ(ui.overlay().commands.size(), 1u);
  EXPECT_EQ(ui.overlay().commands[0].texture, red);
  // Each flag is lowered before the next is raised, so each one has to hide the crosshair by
  // itself.
  for (bool* hides : {&G::isguide, &G::isGameOver, &G::isGameSuccess, &G::isOnGunShopingPoint, &G::isPause}) {
    *hides = true;
    Frames(1, kFrame);
    EXPECT_TRUE(ui.overlay().commands.empty());
    *hides = false;
  }
}

struct OverlayCase {
  const char* tag;
  bool shows;
};

class UnderwaterTest : public PlayerCameraTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(UnderwaterTest, TheOverlayShowsInsideWaterVolumesOnly) {
  Camera(Quat::Euler(0, 0, 0), false);  // held still: the volume is placed round it
  auto* body = cam->gameObject()->AddComponent<Rigidbody>();
  // The body makes the camera take part in trigger contacts; being kinematic, it does not fall out
  // of the volume.
  body->SetKinematic(true);
  cam->gameObject()->AddComponent<SphereCollider>(0.2f)->SetTrigger(true);
  GameObject* overlay = GameObject::Create("Overlay");
  overlay->SetActive(false);
  cam->waterImage = overlay;
  GameObject* volume = GameObject::Create("Volume");
  volume->SetTag(GetParam().tag);
  volume->transform()->SetPosition(camPosition());
  volume->AddComponent<BoxCollider>(Vector3(4, 4, 4))->SetTrigger(true);
  // Trigger contacts come from the physics, so a few frames have to pass before the overlay can
  // follow the overlap.
  Frames(3, 0.02f);
  EXPECT_EQ(overlay->activeSelf(), GetParam().shows);
  // The volume is moved 50 m away instead of the camera, and leaving it has to switch the overlay
  // off again.
  volume->transform()->SetPosition(camPosition() + Vector3(0, 50, 0));
  Frames(3, 0.02f);
  EXPECT_FALSE(overlay->activeSelf());
}

// The harbour's water has a tag of its own and does not bring up the overlay, although its volume
// is placed just like the others.
INSTANTIATE_TEST_SUITE_P(Tags, UnderwaterTest,
                         ::testing::Values(OverlayCase{kTagWater, true}, OverlayCase{kTagPool, true},
                                           OverlayCase{kTagHarbourWater, false},
                                           OverlayCase{kTagStreet, false}),
                         [](const auto& p) { return std::string(p.param.tag); });

}  // namespace
}  // namespace tc::test
