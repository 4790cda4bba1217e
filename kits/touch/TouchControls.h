#pragma once
// The scene's touch control set: builds the zones, sticks and look area of a TouchLayout on a canvas of
// its own, declares their names to the virtual input, and shows or hides them by index. The look area
// turns a finger that went down inside it, and not on any UI element, into per-frame look deltas.
//
// The layout comes as JSON (a parsed value or text); reading a file is the content layer's business. A bad
// layout is refused with one error line and the current controls stay as they are.
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "kits/touch/TouchLayout.h"

namespace tc {

class Canvas;
class RectTransform;
class TouchButtonZone;
class TouchStick;
class UiSystem;
class VirtualInput;

class TouchControls : public Behaviour {
  TC_COMPONENT(TouchControls)

 public:
  TouchControls() = default;
  TouchControls(const TouchControls& other);

  bool lookEnabled = true;

  bool LoadLayout(const nlohmann::json& layout, std::string& error);
  bool LoadLayoutText(std::string_view json, std::string& error);
  bool Apply(const TouchLayout& layout);

  int zoneCount() const { return static_cast<int>(zones_.size()); }
  int stickCount() const { return static_cast<int>(sticks_.size()); }
  // Out of range: null, and a warning the first time.
  TouchButtonZone* zone(int index);
  TouchStick* stick(int index);
  void ShowZone(int index) { SetZoneShown(index, true); }
  void HideZone(int index) { SetZoneShown(index, false); }
  void SetZoneShown(int index, bool shown);
  void ShowStick(int index) { SetStickShown(index, true); }
  void HideStick(int index) { SetStickShown(index, false); }
  void SetStickShown(int index, bool shown);

  // Hides the whole set (drawing and touching) while the gamepad is in use, keeping each zone's and stick's
  // own shown state for when it comes back. Set by the TouchInputSystem.
  void SetPadHidden(bool hidden);
  bool padHidden() const { return padHidden_; }

  Canvas* canvas() const;
  RectTransform* lookArea() const;
  int lookPointer() const { return lookPointer_; }

  // Each frame, from the TouchInputSystem.
  void UpdateLook(const UiSystem& ui, VirtualInput& input);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static constexpr int kNoPointer = -1000;
  void DeclareNames();
  void ForgetNames();
  // Every axis and button name the layout gives, to onAxis / onButton.
  template <class OnAxis, class OnButton>
  void ForEachName(OnAxis&& onAxis, OnButton&& onButton) const;
  bool InRange(int index, int count, const char* kind);

  TouchLayout layout_;
  bool hasLayout_ = false;
  bool namesDeclared_ = false;
  Ref<Canvas> canvas_;
  Ref<RectTransform> lookArea_;
  std::vector<Ref<TouchButtonZone>> zones_;
  std::vector<Ref<TouchStick>> sticks_;
  int lookPointer_ = kNoPointer;
  bool lookWritten_ = false;  // the look axes hold a delta that must go back to 0
  bool padHidden_ = false;
  std::set<std::string> warned_;
};

}  // namespace tc
