/*
 * Checks that player settings changed in the menu or the pause panel are applied, stored and
 * picked up again by later scenes. The tests work the widgets by name, then read the engine's
 * static state and the loaded scene's objects. Between scenes they reset that static state but
 * keep the in-memory store, so a value that reappears must have come from the store. Two further
 * tests run a frame pacer on a simulated clock and load out-of-range values written straight into
 * the store.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/camera/PlayerCamera.h"
#include "game/core/GameControl.h"
#include "game/ui/PlayerSettings.h"
#include "tests/content/scenes/MenuSceneFixture.h"

namespace tc::test {
namespace {

class MenuSettingsTest : public MenuSceneTest {
 public:
  // These settings are static and outlive the fixture, so without this reset one test's volumes or
  // frame cap would leak into the next test in the same process.
  ~MenuSettingsTest() override { ForgetAppliedSettings(); }

 protected:
  // The value is in the slider's own units: a volume goes from 0 to 1, while the render scale is a
  // percentage such as 60. A failed assertion here leaves only this helper, not the calling test.
  void Slide(const std::string& name, float value) {
    auto* slider = Widget("SettingPannel/Card/" + name)->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr) << name;
    slider->SetValue(value);  // what a drag along it ends in
    Frames(1);
  }
  // What a new process starts with: nothing of the last run's settings is applied.
  static void ForgetAppliedSettings() {
    AudioListener::SetVolume(1);
    AudioSource::SetGroupVolume(AudioGroup::Music, 1);
    AudioSource::SetGroupVolume(AudioGroup::Effects, 1);
    QualitySettings::SetResolutionMultiplier(1);
    Application::SetTargetFrameRate(60);
    GameControl::startControlMode = ControlMode::simple;
  }
};

TEST_F(MenuSettingsTest, EverySettingIsStoredUnderItsOwnKeyAndHoldsInTheGameAfterARestart) {
  OpenMenu();
  ASSERT_TRUE(Click("btnSetting"));
  Slide("SoundBar", 0.5f);
  Slide("MusicBar", 0.3f);
  Slide("EffectsBar", 0.4f);
  Slide("SensitivityBar", 2);
  Slide("RenderScaleBar", 60);
  Slide("HudScaleBar", 1.25f);
  ASSERT_TRUE(Click("btnInvertLook"));
  ASSERT_TRUE(Click("btnControlTouch"));
  ASSERT_TRUE(Click("btnFrameCap30"));
  // Applied at once, in the menu.
  EXPECT_FLOAT_EQ(AudioSource::groupVolume(AudioGroup::Music), 0.3f);
  // The slider's 60 percent arrives as a factor: 60 / 100 = 0.6.
  EXPECT_FLOAT_EQ(QualitySettings::current().resolutionScale, 0.6f);
  EXPECT_EQ(Application::targetFrameRate(), 30);

  // Each under its own key, none of them one the game already had.
  for (std::string_view key :
       {PlayerSettings::kKeyMasterVolume, PlayerSettings::kKeyMusicVolume, PlayerSettings::kKeyEffectsVolume,
        PlayerSettings::kKeyControlMode, PlayerSettings::kKeyLookSensitivity, PlayerSettings::kKeyInvertLook,
        PlayerSettings::kKeyRenderScale, PlayerSettings::kKeyFrameCap, PlayerSettings::kKeyHudScale}) {
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
  }

  // Without this reset the checks below could pass on values left over from the menu, even if the
  // game scene never read the store.
  ForgetAppliedSettings();
  ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
  Frames(2);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
  EXPECT_FLOAT_EQ(AudioSource::groupVolume(AudioGroup::Music), 0.3f);
  EXPECT_FLOAT_EQ(AudioSource::groupVolume(AudioGroup::Effects), 0.4f);
  EXPECT_FLOAT_EQ(QualitySettings::current().resolutionScale, 0.6f) << "60 % of the high level's full size";
  EXPECT_EQ(Application::targetFrameRate(), 30);
  ASSERT_NE(GameControl::manager.Get(), nullptr);
  EXPECT_EQ(GameControl::manager->controlMode, ControlMode::touch);
  auto* camera = GameObject::FindWithTag("MainCamera")->GetComponent<PlayerCamera>();
  ASSERT_NE(camera, nullptr);
  // A freshly constructed camera supplies the unscaled speeds, so the expectations follow if the
  // defaults are retuned.
  const PlayerCamera defaults;
  EXPECT_FLOAT_EQ(camera->xSpeed, defaults.xSpeed * 2);
  EXPECT_FLOAT_EQ(camera->ySpeed, -defaults.ySpeed * 2) << "inverted: looking up pulls the view down";
  auto* hud = GameObject::Find("GameHud")->GetComponent<Canvas>();
  ASSERT_NE(hud, nullptr);
  // 720 / 1.25 = 576: with fewer reference units over the same screen height, each unit is drawn
  // larger.
  EXPECT_FLOAT_EQ(hud->referenceResolution.y, 720 / 1.25f) << "a larger HUD on the same screen";
  ASSERT_TRUE(Click("btnPause"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0) << "the pause panel mutes";
  ASSERT_TRUE(Click("btnResume"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f) << "and gives back the player's volume, not full volume";

  // Back in the menu the card shows what is stored.
  ForgetAppliedSettings();
  // The settings card is not clicked open this time, so the ticks are read with activeSelf, which
  // ignores hidden parents. The frame cap below must come back from loading the menu alone.
  OpenMenu();
  EXPECT_FLOAT_EQ(Widget("SettingPannel/Card/RenderScaleBar")->GetComponent<Slider>()->value(), 60);
  EXPECT_FLOAT_EQ(Widget("SettingPannel/Card/MusicBar")->GetComponent<Slider>()->value(), 0.3f);
  EXPECT_TRUE(Widget("SettingPannel/Card/btnFrameCap30/Tick")->activeSelf());
  EXPECT_FALSE(Widget("SettingPannel/Card/btnFrameCap60/Tick")->activeSelf());
  EXPECT_EQ(Application::targetFrameRate(), 30);
}

TEST_F(MenuSettingsTest, ThePausePanelsControlChoiceIsTheSameSettingAndHoldsInTheNextScene) {
  ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
  Frames(2);
  ASSERT_TRUE(Click("btnPause"));
  ASSERT_TRUE(Click("ControlMode"));
  EXPECT_EQ(GameControl::manager->controlMode, ControlMode::touch);
  // Puts the start mode back to simple, so touch in the second load can only come from what the
  // pause panel stored.
  ForgetAppliedSettings();
  ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
  Frames(2);
  EXPECT_EQ(GameControl::manager->controlMode, ControlMode::touch);
  OpenMenu();
  EXPECT_TRUE(Widget("SettingPannel/Card/btnControlTouch/Tick")->activeSelf());
}

TEST_F(MenuSettingsTest, TheThirtyFrameCapHoldsTheGameToThirtyFramesASecond) {
  OpenMenu();
  ASSERT_TRUE(Click("btnSetting"));
  ASSERT_TRUE(Click("btnFrameCap30"));
  // The game's pacer as the windowed run drives it: frames that take 5 ms of work, then the pacer's sleep.
  double now = 0;
  // The clock is the local variable, so sleeping just adds to it and the test takes no real time.
  // The pacer starts at 60 so that the cap of 30 has to reach it through the application's target
  // rate.
  FramePacer pacer(60, [&] { return now; });
  int frames = 0;
  while (now < 2.0) {
    pacer.SetTargetFps(Application::targetFrameRate());
    pacer.BeginFrame();
    now += 0.005;
    // The work is added to the clock first, so the sleep covers only the rest of the frame: about
    // 33.3 - 5 = 28.3 ms. Two seconds then hold about 60 frames, against about 120 if the cap were
    // ignored.
    now += pacer.SleepNeeded();
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 1) << "two seconds at 30 frames per second";
}

TEST_F(MenuSettingsTest, StoredValuesOutOfRangeComeBackInRange) {
  // Written directly to the store because the point is what loading does with such values,
  // whatever the menu's widgets would allow.
  PlayerPrefs::SetInt(PlayerSettings::kKeyRenderScale, 10);
  PlayerPrefs::SetInt(PlayerSettings::kKeyFrameCap, 144);
  PlayerPrefs::SetFloat(PlayerSettings::kKeyMusicVolume, 7);
  PlayerPrefs::SetInt(PlayerSettings::kKeyControlMode, 9);
  const PlayerSettings s = PlayerSettings::Load();
  EXPECT_EQ(s.renderScale, 50);
  EXPECT_EQ(s.frameCap, 60);
  EXPECT_FLOAT_EQ(s.musicVolume, 1);
  EXPECT_FALSE(s.controlModeStored) << "an unknown control mode leaves the game's own";
}

}  // namespace
}  // namespace tc::test
