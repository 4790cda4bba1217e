#pragma once
// The menu scene's parts as built, for the scene's own wiring and for tests that drive the menu.
#include <string>

#include "engine/ui/PanelLayout.h"

namespace tc {

class Canvas;
class MainMenu;
class Scene;

struct MenuScene {
  MainMenu* menu = nullptr;
  Canvas* canvas = nullptr;
  PanelLayout layout;  // content/data/ui/main_menu.json

  // Builds the whole menu into the active scene; a bad panel file leaves one error line and the backdrop.
  static MenuScene Build();
};

}  // namespace tc
