#pragma once
// What the hero's presence does to the street around him: people within 30 m flee when he fires or runs
// someone over (NearObjectController on the hero), and loose props he brushes against fall over
// (PropsFallControl on a trigger a little wider than his body, at his waist).
namespace tc {

class GameObject;

class HeroWorldReach {
 public:
  static constexpr float kPropsReachRadius = 0.5f;  // m, 0.2 m beyond his capsule
  static constexpr float kPropsReachHeight = 0.9f;  // m above his soles

  static void Add(GameObject* hero);
};

}  // namespace tc
