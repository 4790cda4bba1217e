/*
 * Builds the real hero and camera rig in a small physics scene and checks them in two ways. Some
 * tests only inspect the result of the build: components, tags, layers, links between objects and
 * what starts switched off. The others drive him through touch axes or keyboard keys, step whole
 * frames and measure his speed, the pose of his gun or the position of the camera. The fixture
 * resets the shared globals and preferences before building and again afterwards, so each test
 * starts from the same state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/prefabs/HeroPrefab.h"
#include "content/prefabs/PlayerCameraRig.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/save/PlayerPrefs.h"
#include "game/camera/PlayerCamera.h"
#include "game/core/GameControl.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/player/FightController.h"
#include "game/player/FootStepController.h"
#include "game/player/HealthController.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/vehicles/VehicleCamera.h"
#include "kits/motor/FootstepSounds.h"
#include "kits/motor/ThirdPersonCharacter.h"
#include "kits/touch/CrossPlatformInput.h"
#include "kits/touch/TouchControls.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

using G = GlobalConstant;
using CPI = CrossPlatformInput;

// The real hero and camera rig on a ground box with a wall 20 m to the south.
class HeroPrefabTest : public UiFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;  // s

  // The order matters: globals, control mode and preferences are set first, then the ground,
  // GameControl and touch layout are made, and the hero and rig come last, so they are built into
  // a finished scene.
  HeroPrefabTest() {
    G::RestoreInitialValues();
    GameControl::startControlMode = ControlMode::simple;
    PlayerPrefs::Use(store.get());
    Screen(1280, 720);
    PhysicsWorld::Get();
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(300, 1, 300), kLayerDefault);
    Box("Wall", Vector3(0, 3, -20), Vector3(20, 6, 1), kLayerBuilding);
    control = GameObject::Create("GameControl")->AddComponent<GameControl>();
    std::string error;
    // EXPECT is used because googletest's ASSERT macros cannot return from a constructor. A layout
    // that fails to load is reported with its parse error, and the test body still runs.
    EXPECT_TRUE(GameObject::Create("Touch")->AddComponent<TouchControls>()->LoadLayoutText(
        R"({"sticks": [{"name": "Move", "anchor": [0, 0], "position": [200, 200], "size": [300, 300]}],
            "buttons": ["Run", "Jump", "Fire1", "Dance", "ExerciseExit", "SwichControlShoot",
                        "SwichControlFight"],
            "axes": ["Mouse X", "Mouse Y"]})",
        error))
        << error;
    hero = HeroPrefab::Build(Vector3(0, 0, 0));
    rig = PlayerCameraRig::Build();
    rig->transform()->SetPosition(Vector3(0, 1.6f, -3));
    // Tests see the hero and rig after their first frame, not straight from Build.
    Frames(1, kFrame);
    user = hero->GetComponent<ThirdPersonUserControl>();
    motor = hero->GetComponent<ThirdPersonCharacter>();
  }
  // The preferences let go of the store before the member that owns it is destroyed, and the
  // globals are reset so that nothing set by a test, such as stamina or isPistol, reaches the next
  // one.
  ~HeroPrefabTest() override {
    PlayerPrefs::Use(nullptr);
    G::RestoreInitialValues();
  }
  // The position is the box's centre, so the ground's top is at y = 0 and the wall spans x from
  // -10 to 10 and y from 0 to 6.
  void Box(const char* name, const Vector3& at, const Vector3& size, int layer) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform()->SetPosition(at);
    o->AddComponent<BoxCollider>(size);
  }
  // Ground speed (m/s) over 2 s of steady movement, after 1.5 s to get going.
  float SteadySpeed() {
    // 90 frames at 1/60 s are the 1.5 s of run-up. They also keep the change from the previous
    // gait out of the next measurement.
    Frames(90, kFrame);
    const Vector3 from = hero->transform()->position();
    Frames(120, kFrame);
    const Vector3 to = hero->transform()->position();
    // Height is masked out, and the 120 measured frames last 2 s: 9 m covered gives 4.5 m/s. This
    // is the straight distance between the two points, so a curved path would read too slow.
    return glm::length((to - from) * Vector3(1, 0, 1)) / 2.0f;
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  GameControl* control = nullptr;
  GameObject* hero = nullptr;
  GameObject* rig = nullptr;
  ThirdPersonUserControl* user = nullptr;
  ThirdPersonCharacter* motor = nullptr;
};

TEST_F(HeroPrefabTest, TheHeroCarriesEveryPartItsControllerNeeds) {
  EXPECT_EQ(hero->tag(), kTagPlayer);
  EXPECT_EQ(hero->layer(), kLayerPlayer);
  // The order of this list counts: the controller has to be linked to the first animator, not just
  // to either of the two.
  const auto animators = hero->GetComponents<Animator>();
  ASSERT_EQ(animators.size(), 2u);
  EXPECT_EQ(user->animator.Get(), animators[0]) << "the body's animator comes first";
  EXPECT_NE(animators[0]->controller(), nullptr);
  EXPECT_NE(animators[1]->controller(), nullptr);
  EXPECT_EQ(user->m_Character.Get(), motor);
  EXPECT_EQ(user->TPSCamera.Get(), rig->GetComponent<Camera>());
  EXPECT_NE(hero->GetComponent<Rigidbody>(), nullptr);

  // Both sizes are asserted before the loop because the vector indexing in it does no range check.
  ASSERT_EQ(user->GunsObjects.size(), static_cast<size_t>(HeroPrefab::kGunCount));
  ASSERT_EQ(user->firMuzzules.size(), static_cast<size_t>(HeroPrefab::kGunCount));
  for (int gun = 0; gun < HeroPrefab::kGunCount; ++gun) {
    SCOPED_TRACE(gun);
    const auto& muzzle = user->firMuzzules[static_cast<size_t>(gun)];
    ASSERT_TRUE(user->GunsObjects[static_cast<size_t>(gun)]);
    ASSERT_TRUE(muzzle.firMuzzul);
    EXPECT_FALSE(user->GunsObjects[static_cast<size_t>(gun)]->activeSelf());
    EXPECT_FALSE(muzzle.firMuzzul->activeSelf());
    // The two lists are paired by index. A flash placed under another gun would pass the null
    // checks above, yet show at the wrong weapon.
    EXPECT_TRUE(
        muzzle.firMuzzul->transform()->IsChildOf(user->GunsObjects[static_cast<size_t>(gun)]->transform()));
    EXPECT_GT(muzzle.fireRate, 0);
  }
  ASSERT_EQ(user->gymEquipment.size(), 3u);
  for (const auto& equipment : user->gymEquipment) EXPECT_FALSE(equipment->activeSelf());

  ASSERT_TRUE(user->swimingSoundSource);
  EXPECT_FALSE(user->swimingSoundSource->activeSelf());
  const auto* swim = user->swimingSoundSource->GetComponent<AudioSource>();
  ASSERT_NE(swim, nullptr);
  EXPECT_NE(swim->clip(), nullptr);
  EXPECT_TRUE(swim->loop());
  EXPECT_TRUE(swim->playOnAwake()) << "it sounds whenever the controller switches it on";

  const auto* footsteps = hero->GetComponent<FootstepSounds>();
  ASSERT_NE(footsteps, nullptr);
  EXPECT_GE(footsteps->landClips.size(), 2u);
  EXPECT_GE(footsteps->waterClips.size(), 2u);
  const auto* feet = hero->GetComponentInChildren<FootStepController>();
  ASSERT_NE(feet, nullptr);
  ASSERT_NE(feet->GetComponent<SphereCollider>(), nullptr);
  EXPECT_TRUE(feet->GetComponent<SphereCollider>()->isTrigger());
}

TEST_F(HeroPrefabTest, FistsAndFeetLandBlowsAndTheKickVolumeWaitsAtTheKickingFoot) {
  const auto* fight = hero->GetComponent<FightController>();
  ASSERT_NE(fight, nullptr);
  ASSERT_NE(hero->GetComponent<HealthController>(), nullptr);
  EXPECT_GE(fight->punchSound.size(), 2u);
  EXPECT_GE(fight->kickSound.size(), 2u);
  for (const auto& clip : fight->punchSound) EXPECT_NE(clip, nullptr);
  for (const auto& clip : fight->kickSound) EXPECT_NE(clip, nullptr);

  // Two fists and two feet, each a trigger on a bone that moves with the clips, and the kick's volume.
  int organs = 0;
  for (GameObject* o : GameObject::FindGameObjectsWithTag(kTagFightingOrgan)) {
    // The tag search covers the whole scene, so fighting organs that are not part of this hero are
    // skipped.
    if (!o->transform()->IsChildOf(hero->transform())) continue;
    ++organs;
    auto* sphere = o->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr) << o->name();
    EXPECT_TRUE(sphere->isTrigger()) << o->name();
    EXPECT_TRUE(sphere->enabled()) << o->name();
  }
  // The kick volume does not add to this count, as it carries kTagKick instead of the organ tag.
  EXPECT_EQ(organs, 4);
  ASSERT_TRUE(fight->KickCollider);
  EXPECT_EQ(fight->KickCollider->gameObject()->name(), "KickCollider");
  EXPECT_TRUE(fight->KickCollider->isTrigger());
  EXPECT_FALSE(fight->KickCollider->enabled()) << "on only during a kick";
  EXPECT_TRUE(fight->KickCollider->CompareTag(kTagKick)) << "people take a kick's extra damage by its tag";
  EXPECT_EQ(fight->KickCollider->transform()->parent()->gameObject()->name(), "RightFoot")
      << "both kicks kick with the right";
}

TEST_F(HeroPrefabTest, TheCameraRigCarriesItsFramingsAndTheIdleVehicleCamera) {
  EXPECT_EQ(rig->tag(), kTagMainCamera);
  EXPECT_EQ(Camera::main(), rig->GetComponent<Camera>());
  EXPECT_EQ(rig->GetComponent<Camera>()->layerCullDistances[kLayerDetail], PlayerCameraRig::kDetailDistance);
  EXPECT_EQ(rig->GetComponent<Camera>()->layerCullDistances[kLayerDefault], 0)
      << "the city itself is not cut";
  EXPECT_NE(rig->GetComponent<AudioListener>(), nullptr);
  const auto* cam = rig->GetComponent<PlayerCamera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->lineOfSightMask, kLineOfSightMask);
  EXPECT_EQ(cam->target.Get(), hero->transform());
  EXPECT_GT(cam->ShotingCameraDistanc, 0);
  EXPECT_GT(cam->flyingCameraDistance, cam->temp_CameraDistance);
  ASSERT_NE(cam->crosshairImage, nullptr);
  ASSERT_NE(cam->crosshairImage2, nullptr);
  EXPECT_FALSE(cam->crosshairImage->image.empty());
  // Samples the middle column one row in from the image's edge, a point that lies on the
  // crosshair's drawn part. The same pixel is read from both images, so the two checks differ in
  // colour only.
  const int c = PlayerCameraRig::kCrosshairSize / 2;
  EXPECT_EQ(cam->crosshairImage->image.At(c, 1), (Color32{255, 255, 255, 255}));
  EXPECT_GT(cam->crosshairImage2->image.At(c, 1).r, 200);
  EXPECT_LT(cam->crosshairImage2->image.At(c, 1).g, 100) << "red with a human in front";
  ASSERT_TRUE(cam->waterImage);
  EXPECT_FALSE(cam->waterImage->activeSelf());
  const auto* driving = rig->GetComponent<VehicleCamera>();
  ASSERT_NE(driving, nullptr);
  EXPECT_FALSE(driving->enabled());
  const auto* body = rig->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
  ASSERT_NE(rig->GetComponent<SphereCollider>(), nullptr);
  EXPECT_TRUE(rig->GetComponent<SphereCollider>()->isTrigger());
}

TEST_F(HeroPrefabTest, WalkRunAndSprintReachTheirDesignedSpeeds) {
  // The fixture starts in the simple mode; touch mode lets the virtual axis and the Run button set
  // the pace. The axis keeps its value until it is set again, so each speed is measured with the
  // input held.
  control->SetControlMode(ControlMode::touch);
  CPI::SetAxis("Vertical", 0.5f);
  const float walk = SteadySpeed();
  CPI::SetAxis("Vertical", 1);
  const float run = SteadySpeed();
  // Filled right before the sprint, so its measurement starts from a known stamina whatever the
  // walk and run did to it.
  G::playerStamina = 100;
  CPI::SetButtonDown("Run");
  const float sprint = SteadySpeed();
  CPI::SetButtonUp("Run");
  CPI::SetAxis("Vertical", 0);
  // The measured values go to the test report and the console whether or not the limits below
  // hold.
  RecordProperty("walk_m_per_s", std::to_string(walk));
  RecordProperty("run_m_per_s", std::to_string(run));
  RecordProperty("sprint_m_per_s", std::to_string(sprint));
  std::printf("hero speeds (m/s): walk %.2f, run %.2f, sprint %.2f\n", walk, run, sprint);
  // The accepted bands, 1.35 to 1.85, 4.2 to 4.8 and 7.1 to 7.9 m/s, do not overlap, so a gait
  // that falls back to a slower one fails.
  EXPECT_NEAR(walk, 1.6f, 0.25f);
  EXPECT_NEAR(run, 4.5f, 0.3f);
  EXPECT_NEAR(sprint, 7.5f, 0.4f);
}

TEST_F(HeroPrefabTest, AimingRaisesTheGunInHandAlongTheHerosFacing) {
  G::isPistol = true;  // gun 0, the first purchased, is the pistol
  input().OnKey(KeyCode::B, true);
  Frames(2, kFrame);
  input().OnKey(KeyCode::B, false);
  // B was only tapped, but V stays down through these 60 frames (1 s) and until the pose has been
  // read, so the gun is checked while it is in use.
  input().OnKey(KeyCode::V, true);
  Frames(60, kFrame);
  ASSERT_TRUE(G::isShootControlOn);
  const Transform* gun = user->GunsObjects[0]->transform();
  EXPECT_TRUE(user->GunsObjects[0]->activeSelf());
  // For unit vectors a dot product of 0.9 is an angle of about 26 degrees, the most the barrel may
  // stray from his facing. The upright check below allows the same tilt.
  EXPECT_GT(glm::dot(gun->forward(), hero->transform()->forward()), 0.9f) << "the barrel points ahead";
  EXPECT_GT(gun->up().y, 0.9f) << "held upright";
  EXPECT_GT(gun->position().y, 1.2f) << "at shoulder height";
  input().OnKey(KeyCode::V, false);
}

TEST_F(HeroPrefabTest, TheCameraFollowsTheWalkingHeroAndStaysOnHisSideOfTheWall) {
  input().OnKey(KeyCode::S, true);
  auto* cam = rig->GetComponent<PlayerCamera>();
  // Walking south turns the hero toward the camera and toward the wall behind it.
  for (int i = 0; i < 600; ++i) {
    // Stepping a single frame at a time lets the position be checked after each one; a brief slip
    // through the wall would be missed if only the end of the 10 s were tested.
    Frames(1, kFrame);
    // The wall's face is at z = -19.5.
    ASSERT_GT(rig->transform()->position().z, -19.5f) << "frame " << i << ": never through the wall";
  }
  input().OnKey(KeyCode::S, false);
  Frames(300, kFrame);
  EXPECT_GT(rig->transform()->position().z, -19.5f) << "at rest in front of the wall";
  // Shows that he really walked more than 15 m toward the wall; if he had stood still, the camera
  // checks would prove nothing.
  EXPECT_LT(hero->transform()->position().z, -15.0f);
  // Looks from the hero's target point back along the view toward the camera. A result below
  // cameraDistance means that the wall cuts the full distance short, so the camera is held in by
  // it and not merely standing clear.
  EXPECT_LT(
      cam->AdjustLineOfSight(hero->transform()->position() + cam->targetPos, -cam->transform()->forward()),
      cam->cameraDistance);
}

}  // namespace
}  // namespace tc::test
