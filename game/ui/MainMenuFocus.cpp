/*
 * Keyboard and pad presses become calls to Move, Confirm and Back, and the outcome is drawn as a
 * ring in LateUpdate. Each of these works from a fresh candidate list, built from the first active
 * modal or else the whole canvas, so a card opened or closed between two calls takes effect at
 * once. The remembered focus is only a hint: it counts while its control is interactable and still
 * among the candidates.
 */
#include "game/ui/MainMenuFocus.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/ui/MenuLook.h"

namespace tc {
namespace {

constexpr float kRingPad = 6;            // canvas units between a control and its ring
constexpr float kSliderSteps = 20;       // presses from one end of a slider to the other
// A control 100 units straight ahead scores 100, while one 60 ahead and 30 to the side scores 60 +
// 30 * 2.5 = 135, so the straight one wins.
constexpr float kSidewaysWeight = 2.5f;  // how much a sideways offset counts against a candidate

Vector2 Centre(const Selectable* s) { return s->rectTransform()->canvasBounds().center(); }

}  // namespace

GameObject* MainMenuFocus::Scope() const {
  for (const Ref<GameObject>& modal : modals) {
    if (modal && modal->activeInHierarchy()) return modal.Get();
  }
  return canvas ? canvas->gameObject() : nullptr;
}

// Buttons come before sliders, and Move keeps the earlier entry when two scores are equal. Without
// a scope the list is empty and navigation does nothing.
std::vector<Selectable*> MainMenuFocus::Candidates() const {
  std::vector<Selectable*> out;
  GameObject* scope = Scope();
  if (!scope) return out;
  for (Button* b : scope->GetComponentsInChildren<Button>()) {
    if (b->IsInteractable()) out.push_back(b);
  }
  for (Slider* s : scope->GetComponentsInChildren<Slider>()) {
    if (s->IsInteractable()) out.push_back(s);
  }
  return out;
}

Selectable* MainMenuFocus::focused() const {
  Selectable* f = focus_.Get();
  if (!f || !f->IsInteractable()) return nullptr;
  // A control beneath an open card can still be interactable, so membership is tested too. focus_
  // itself is left alone, and unless it is moved meanwhile the old focus returns when the card
  // closes.
  const std::vector<Selectable*> all = Candidates();
  return std::find(all.begin(), all.end(), f) != all.end() ? f : nullptr;
}

void MainMenuFocus::Move(Vector2 direction) {
  const std::vector<Selectable*> all = Candidates();
  if (all.empty()) return;
  Selectable* from = focused();
  if (!from) {
    // The first press only shows where the focus is: the topmost, then leftmost control.
    focus_ = *std::min_element(all.begin(), all.end(), [](Selectable* a, Selectable* b) {
      const Vector2 ca = Centre(a), cb = Centre(b);
      return ca.y != cb.y ? ca.y > cb.y : ca.x < cb.x;
    });
    return;
  }
  // Only a purely horizontal press changes the value, by a twentieth of the range (0.05 on a 0..1
  // slider); up and down still leave the slider.
  if (auto* slider = dynamic_cast<Slider*>(from); slider && direction.x != 0 && direction.y == 0) {
    slider->SetValue(slider->value() + direction.x * (slider->maxValue - slider->minValue) / kSliderSteps);
    return;
  }
  const Vector2 origin = Centre(from);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* s : all) {
    if (s == from) continue;
    const Vector2 d = Centre(s) - origin;
    const float along = glm::dot(d, direction);
    // Drops controls behind the origin or level with it, which would otherwise win with a tiny or
    // negative score.
    if (along <= 1) continue;
    const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
    const float score = along + sideways * kSidewaysWeight;
    if (!best || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  if (best) focus_ = best;
}

bool MainMenuFocus::Confirm() {
  // A focused slider or no focus at all gives null here, and the press reports false.
  auto* button = dynamic_cast<Button*>(focused());
  return button && button->Click();
}

bool MainMenuFocus::Back() {
  const std::vector<Selectable*> all = Candidates();
  // Names form the outer loop, so their order in kBackButtons decides, not the order of the
  // controls on screen.
  for (std::string_view name : kBackButtons) {
    for (Selectable* s : all) {
      auto* button = dynamic_cast<Button*>(s);
      if (button && button->gameObject()->name() == name) return button->Click();
    }
  }
  return false;
}

void MainMenuFocus::Update() {
  const GamepadState& pad = InputSystem::Get().gamepad();
  const std::array<bool, 6> held = {pad.Held(GamepadButton::DpadUp),   pad.Held(GamepadButton::DpadDown),
                                    pad.Held(GamepadButton::DpadLeft), pad.Held(GamepadButton::DpadRight),
                                    pad.Held(GamepadButton::South),    pad.Held(GamepadButton::East)};
  const auto padDown = [&](size_t i) { return held[i] && !padHeld_[i]; };
  const bool up = Input::GetKeyDown(KeyCode::Up) || Input::GetKeyDown(KeyCode::W) || padDown(0);
  const bool down = Input::GetKeyDown(KeyCode::Down) || Input::GetKeyDown(KeyCode::S) || padDown(1);
  const bool left = Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::A) || padDown(2);
  const bool right = Input::GetKeyDown(KeyCode::Right) || Input::GetKeyDown(KeyCode::D) || padDown(3);
  const bool confirm = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) || padDown(4);
  const bool back = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Backspace) || padDown(5);
  // Stored only after every padDown call, since the lambda compares against last frame's state;
  // stored earlier, no pad press would register.
  padHeld_ = held;

  if (up) Move({0, 1});
  if (down) Move({0, -1});
  if (left) Move({-1, 0});
  if (right) Move({1, 0});
  if (confirm) Confirm();
  if (back) Back();
}

void MainMenuFocus::LateUpdate() {
  if (!ring) return;
  Selectable* f = Input::LastDevice() == InputDevice::Touch ? nullptr : focused();
  ring->gameObject()->SetActive(f != nullptr);
  if (!f || !canvas) return;
  const UiRect bounds = f->rectTransform()->canvasBounds();
  const UiRect& root = canvas->rootRect();
  RectTransform* r = ring->GetComponent<RectTransform>();
  // With anchors and pivot at the lower left, the position is a plain offset from the root
  // rectangle's corner.
  r->SetAnchors({0, 0}, {0, 0});
  r->pivot = {0, 0};
  r->anchoredPosition = {bounds.x - root.x - kRingPad, bounds.y - root.y - kRingPad};
  const Vector2 size{bounds.width + 2 * kRingPad, bounds.height + 2 * kRingPad};
  // The sprite is made for one exact size, so it is replaced only when the size changes, not on
  // every move.
  if (r->sizeDelta != size) {
    r->sizeDelta = size;
    ring->sprite = look::RoundedRing(size);
  }
}

}  // namespace tc
