#pragma once
// Menu and HUD sounds: button clicks and the coin pick-up.
#include <memory>

namespace tc {

class AudioClip;

class InterfaceSounds {
 public:
  static std::shared_ptr<AudioClip> Click();
  // Mode and navigation buttons: a rising double blip, set apart from the ordinary click.
  static std::shared_ptr<AudioClip> ModeClick();
  static std::shared_ptr<AudioClip> Coin();
};

}  // namespace tc
