/*
 * Fills the level screens of an already loaded PanelLayout with headings, tiles and back buttons,
 * working from one table row per mode. Each screen gets a LevelSelection of its own, which is
 * handed the tiles and the locks under them. A tile click goes first to that LevelSelection and
 * then to the MainMenu entry point for the mode. The mega-ramp screen already has its buttons in
 * the layout, so it is only wired. A screen the layout does not have is skipped and the rest are
 * still built.
 */
#include "content/scenes/MenuLevelScreens.h"

#include <string>

#include "content/modes/ModeContents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/missions/LevelSelection.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuLook.h"

namespace tc {
namespace {

constexpr Vector2 kTileSize{220, 180};  // canvas units
constexpr float kTileGap = 32;          // canvas units

// Picks the MainMenu call a tile click ends in: Level passes the index to LevelBtnClick, Stunt
// passes it to StuntMode, and Race calls RaceingMode, which takes no index.
enum class Entry { Level, Race, Stunt };

struct ScreenSpec {
  // Looked up by name in the layout, so it must match the panel file; otherwise the row builds
  // nothing.
  const char* panel;
  const char* heading;
  LevelSelection::Mode mode;
  int levels;
  Entry entry;
};

const ScreenSpec kScreens[] = {
    {"ChaseLevels", "CHASE", LevelSelection::Mode::Chasing, kChaseLevels, Entry::Level},
    {"ShootLevels", "SHOOTING", LevelSelection::Mode::Shooting, kShootingLevels, Entry::Level},
    {"RaceLevels", "RACING", LevelSelection::Mode::Racing, kRaceLevels, Entry::Race},
    {"FightLevels", "FIGHT", LevelSelection::Mode::Fighting, kFightLevels, Entry::Level},
    {"StuntLevels", "STUNT", LevelSelection::Mode::Stunt, kStuntLevels, Entry::Stunt},
};

// Uses one point for both anchors, so the widget keeps a fixed size, and position is measured from
// that point to the pivot. The object must already have a RectTransform.
void Place(GameObject* o, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
  auto* r = o->GetComponent<RectTransform>();
  r->SetAnchors(anchor, anchor);
  r->pivot = pivot;
  r->anchoredPosition = position;
  r->sizeDelta = size;
}

// size and color are style names resolved through look, not values. Text comes out centred and
// unwrapped; a caller that wants another alignment sets it afterwards, as BuildScreen does for its
// heading.
Text* Label(const std::string& name, Transform* parent, const std::string& text, std::string_view size,
            std::string_view color) {
  Text* t = UiFactory::CreateText(name, parent, text, look::Size(size));
  t->alignment = TextAnchor::MiddleCenter;
  t->color = look::Color(color);
  t->fontStyle = FontStyle::Bold;
  t->wrap = false;
  return t;
}

Button* BackButton(Transform* parent) {
  Button* back = UiFactory::CreateButton("BtnBack", parent, "BACK");
  Place(back->gameObject(), {0, 0}, {0, 0}, {64, 40}, {200, 64});
  auto* image = back->GetComponent<UiImage>();
  image->color = look::Color("button");
  image->sprite = look::RoundedFace({200, 64});
  // The caption is restyled only if the factory gave the button a child named Label; without one
  // the button still works.
  if (Transform* label = back->transform()->Find("Label")) {
    auto* t = label->gameObject()->GetComponent<Text>();
    t->color = look::Color("ink");
    t->fontSize = look::Size("button");
    t->fontStyle = FontStyle::Bold;
  }
  return back;
}

// Adds a heading, the LevelSelection, one lock and one button per level, and a back button to the
// panel named by spec. It adds to whatever the panel holds, so a second call would duplicate the
// widgets.
void BuildScreen(const ScreenSpec& spec, PanelLayout& layout, MainMenu& menu) {
  GameObject* panel = layout.Find(spec.panel);
  if (!panel) return;
  Transform* root = panel->transform();
  Text* heading = Label("Heading", root, spec.heading, "heading", "text");
  heading->alignment = TextAnchor::MiddleLeft;
  Place(heading->gameObject(), {0, 1}, {0, 1}, {64, -64}, {700, 64});

  auto* selection = panel->AddComponent<LevelSelection>();
  selection->mode = spec.mode;
  selection->modeSelection = layout.Find("ModeSelection");

  // The last tile has no gap after it, hence the subtraction. Three levels give 3 * 252 - 32 =
  // 724, which puts the tile centres at x = -252, 0 and 252; a single level lands at 0.
  const float width = static_cast<float>(spec.levels) * (kTileSize.x + kTileGap) - kTileGap;
  for (int i = 0; i < spec.levels; ++i) {
    const Vector2 at{-width * 0.5f + kTileSize.x * 0.5f + static_cast<float>(i) * (kTileSize.x + kTileGap),
                     -10};
    const std::string number = std::to_string(i + 1);

    UiImage* lock = UiFactory::CreateImage("Lock" + std::to_string(i), root, look::Color("panel"));
    lock->sprite = look::RoundedFace(kTileSize);
    Place(lock->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, at, kTileSize);
    Text* lockNumber = Label("Number", lock->transform(), number, "heading", "muted");
    Place(lockNumber->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 24}, {200, 60});
    Text* locked = Label("Locked", lock->transform(), "LOCKED", "caption", "danger");
    Place(locked->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {200, 40});

    // Created after the lock and at the same place and size, so that once active it covers the
    // lock.
    Button* level = UiFactory::CreateButton("Level" + std::to_string(i), root, "");
    // The click carries the zero-based index, while the tile shows i + 1: the tile marked 1 sends
    // 0.
    level->clickArgument = i;
    auto* face = level->GetComponent<UiImage>();
    face->color = look::Color(i == 0 ? "accent" : "button");
    face->sprite = look::RoundedFace(kTileSize);
    Place(level->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, at, kTileSize);
    Text* levelNumber = Label("Number", level->transform(), number, "title", "ink");
    Place(levelNumber->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 16}, {200, 90});
    Text* caption = Label("Caption", level->transform(), "LEVEL", "caption", "ink");
    Place(caption->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {200, 36});
    // Shown by the screen's LevelSelection when unlocked.
    level->gameObject()->SetActive(false);

    // Both lists grow together, so index i means the same level in each, and the same number as
    // clickArgument.
    selection->levelButtons.emplace_back(level->gameObject());
    selection->locksImg.emplace_back(lock->gameObject());

    // The listener outlives this loop, so it holds its own copies, and it tests both references at
    // the time of the click. The LevelSelection is told before the menu's entry point runs.
    const Ref<LevelSelection> screen(selection);
    const Ref<MainMenu> owner(&menu);
    const Entry entry = spec.entry;
    level->onClickInt.AddListener([screen, owner, entry](int n) {
      if (screen) screen->levelBtnClick(n);
      if (!owner) return;
      if (entry == Entry::Stunt) {
        owner->StuntMode(n);
      } else if (entry == Entry::Race) {
        owner->RaceingMode();
      } else {
        owner->LevelBtnClick(n);
      }
    });
  }

  Button* back = BackButton(root);
  back->onClick.AddListener([screen = Ref<LevelSelection>(selection)] {
    if (screen) screen->BtnBack();
  });
}

// Attaches a LevelSelection in Driving mode without tile lists, since this screen offers rides
// instead of levels. The back button and each ride are wired independently, so a missing one does
// not stop the others.
void BuildMegaRamp(PanelLayout& layout, MainMenu& menu) {
  GameObject* panel = layout.Find("MegaRampScreen");
  if (!panel) return;
  auto* selection = panel->AddComponent<LevelSelection>();
  selection->mode = LevelSelection::Mode::Driving;
  selection->modeSelection = layout.Find("ModeSelection");
  if (auto* back = layout.Bind<Button>("MegaRampScreen/BtnBack")) {
    back->onClick.AddListener([screen = Ref<LevelSelection>(selection)] {
      if (screen) screen->BtnBack();
    });
  }
  const char* rides[] = {"MonsterTruck", "FunnyVehicle", "OwnCar"};
  for (int i = 0; i < 3; ++i) {
    Button* ride = layout.Bind<Button>(std::string("MegaRampScreen/Card/") + rides[i]);
    if (!ride) continue;
    ride->clickArgument = i + 1;  // GlobalConstant::vehicleType: 1 monster truck, 2 funny vehicle, 3 own car
    ride->onClickInt.AddListener([owner = Ref<MainMenu>(&menu)](int type) {
      if (owner) owner->MegaRampBtnClick(type);
    });
  }
}

}  // namespace

void BuildMenuLevelScreens(PanelLayout& layout, MainMenu& menu) {
  for (const ScreenSpec& spec : kScreens) BuildScreen(spec, layout, menu);
  BuildMegaRamp(layout, menu);
}

}  // namespace tc
