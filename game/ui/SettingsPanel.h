#pragma once
// The menu's settings card beyond the quality ticks: each slider and button changes one PlayerSettings
// value, which is stored and applied at once; the ticks and value labels always show what is in force.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/PlayerSettings.h"

namespace tc {

class GameObject;
class Slider;
class Text;

class SettingsPanel : public Behaviour {
  TC_COMPONENT(SettingsPanel)

 public:
  Ref<Slider> masterBar;
  Ref<Slider> musicBar;
  Ref<Slider> effectsBar;
  Ref<Slider> sensitivityBar;
  Ref<Slider> renderScaleBar;  // %
  Ref<Slider> hudScaleBar;
  Ref<Text> renderScaleValue;
  Ref<Text> hudScaleValue;
  Ref<Text> invertLabel;
  Ref<GameObject> simpleTick;
  Ref<GameObject> touchTick;
  Ref<GameObject> cap30Tick;
  Ref<GameObject> cap60Tick;

  // Shows the stored settings and applies them; the sliders' listeners are bound here too.
  void Start() override;
  // The settings buttons by name ("btnInvertLook", "btnControlSimple", "btnControlTouch", "btnFrameCap30",
  // "btnFrameCap60"); other names do nothing.
  void BtnClick(const std::string& name);
  static bool HandlesButton(const std::string& name);

  const PlayerSettings& settings() const { return settings_; }

 private:
  void Changed();
  void Show();
  void Bind(const Ref<Slider>& slider, float PlayerSettings::*field);

  PlayerSettings settings_;
};

}  // namespace tc
