#pragma once
// Keyboard and gamepad through the menu: the arrows (or WASD, or the pad's d-pad) move a focus ring to the
// nearest control in that direction, Return or Space (the pad's bottom button) presses the focused button,
// and Escape or Backspace (the pad's right button) presses the screen's back button. Left and right on a
// focused slider move its value instead. While a card (the wipe-data question, the store, achievements,
// settings) is open, only its controls take the focus. The first direction pressed only shows the ring.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Canvas;
class GameObject;
class Selectable;
class UiImage;

class MainMenuFocus : public Behaviour {
  TC_COMPONENT(MainMenuFocus)

 public:
  Ref<Canvas> canvas;
  std::vector<Ref<GameObject>> modals;  // topmost first: the first shown one holds the focus
  Ref<UiImage> ring;                    // drawn round the focused control

  // The back buttons, by name, in the order they are looked for.
  static constexpr std::array<std::string_view, 8> kBackButtons = {
      "btnNo",   "BtnStoreback", "BtnAchivementBack", "btnBackSetting",
      "BtnBack", "BtnbackMode",  "btnSkip",           "btnErrorOk"};

  void Update() override;
  void LateUpdate() override;

  Selectable* focused() const;
  // Moves the focus as a direction press would (x right, y up).
  void Move(Vector2 direction);
  bool Confirm();
  bool Back();

 private:
  GameObject* Scope() const;
  std::vector<Selectable*> Candidates() const;

  Ref<Selectable> focus_;
  std::array<bool, 6> padHeld_{};  // up, down, left, right, confirm, back last frame
};

}  // namespace tc
