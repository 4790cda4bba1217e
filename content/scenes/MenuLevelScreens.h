#pragma once
// The menu's level screens, one per mode with levels, built into the empty screens of the menu's panel
// file: a heading, a row of level tiles (each a button over a lock; the screen's LevelSelection opens the
// unlocked ones), and a back button. The mega-ramp screen's three rides and every level tile are wired to
// the menu's level entry points here.
namespace tc {

class MainMenu;
class PanelLayout;

// Levels on the screens of modes whose contents do not say: one race grid, three fight levels.
inline constexpr int kRaceLevels = 1;
inline constexpr int kFightLevels = 3;

void BuildMenuLevelScreens(PanelLayout& layout, MainMenu& menu);

}  // namespace tc
