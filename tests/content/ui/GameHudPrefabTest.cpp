/*
 * Builds the game HUD from its layout data and presses it through its buttons, checking
 * references, touch sizes, panel flow and error reporting. The fixture first installs an in-memory
 * save, a null audio backend and a sound manager, then builds the HUD and runs a frame, so a test
 * body starts with a live HUD. The save, time scale, GlobalConstant values and audio backend are
 * process-wide, which is why the fixture resets values on both sides of a test. Tests about the
 * layout data alone read and parse it without building a HUD.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/ContentData.h"
#include "content/ui/GameHudPrefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelDefinition.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/GameControl.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/ui/GameUI.h"
#include "kits/touch/TouchButtonZone.h"
#include "kits/touch/TouchControls.h"
#include "kits/touch/TouchLayout.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

// Activates the object before its children and reaches inactive ones too, since it walks by child
// index. Nothing is put back afterwards.
void ShowAll(Transform* t) {
  t->gameObject()->SetActive(true);
  for (int i = 0; i < t->childCount(); ++i) ShowAll(t->GetChild(i));
}

// Climbs to the root, putting each parent's name in front: C inside B inside A grows from "C" to
// "B/C" to "A/B/C".
std::string PathOf(const Transform* t) {
  std::string path = t->gameObject()->name();
  for (const Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
  return path;
}

// Members are initialised in declaration order, so store is already open when the constructor body
// hands it to PlayerPrefs, and hud stays empty until the last steps of that body.
class GameHudPrefabTest : public UiFixture {
 protected:
  // The unique_ptr is handed over here and just a raw pointer is kept for counting voices, so the
  // fixture must not delete it.
  GameHudPrefabTest() : backend(AudioSystem::Get().SetBackend(std::make_unique<NullAudioBackend>())) {
    PlayerPrefs::Use(store.get());
    GlobalConstant::RestoreInitialValues();
    Time::SetTimeScale(1);
    Screen(1280, 720);
    // Only the click has a clip, so every voice that starts is a click.
    GameObject* sound = GameObject::Create("SoundManager");
    auto* effects = GameObject::Create("Effects", sound->transform())->AddComponent<AudioSource>();
    // The source must not start by itself, or the voice counts in the click test would include it.
    effects->SetPlayOnAwake(false);
    manager = sound->AddComponent<SoundManger>();
    manager->tempSoundPlay = effects;
    manager->S_btnclick = AudioClip::Create("click", 100, 1, std::vector<float>(3000));
    // Built last, once the save, the screen size and the sound manager it works with are in place.
    hud = GameHudPrefab::Build();
    Frames(1);
  }
  // The body runs before the members are destroyed, so PlayerPrefs lets go of store while it still
  // exists. Resetting the statics matters because a test may end paused, as the broken layout one
  // does.
  ~GameHudPrefabTest() override {
    PlayerPrefs::Use(nullptr);
    Time::SetTimeScale(1);
    GlobalConstant::RestoreInitialValues();
  }

  // The first button of that name whose path contains under.
  Button* Find(const std::string& name, const std::string& under = "") {
    // An empty under matches every path, because searching for an empty string succeeds at
    // position 0. The path ends in the button's own name, so under can match there as well. A miss
    // records a failure and returns null, which Click turns into false.
    for (Button* b : hud.buttons) {
      if (b->gameObject()->name() == name && PathOf(b->transform()).find(under) != std::string::npos)
        return b;
    }
    ADD_FAILURE() << "no button " << name << " under " << under;
    return nullptr;
  }
  bool Click(const std::string& name, const std::string& under = "") {
    Button* b = Find(name, under);
    return b && b->Click();
  }
  // An unset reference counts as not shown, and an active object under an inactive parent does
  // too.
  bool Shown(const Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  NullAudioBackend* backend;
  SoundManger* manager = nullptr;
  GameHud hud;
};

TEST_F(GameHudPrefabTest, EveryReferenceTheHudNeedsIsSet) {
  GameUI& hudUi = *hud.ui;
  const GameUI::Panels& p = hudUi.panels;
  // The list holds addresses, so the loop tests the HUD's own Ref members in place.
  for (const Ref<GameObject>* o :
       std::initializer_list<const Ref<GameObject>*>{&p.tachometer,
                                                     &p.miniMap,
                                                     &p.bigMap,
                                                     &p.vehicleControl,
                                                     &p.playerControl,
                                                     &p.gameOver,
                                                     &p.gameSuccess,
                                                     &p.pausePannel,
                                                     &p.loadingPannel,
                                                     &p.GunShopPannel,
                                                     &p.ShopButton,
                                                     &p.AmmoOutPannel,
                                                     &p.Staminapannel,
                                                     &p.mainPannel,
                                                     &p.helpPannel,
                                                     &p.gameplayStore,
                                                     &p.shopModelOn,
                                                     &p.AchivementPannel,
                                                     &p.wrongWayPannel,
                                                     &p.LoadingBar,
                                                     &hudUi.toturailImg,
                                                     &hudUi.mapUI.playerIcon,
                                                     &hudUi.mapUI.bigMapViewCamera,
                                                     &hudUi.vehicleUI.musicPannel,
                                                     &hudUi.vehicleUI.musicOnbtn,
                                                     &hudUi.vehicleUI.musicOffbtn}) {
    EXPECT_TRUE(*o) << "a panel reference is missing";
  }
  EXPECT_TRUE(p.AmmoText && p.money && p.playerPosition);
  EXPECT_TRUE(hudUi.staminaBar && hudUi.healthBar && hudUi.RankText && hudUi.totalKill && hudUi.targetKill &&
              hudUi.moneyCounter);
  EXPECT_TRUE(hudUi.mapUI.miniMapView && hudUi.mapUI.bigMapView && hudUi.mapUI.mapPlane);
  EXPECT_TRUE(hudUi.vehicleUI.tachometerNeedle && hudUi.vehicleUI.barShiftGUI && hudUi.vehicleUI.speedText &&
              hudUi.vehicleUI.gearText);
  // Both statics must point at the HUD just built, not at one left from an earlier test.
  EXPECT_EQ(GameUI::Instance.Get(), hud.ui);
  EXPECT_EQ(GameControl::manager.Get(), hud.control);
  EXPECT_EQ(hud.control->gameObject(), hud.ui->gameObject()) << "the HUD asks its own object's GameControl";
  ASSERT_NE(hud.touch, nullptr);
  // The same count as the list of expected zone names in the on-foot layout test below.
  EXPECT_EQ(hud.touch->zoneCount(), 15);
  EXPECT_LT(hud.ui->mapUI.bigMapView->orthographicSize, 0) << "the big map is drawn with negative sizes";
}

// Every control a thumb presses, with all panels open at once, on a plain 720p screen and on a phone with
// a notch and rounded corners.
TEST_F(GameHudPrefabTest, TouchTargetsAreLargeEnoughAndClearOfTheSafeAreaInsets) {
  // Done once before the loop: the panels stay open for both screen sizes.
  ShowAll(hud.root->transform());
  for (auto [w, h, insets] : {std::tuple{1280, 720, UiInsets{}}, {1560, 720, UiInsets{90, 0, 60, 24}}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Screen(w, h, insets);
    // No frame runs after the resize, so the layout is updated by hand before any corners are
    // read.
    ui.UpdateLayout();
    // Both cases are 720 high, so scale is 1 here; it would matter for a case with another height,
    // for example 2 at 1440.
    const float scale = h / 720.0f;  // px per canvas unit: the height matches the reference
    int checked = 0;
    for (Selectable* s : hud.root->GetComponentsInChildren<Selectable>(true)) {
      // The cast gives null for anything that is not a slider, so buttons and zones go on to the
      // checks, as does a slider that can be moved.
      auto* bar = dynamic_cast<Slider*>(s);
      if (bar && !bar->interactable) continue;  // health and stamina bars are not pressed
      RectTransform* r = s->rectTransform();
      ASSERT_NE(r, nullptr);
      Vector2 c[4];
      r->GetScreenCorners(c);
      // Corners 0 and 2 are diagonally opposite, and taking the absolute value makes their order
      // irrelevant.
      const float width = std::abs(c[2].x - c[0].x), height = std::abs(c[2].y - c[0].y);
      const std::string where = PathOf(s->transform());
      // Half a pixel of slack absorbs rounding in the layout.
      EXPECT_GE(width, GameHudPrefab::kMinTouchTarget * scale - 0.5f) << where;
      EXPECT_GE(height, GameHudPrefab::kMinTouchTarget * scale - 0.5f) << where;
      for (const Vector2& p : c) {
        // Screen y grows upwards here, so the bottom inset is the lower limit and the top inset is
        // taken off the height.
        EXPECT_GE(p.x, insets.left - 0.5f) << where;
        EXPECT_LE(p.x, w - insets.right + 0.5f) << where;
        EXPECT_GE(p.y, insets.bottom - 0.5f) << where;
        EXPECT_LE(p.y, h - insets.top + 0.5f) << where;
      }
      ++checked;
    }
    // Without a minimum count, a query that found nothing would pass the loop unnoticed.
    EXPECT_GT(checked, 40) << "the buttons, pedals, zones and the stick were all seen";
  }
}

TEST_F(GameHudPrefabTest, EveryButtonClicksExactlyOnce) {
  int buttons = 0;
  for (Button* b : hud.buttons) {
    // Repeated for every button, because the previous click may have closed the panel this one
    // sits in.
    ShowAll(hud.root->transform());
    const std::string name = PathOf(b->transform());
    SCOPED_TRACE(name);
    // Voices of earlier clicks may still be playing, so the difference is compared: 0 means a
    // silent button, 2 a press that was answered twice.
    const int before = backend->playingVoiceCount();
    EXPECT_TRUE(b->Click());
    EXPECT_EQ(backend->playingVoiceCount() - before, 1);
    ++buttons;
  }
  EXPECT_GE(buttons, 30);
}

// One row of the open and close table. The panel is a pointer to member, so a row can name it
// without a HUD and apply it later as panels.*c.panel.
struct OpenCloseCase {
  const char* open;
  const char* openUnder;
  Ref<GameObject> GameUI::Panels::*panel;
  const char* close;
  const char* closeUnder;
};

TEST_F(GameHudPrefabTest, EveryPanelOpensAndClosesFromItsButtons) {
  using P = GameUI::Panels;
  const OpenCloseCase cases[] = {
      {"btnPause", "MainPannel", &P::pausePannel, "btnResume", "PausePannel"},
      {"btnHelp", "MainPannel", &P::helpPannel, "btnGotIt", "HelpPannel"},
      {"btnInGamePannel", "MainPannel", &P::gameplayStore, "btnCloseStore", "GameplayStore"},
      {"btnAchivementBtn", "MainPannel", &P::AchivementPannel, "btnAchivementClose", "AchivementPannel"},
      {"btnGunShop", "MainPannel", &P::GunShopPannel, "CloseGunShop", "GunShopPannel"},
      {"btnBigMap", "MiniMap", &P::bigMap, "CloseBigMap", "BigMap"},
  };
  GlobalConstant::isOnGunShopingPoint = true;  // shows the gun shop's entry
  hud.ui->toturailImg->SetActive(false);
  for (const OpenCloseCase& c : cases) {
    SCOPED_TRACE(c.open);
    // Gives the HUD an update to react to the flag set above, or to the close in the previous row,
    // before the next press.
    Frames(1);
    ASSERT_TRUE(Shown(hud.ui->panels.mainPannel));
    ASSERT_TRUE(Click(c.open, c.openUnder));
    EXPECT_TRUE(Shown(hud.ui->panels.*c.panel));
    // The big map is left out: nothing is required of the main panel while it is open.
    if (c.panel != &P::bigMap) {
      EXPECT_FALSE(Shown(hud.ui->panels.mainPannel));
    }
    ASSERT_TRUE(Click(c.close, c.closeUnder));
    EXPECT_FALSE(Shown(hud.ui->panels.*c.panel));
    EXPECT_TRUE(Shown(hud.ui->panels.mainPannel));
    // Checked after closing, so a panel that stopped the game cannot leave it stopped for the next
    // row.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(GlobalConstant::isPause);
  }
  // The video offers open from inside the store.
  ASSERT_TRUE(Click("btnInGamePannel"));
  ASSERT_TRUE(Click("OpenVideoStore"));
  // Find also returns hidden buttons, so the close button's visibility can stand for that of the
  // video offers, both open and closed.
  EXPECT_TRUE(Find("CloseVideoStore")->gameObject()->activeInHierarchy());
  ASSERT_TRUE(Click("CloseVideoStore"));
  EXPECT_FALSE(Find("CloseVideoStore")->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Shown(hud.ui->panels.gameplayStore));
}

TEST_F(GameHudPrefabTest, ThePauseSettingSwitchesTheControlModeAndSaysWhichIsLive) {
  ASSERT_TRUE(Click("btnPause"));
  Button* choice = Find("ControlMode", "PausePannel");
  ASSERT_NE(choice, nullptr);
  const Text* label = choice->transform()->Find("Label")->gameObject()->GetComponent<Text>();
  const ControlMode first = hud.control->controlMode;
  Frames(1);
  // A copy, since the press changes the text of the same label.
  const std::string firstLabel = label->text;
  ASSERT_TRUE(choice->Click());
  EXPECT_NE(hud.control->controlMode, first);
  EXPECT_EQ(GameControl::startControlMode, hud.control->controlMode) << "kept for the next scenes";
  // No frame runs between the press and this check, so the click itself has to rewrite the label.
  EXPECT_NE(label->text, firstLabel);
  EXPECT_NE(label->text.find(hud.control->controlMode == ControlMode::touch ? "TOUCH" : "KEYS"),
            std::string::npos);
  // There are two modes to switch between, so a second press must lead back to the first.
  ASSERT_TRUE(choice->Click());
  EXPECT_EQ(hud.control->controlMode, first);
  // This static outlives the test and the fixture does not reset it, so it is set by hand for the
  // HUDs built later.
  GameControl::startControlMode = ControlMode::simple;
}

TEST_F(GameHudPrefabTest, TheSuccessButtonsWaitForTheCountedReward) {
  hud.ui->toturailImg->SetActive(false);
  GlobalConstant::isGameSuccess = true;
  Frames(1);
  // At 60 frames a second 3 s is 180 frames, so 185 leaves five to spare.
  Frames(185);  // the 3 s before the panel
  ASSERT_TRUE(Shown(hud.ui->panels.gameSuccess));
  Button* next = Find("btnNext", "GameSuccess");
  // The panel is open but the reward is still counting; the 120 frames below give it two more
  // seconds.
  EXPECT_FALSE(next->gameObject()->activeInHierarchy());
  Frames(120);
  EXPECT_TRUE(next->gameObject()->activeInHierarchy());
  // This is the whole balance, not a difference, so it relies on the fixture's save starting
  // without coins.
  EXPECT_EQ(Data::Instance().GetCoins(), 500);
}

// ---------------------------------------------------------------- the panel layout file

void ButtonNamesOf(const std::vector<PanelWidgetDefinition>& widgets, std::set<std::string>& out) {
  // Goes down through nested widgets and ends at those without children. The set keeps bare names,
  // so two buttons of one name in different panels become one entry.
  for (const PanelWidgetDefinition& w : widgets) {
    if (w.type == PanelWidgetType::Button) out.insert(w.name);
    ButtonNamesOf(w.children, out);
  }
}

TEST(HudLayoutFileTest, EveryNameTheDispatcherAnswersHasAButtonInTheData) {
  std::optional<std::string> text = ContentData::Read(GameHudPrefab::kLayoutFile);
  ASSERT_TRUE(text);
  LoadResult<PanelDefinition> definition = PanelDefinition::Parse(*text, GameHudPrefab::kLayoutFile);
  ASSERT_TRUE(definition) << definition.error();
  std::set<std::string> buttons;
  ButtonNamesOf(definition->widgets, buttons);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(GameUI::ButtonNames().empty());
  for (std::string_view name : GameUI::ButtonNames()) {
    // The set is keyed by std::string and cannot be searched with a string_view directly, hence
    // the conversion.
    EXPECT_TRUE(buttons.contains(std::string(name))) << "no button " << name << " in the HUD's layout";
  }
}

TEST_F(GameHudPrefabTest, EveryWidgetThePrefabBindsIsInTheDataAndEveryButtonIsAnswered) {
  // The build reports its problems in this string, among them a bound widget that is missing and a
  // button nothing answers, so an empty one covers both directions.
  EXPECT_EQ(hud.error, "");
}

struct BrokenLayoutCase {
  const char* from;  // replaced once in the real file
  const char* to;
  const char* error;
};

TEST_F(GameHudPrefabTest, ABrokenLayoutIsOneErrorLineAndTheHudStillRuns) {
  std::optional<std::string> text = ContentData::Read(GameHudPrefab::kLayoutFile);
  ASSERT_TRUE(text);
  // The rows break the layout in four ways: a bound widget renamed, a field its widget type does
  // not have, a button name with no answer, and a value of the wrong type.
  const BrokenLayoutCase cases[] = {
      {R"("name": "Coins")", R"("name": "Coin")", "ui/hud.json: widget MainPannel/Coins: no such widget"},
      {R"("name": "Needle", "anchor")", R"("name": "Needle", "text": "x", "anchor")",
       "ui/hud.json: widget Tachometer/Dial/Needle: text: not a field of image widgets"},
      {R"("name": "btnGotIt")", R"("name": "btnGotItNow")",
       "ui/hud.json: widget btnGotItNow: a button nothing answers"},
      {R"("name": "Reward", "text": "0")", R"("name": "Reward", "text": 0)",
       "ui/hud.json: widget GameSuccess/Card/Reward: text: expected a string or a list of lines"},
  };
  for (const BrokenLayoutCase& c : cases) {
    SCOPED_TRACE(c.to);
    std::string broken = *text;
    const size_t at = broken.find(c.from);
    // If the layout no longer contains the text to be replaced, the row would test nothing, and
    // replace would throw at npos.
    ASSERT_NE(at, std::string::npos);
    broken.replace(at, std::string(c.from).size(), c.to);
    // Built while the fixture's own HUD is still there.
    GameHud other = GameHudPrefab::BuildWithLayout(broken);
    EXPECT_EQ(other.error, c.error);
    // Lets the damaged HUD go through its updates, where a use of the missing widget would
    // surface.
    Frames(2);
  }
  // An absent text stands for a layout that could not be read, so no panel is built at all.
  GameHud unread = GameHudPrefab::BuildWithLayout(std::nullopt);
  EXPECT_EQ(unread.error, "ui/hud.json: cannot be read");
  EXPECT_FALSE(unread.ui->panels.mainPannel);
  Frames(2);
  unread.ui->btnClick("btnPause");  // a HUD without panels answers its buttons all the same
  EXPECT_TRUE(GlobalConstant::isPause);
}

// ---------------------------------------------------------------- the on-foot touch layout

TEST(OnFootTouchLayoutTest, ZonesStandForTheirButtonsByIndex) {
  std::optional<std::string> text = ContentData::Read(GameHudPrefab::kTouchLayoutFile);
  ASSERT_TRUE(text);
  std::string error;
  std::optional<TouchLayout> layout = TouchLayout::Parse(*text, error);
  ASSERT_TRUE(layout) << error;
  const char* expected[] = {"Fire1", "switchGun", "SwichControlShoot", "Jump",  "Run",          "punch",
                            "kick",  "Rope",      "SwichControlFight", "Dance", "ExerciseExit", "Fly",
                            "Land",  "AreaMagic", "LaserMagic"};
  // The sizes must agree before the loop below indexes zones by the length of expected.
  ASSERT_EQ(layout->zones.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(layout->zones[i].button, expected[i]) << i;
  ASSERT_EQ(layout->sticks.size(), 1u);
  EXPECT_EQ(layout->sticks[0].horizontal, "Horizontal");
  EXPECT_EQ(layout->sticks[0].vertical, "Vertical");
  EXPECT_TRUE(layout->look.present);

  // The hero starts in fight control: the shoot group hidden, the fight group shown, the club and the gym
  // controls hidden, the powers (fly, land, the two casts) shown. (Zone 2 is shown by the gun set once a gun
  // is owned.)
  for (int i : {0, 1, 2, 8, 9, 10}) EXPECT_FALSE(layout->zones[static_cast<size_t>(i)].shown) << i;
  // Together the two lists name each of the 15 zones once, so a change to any zone's starting
  // state is noticed.
  for (int i : {3, 4, 5, 6, 7, 11, 12, 13, 14}) EXPECT_TRUE(layout->zones[static_cast<size_t>(i)].shown) << i;

  // Zones that share a place are alternatives that are never offered together.
  auto group = [](int i) {
    // A switch belongs to the mode it leaves: zone 8, SwichControlFight, is offered during shoot
    // control, and zone 2, SwichControlShoot, during fight control. Zones in group 0 may not
    // overlap anything.
    if (i == 0 || i == 1 || i == 8) return 1;  // shoot control
    if (i == 2 || i == 5 || i == 6) return 2;  // fight control
    if (i == 9 || i == 10) return 3;           // club or gym, one at a time
    return 0;
  };
  for (size_t a = 0; a < layout->zones.size(); ++a) {
    // Starting at a + 1 visits each pair once and never compares a zone with itself: 15 zones give
    // 105 pairs.
    for (size_t b = a + 1; b < layout->zones.size(); ++b) {
      const TouchRectLayout& ra = layout->zones[a].rect;
      const TouchRectLayout& rb = layout->zones[b].rect;
      // Positions are offsets from the anchor, so they can be compared only between zones with the
      // same one.
      if (ra.anchorMin != rb.anchorMin) continue;
      const Vector2 gap = glm::abs(ra.position - rb.position);
      // Two rectangles overlap when their centres are closer than half the summed sizes on both
      // axes. Two 100 wide overlap in x at a distance of 90, but at 100 they merely touch.
      const bool overlap = gap.x < (ra.size.x + rb.size.x) / 2 && gap.y < (ra.size.y + rb.size.y) / 2;
      if (!overlap) continue;
      const int ga = group(static_cast<int>(a)), gb = group(static_cast<int>(b));
      // Shoot and fight zones may share a place with each other but not within their own group,
      // whose members can be on screen together. The club and gym zones may share one between
      // themselves.
      EXPECT_TRUE((ga == 1 && gb == 2) || (ga == 2 && gb == 1) || (ga == 3 && gb == 3))
          << "zones " << a << " and " << b << " overlap";
    }
  }
}

}  // namespace
}  // namespace tc::test
