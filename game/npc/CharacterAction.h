#pragma once
// The role of a person on foot, set by whoever places or spawns them; AICharacterControl decides by it.
namespace tc {

enum class CharacterAction {
  Fighter = 0,          // wanders; punched, fights the hero hand to hand for 8 s
  Runner = 1,           // wanders; flees from gunfire and when hit
  Shooter = 2,          // wanders; on gunfire or a hit, chases and shoots the hero
  PoliceManStatic = 3,  // stands until an activation volume wakes him, then chases and shoots
  PoliceMan = 4,        // wanders; on gunfire, a hit or a hit-and-run, chases, shouts and shoots
  Other = 5,            // no decisions after the first destination
};

inline constexpr int kCharacterActionCount = 6;

}  // namespace tc
