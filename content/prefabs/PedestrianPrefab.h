#pragma once
// A person on foot, ready to walk the city: the humanoid rig dressed in a look from content/data/people.json
// (skin, hair, shirt, trousers, build; police uniform and cap, a gun on a gunman's hip), the "pedestrian"
// animator, a kinematic capsule carried by the navigation agent over the sidewalks, crossings and parks,
// the character motor that turns and animates him, the ragdoll he falls into, his voice and death cries,
// fists tagged "EnemyfightingOrgan", the gun he draws when his role shoots, the money bag he drops, his
// health (StatusInGame) and his decisions (AICharacterControl). Tag "Human", layer 15.
//
// Build returns an active person, awake, who starts deciding on his first frame. Build one per person:
// Instantiate copies of a person lose the ragdoll (its bodies live under a root of their own).
#include <vector>

#include "engine/math/MathTypes.h"
#include "game/npc/CharacterAction.h"

namespace tc {

class GameObject;
class Transform;

// One person's clothes and body, as drawn from the data.
struct PedestrianLook {
  Vector4 skin{0.8f, 0.62f, 0.5f, 1};
  Vector4 hair{0.1f, 0.08f, 0.06f, 1};
  Vector4 shirt{0.2f, 0.35f, 0.75f, 1};
  Vector4 trousers{0.15f, 0.15f, 0.2f, 1};
  float width = 1;   // × the rig's width
  float height = 1;  // × the rig's height
  bool cap = false;  // a policeman's cap
  Vector4 capColor{0.06f, 0.08f, 0.2f, 1};
  bool holster = false;  // a gun on the right hip
};

class PedestrianPrefab {
 public:
  static constexpr float kWalkSpeed = 1.2f;     // m/s, wandering
  static constexpr float kFighterReach = 0.9f;  // m, a fighter's stopping distance: within his fists
  static constexpr float kGunmanReach = 10;     // m, gunmen and police stop and shoot from here
  static constexpr float kWanderStop = 0.5f;    // m, others: a wander point counts as reached

  // The look numbered look for role: any number, wrapped over the data's lists so neighbours differ.
  static PedestrianLook Look(CharacterAction role, int look);
  // Builds the person standing at position (m) facing yaw (degrees about +Y, 0 facing +Z).
  static GameObject* Build(CharacterAction role, int look, const Vector3& position, float yaw = 0,
                           Transform* parent = nullptr);
};

}  // namespace tc
