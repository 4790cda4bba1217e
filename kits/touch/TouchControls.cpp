/*
 * Builds live UI objects from a TouchLayout and turns one finger's movement into look axis values.
 * Both loaders parse and then hand over to Apply, which tears down the old controls, builds the
 * new ones, declares their names and sets what is shown. The stored layout_ is shared state:
 * declaring and forgetting names both walk it, and UpdateLook takes its axis names and sensitivity
 * from it. Names last from Awake or Apply until OnDestroy, while registration with the
 * TouchInputSystem follows OnEnable and OnDisable.
 */
#include "kits/touch/TouchControls.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "kits/touch/TouchButtonZone.h"
#include "kits/touch/TouchInputSystem.h"
#include "kits/touch/TouchStick.h"

namespace tc {
namespace {

constexpr int kDiscSize = 64;  // px

// A white disc with a soft rim: the touch controls are drawn from it (no picture files are shipped).
std::shared_ptr<Texture2D> Disc() {
  // Built on the first call and shared by the rings, knobs and round zones after that.
  static std::shared_ptr<Texture2D> disc = [] {
    auto texture = std::make_shared<Texture2D>();
    texture->image = Image(kDiscSize, kDiscSize);
    const float r = kDiscSize * 0.5f;
    for (int y = 0; y < kDiscSize; ++y) {
      for (int x = 0; x < kDiscSize; ++x) {
        // Distance is taken from the pixel's centre, hence the 0.5, and alpha falls from full to 0
        // over the last pixel of the radius. With r = 32, pixel (63, 32) lies about 31.5 away, so
        // its coverage is about 0.5 and its alpha 126; the corners come out at 0.
        const float d =
            glm::length(Vector2(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r));
        const float coverage = std::clamp(r - d, 0.0f, 1.0f);
        texture->image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(coverage * 255.0f)});
      }
    }
    return texture;
  }();
  return disc;
}

void Place(RectTransform& rt, const TouchRectLayout& entry) {
  rt.anchorMin = entry.anchorMin;
  rt.anchorMax = entry.anchorMax;
  rt.pivot = entry.pivot;
  rt.anchoredPosition = entry.position;
  rt.sizeDelta = entry.size;
}

}  // namespace

// Leaves namesDeclared_, the look pointer, padHidden_ and the warnings at their defaults. A copied
// namesDeclared_ would make the copy's Awake skip declaring, and its OnDestroy would then remove
// names it had never added.
TouchControls::TouchControls(const TouchControls& other)
    : Behaviour(other),
      lookEnabled(other.lookEnabled),
      layout_(other.layout_),
      hasLayout_(other.hasLayout_),
      canvas_(other.canvas_),
      lookArea_(other.lookArea_),
      zones_(other.zones_),
      sticks_(other.sticks_) {}

bool TouchControls::LoadLayout(const nlohmann::json& json, std::string& error) {
  std::optional<TouchLayout> layout = TouchLayout::FromJson(json, error);
  if (!layout) {
    Log::Error(error);
    return false;
  }
  return Apply(*layout);
}

bool TouchControls::LoadLayoutText(std::string_view json, std::string& error) {
  std::optional<TouchLayout> layout = TouchLayout::Parse(json, error);
  if (!layout) {
    Log::Error(error);
    return false;
  }
  return Apply(*layout);
}

bool TouchControls::Apply(const TouchLayout& layout) {
  // Let go of whatever the old controls hold before they go.
  for (auto& z : zones_) {
    if (z) z->SetShown(false);
  }
  for (auto& s : sticks_) {
    if (s) s->SetShown(false);
  }
  // Has to run before layout_ is replaced, because the names to remove are read from the old
  // layout.
  ForgetNames();
  if (Canvas* old = canvas_.Get()) {
    old->gameObject()->SetActive(false);  // gone from drawing and input now, removed at the frame's end
    Destroy(old->gameObject());
  }
  zones_.clear();
  sticks_.clear();
  // A finger already dragging is dropped and must go down again, since UpdateLook claims a pointer
  // only in its Began phase.
  lookPointer_ = kNoPointer;

  layout_ = layout;
  hasLayout_ = true;
  Canvas* canvas = UiFactory::CreateCanvas("TouchCanvas", transform());
  canvas->sortOrder = layout.sortOrder;
  canvas->referenceResolution = layout.referenceResolution;
  canvas_ = canvas;
  // SetPadHidden returns early when the value has not changed, so a set rebuilt during gamepad use
  // would stay visible if it were not hidden here.
  if (padHidden_) canvas->gameObject()->SetActive(false);
  lookArea_ = nullptr;
  if (layout.look.present) {
    RectTransform* look = UiFactory::CreateRect("LookArea", canvas->transform());
    Place(*look, layout.look.rect);
    lookArea_ = look;
  }
  for (const TouchStickLayout& entry : layout.sticks) {
    RectTransform* area = UiFactory::CreateRect(entry.name, canvas->transform());
    Place(*area, entry.rect);
    auto* stick = area->gameObject()->AddComponent<TouchStick>();
    stick->horizontalAxis = entry.horizontal;
    stick->verticalAxis = entry.vertical;
    stick->radius = entry.radius;
    stick->deadZone = entry.deadZone;
    stick->floating = entry.floating;
    UiImage* ring = UiFactory::CreateImage("Base", area->transform(), entry.color);
    ring->sprite = Disc();
    // Neither picture takes raycasts, which leaves touches to the area object that carries the
    // stick.
    ring->raycastTarget = false;
    ring->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, Vector2(entry.radius * 2));
    // The knob gets twice the ring's alpha, capped at 1: the default 0.4 gives 0.8. At radius 90
    // the ring is 180 units wide and the knob 81.
    UiImage* knob = UiFactory::CreateImage(
        "Knob", area->transform(),
        {entry.color.r, entry.color.g, entry.color.b, std::min(1.0f, entry.color.a * 2)});
    knob->sprite = Disc();
    knob->raycastTarget = false;
    knob->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, Vector2(entry.radius * 0.9f));
    stick->base = ring->GetComponent<RectTransform>();
    stick->knob = knob->GetComponent<RectTransform>();
    stick->targetGraphic = knob;
    sticks_.emplace_back(stick);
  }
  for (const TouchZoneLayout& entry : layout.zones) {
    UiImage* image = UiFactory::CreateImage(entry.name, canvas->transform(), entry.color);
    if (entry.round) image->sprite = Disc();
    Place(*image->GetComponent<RectTransform>(), entry.rect);
    auto* zone = image->gameObject()->AddComponent<TouchButtonZone>();
    zone->buttonName = entry.button;
    zone->targetGraphic = image;
    if (!entry.label.empty()) {
      // A quarter of the shorter side, but at least 10: a 120 by 120 zone gets 30, a 60 by 30 zone
      // gets 10 instead of 7.5. On a stretched zone the size is only what is added to the anchor
      // box and may be 0, so the minimum applies there too.
      Text* label =
          UiFactory::CreateText("Label", image->transform(), entry.label,
                                std::max(10.0f, std::min(entry.rect.size.x, entry.rect.size.y) * 0.25f));
      label->alignment = TextAnchor::MiddleCenter;
      label->fontStyle = FontStyle::Bold;
      label->wrap = false;
      label->GetComponent<RectTransform>()->Stretch();
    }
    zones_.emplace_back(zone);
  }
  // Names are declared before SetShown runs, so a control that reaches for its axis or button
  // there finds it. If Awake comes later, it sees namesDeclared_ and adds nothing twice.
  DeclareNames();
  // The loops above add one control per layout entry in the same order, so index i means the same
  // stick or zone in both lists.
  for (size_t i = 0; i < layout.sticks.size(); ++i) sticks_[i]->SetShown(layout.sticks[i].shown);
  for (size_t i = 0; i < layout.zones.size(); ++i) zones_[i]->SetShown(layout.zones[i].shown);
  return true;
}

// Adding and removing share this walk, so they cover the same names. A name that appears twice,
// say in a zone and in the buttons list, is passed twice both times, which keeps the add and
// remove calls balanced.
template <class OnAxis, class OnButton>
void TouchControls::ForEachName(OnAxis&& onAxis, OnButton&& onButton) const {
  if (layout_.look.present) {
    onAxis(layout_.look.horizontal);
    onAxis(layout_.look.vertical);
  }
  for (const TouchStickLayout& s : layout_.sticks) {
    onAxis(s.horizontal);
    onAxis(s.vertical);
  }
  for (const TouchZoneLayout& z : layout_.zones) onButton(z.button);
  for (const std::string& b : layout_.buttons) onButton(b);
  for (const std::string& a : layout_.axes) onAxis(a);
}

void TouchControls::DeclareNames() {
  if (namesDeclared_ || !hasLayout_) return;
  VirtualInput& input = TouchInputSystem::Get().input();
  ForEachName([&](const std::string& n) { input.AddAxis(n); },
              [&](const std::string& n) { input.AddButton(n); });
  namesDeclared_ = true;
}

void TouchControls::ForgetNames() {
  if (!namesDeclared_) return;
  namesDeclared_ = false;
  // Find is used so that teardown does not bring the system into being; if it is already gone,
  // there is nothing to remove the names from.
  TouchInputSystem* system = TouchInputSystem::Find();
  if (system == nullptr) return;
  VirtualInput& input = system->input();
  ForEachName([&](const std::string& n) { input.RemoveAxis(n); },
              [&](const std::string& n) { input.RemoveButton(n); });
}

bool TouchControls::InRange(int index, int count, const char* kind) {
  if (index >= 0 && index < count) return true;
  // The key joins kind and index, as in "zone7", so a bad zone and a bad stick warn separately.
  // Apply does not clear warned_, so an index reported under one layout stays quiet under the
  // next.
  const std::string key = std::string(kind) + std::to_string(index);
  if (warned_.insert(key).second) {
    Log::Warning("touch controls: no ", kind, " ", index, " (the layout has ", count, ")");
  }
  return false;
}

void TouchControls::SetPadHidden(bool hidden) {
  if (hidden == padHidden_) return;  // a canvas the game switched off itself stays off
  padHidden_ = hidden;
  if (Canvas* c = canvas_.Get()) c->gameObject()->SetActive(!hidden);
}

Canvas* TouchControls::canvas() const { return canvas_.Get(); }
RectTransform* TouchControls::lookArea() const { return lookArea_.Get(); }

TouchButtonZone* TouchControls::zone(int index) {
  return InRange(index, zoneCount(), "zone") ? zones_[static_cast<size_t>(index)].Get() : nullptr;
}

TouchStick* TouchControls::stick(int index) {
  return InRange(index, stickCount(), "stick") ? sticks_[static_cast<size_t>(index)].Get() : nullptr;
}

void TouchControls::SetZoneShown(int index, bool shown) {
  if (TouchButtonZone* z = zone(index)) z->SetShown(shown);
}

void TouchControls::SetStickShown(int index, bool shown) {
  if (TouchStick* s = stick(index)) s->SetShown(shown);
}

// Follows the claimed pointer if there is one; otherwise zeroes the axes left from the last drag
// and looks for a new finger to claim.
void TouchControls::UpdateLook(const UiSystem& ui, VirtualInput& input) {
  const RectTransform* area = lookArea_.Get();
  if (area == nullptr) return;
  const std::string& h = layout_.look.horizontal;
  const std::string& v = layout_.look.vertical;
  if (lookPointer_ != kNoPointer) {
    const UiSystem::PointerState* p = ui.FindPointer(lookPointer_);
    if (p != nullptr && lookEnabled && isActiveAndEnabled()) {
      // Dividing by the canvas scale turns pixels into canvas units, so the same layout feels
      // alike across resolutions. A 30 px move at scale 1.5 is 20 units, and sensitivity 0.1 makes
      // that 2. The lower bound prevents division by zero.
      const Vector2 d = p->deltaPx / std::max(area->canvasScale(), 1e-6f) * layout_.look.sensitivity;
      input.SetAxis(h, d.x);
      input.SetAxis(v, d.y);
      lookWritten_ = true;
      // The last movement is still written on the frame the finger lifts; the next call finds no
      // pointer and resets the axes.
      if (p->phase == PointerPhase::Ended) lookPointer_ = kNoPointer;
      return;
    }
    lookPointer_ = kNoPointer;
  }
  // Zero is written once after a drag, not every frame, so values that other code sets on these
  // axes are not overwritten while no finger is looking.
  if (lookWritten_) {
    input.SetAxis(h, 0);
    input.SetAxis(v, 0);
    lookWritten_ = false;
  }
  if (!lookEnabled || !isActiveAndEnabled() || !area->gameObject()->activeInHierarchy()) return;
  for (const UiSystem::PointerState& p : ui.pointers()) {
    // Only a touch that starts inside the area counts; one that slides in from outside is ignored.
    // Claiming writes no delta yet: movement is reported from the next call on.
    if (p.phase == PointerPhase::Began && !p.pressedOnUi && area->ContainsScreenPoint(p.positionPx)) {
      lookPointer_ = p.id;
      break;
    }
  }
}

void TouchControls::Awake() { DeclareNames(); }

void TouchControls::OnEnable() { TouchInputSystem::Get().AddControls(this); }

void TouchControls::OnDisable() {
  if (TouchInputSystem* system = TouchInputSystem::Find()) system->RemoveControls(this);
}

// Disabling alone keeps the names declared, so game code can go on using them while the controls
// are switched off.
void TouchControls::OnDestroy() { ForgetNames(); }

}  // namespace tc
