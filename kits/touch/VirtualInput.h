#pragma once
// The touch layer's named axes and buttons. The layout declares the names; sticks, the look area, button
// zones, the scripted timeline and game code (SetAxis, SetButtonDown) drive them.
//
// Buttons mirror the engine Input's two windows: outside a physics step "went down" means this frame;
// inside FixedUpdate it means since the previous physics step, so a press in a frame that ran no step
// still reaches the next step, and a frame with several steps hands it to the first only. A button is held
// while any zone holds it or the script holds it down.
// Axes keep the last value written.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace tc {

class VirtualInput {
 public:
  // Names are counted, so two layouts that share a name keep it until both are gone.
  void AddAxis(const std::string& name);
  void RemoveAxis(const std::string& name);
  void AddButton(const std::string& name);
  void RemoveButton(const std::string& name);
  bool HasAxis(std::string_view name) const { return axes_.find(name) != axes_.end(); }
  bool HasButton(std::string_view name) const { return buttons_.find(name) != buttons_.end(); }

  // False for a name the layout does not have (nothing changes).
  bool SetAxis(std::string_view name, float value);
  // A zone's finger holds or lets go of the button; holds count.
  bool Hold(std::string_view name);
  bool LetGo(std::string_view name);
  // The script's (or game code's) own hold: down twice is still one hold.
  bool SetScriptedHold(std::string_view name, bool down);

  // Unknown names read 0 / false.
  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;

  // The end of a physics step closes its window.
  void EndFixedStep();

  // For the facade: true the first time a name is reported missing.
  bool FirstMiss(std::string_view kind, std::string_view name);

 private:
  struct Axis {
    int refs = 0;
    float value = 0;  // the axis's units (-1..1 for sticks, look units for the look area)
  };
  struct Button {
    int refs = 0;
    int holds = 0;
    bool scripted = false;
    int64_t downFrame = -1;
    int64_t upFrame = -1;
    bool stepDown = false;
    bool stepUp = false;
    bool held() const { return holds > 0 || scripted; }
  };
  static void Changed(Button& b, bool wasHeld);

  std::map<std::string, Axis, std::less<>> axes_;
  std::map<std::string, Button, std::less<>> buttons_;
  std::set<std::string, std::less<>> misses_;
};

}  // namespace tc
