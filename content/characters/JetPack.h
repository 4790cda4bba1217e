#pragma once
// The hero's jet pack: a pack on his back with two flaps that spread to the sides in flight and fold down
// when he sits in a car. A second animator on the hero plays it (triggers "Close" and "Open"), so it has
// its own small rig: bones "JetPack" (the root, never moved), "LeftFlap" and "RightFlap". At rest the
// flaps are spread; a pose turns them down about the pack's forward axis.
#include <memory>

namespace tc {

class ClipLibrary;
class GameObject;
class Transform;

class JetPack {
 public:
  static constexpr float kFoldedDegrees = 80;  // a folded flap hangs this far below its spread rest

  // Makes the pack and its flaps under the chest bone; returns the pack object.
  static GameObject* Build(Transform* chest);
  // Clips "jet open", "jet closed", "jet closing" and "jet opening".
  static std::shared_ptr<const ClipLibrary> Clips();
};

}  // namespace tc
