#pragma once
// The people and the loose things of the open city, placed once the city is built: the pedestrian
// spawner that moves with the hero, static police posts at the gun shop and the showroom with the volumes
// that wake them, a gang of street fighters in the park nearest the start and gunmen on the quay by the
// harbour (both switched off until the hero walks or drives into their volume, which switches them on and
// sets them on him), a few walkers on route markers in the pool's park, the deadly pool itself, and crates,
// bins and signs on the sidewalks that fall when bumped. Everything with a mind goes under aiRoot, so it is
// on only in the modes that switch that root on.
#include <vector>

#include "content/city/CityBuilder.h"

namespace tc {

class AIContoller;
class CreateAI;
class EnemyActivater;
class GameObject;

struct CityPopulationObjects {
  CreateAI* spawner = nullptr;
  std::vector<GameObject*> policePosts;  // each an activation volume over its two policemen
  EnemyActivater* gang = nullptr;        // the park's volume, listing the fighters
  EnemyActivater* gunmen = nullptr;      // the quay's volume, listing the gunmen
  std::vector<GameObject*> walkers;
  std::vector<GameObject*> props;  // tagged "Props"
  GameObject* pool = nullptr;      // the deadly pool's volume
};

class CityPopulation {
 public:
  static constexpr int kPolicePerPost = 2;
  static constexpr int kGangSize = 5;
  static constexpr int kGunmen = 3;
  static constexpr int kWalkers = 4;
  static constexpr int kPropBlocks = 6;          // blocks nearest the start (its own left clear) with props
  static constexpr float kVolumeHeight = 4;      // m
  static constexpr float kPostVolumeSize = 16;   // m, square
  static constexpr float kGroupVolumeSize = 30;  // m, square

  static CityPopulationObjects Place(const CityObjects& city, GameObject* aiRoot, GameObject* hero);
};

}  // namespace tc
