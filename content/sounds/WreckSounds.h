#pragma once
// A car going up: the crackle of the fire under its bonnet and the bang of its tank.
#include <memory>

namespace tc {

class AudioClip;

class WreckSounds {
 public:
  // Flames licking and popping, two seconds looping cleanly.
  static std::shared_ptr<AudioClip> FireLoop();
  // The blast: a crack, a deep boom rolling away, and metal and glass raining down.
  static std::shared_ptr<AudioClip> Explosion();
};

}  // namespace tc
