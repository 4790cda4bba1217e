#pragma once
// The scene's shared pool of short-lived objects: projectiles, muzzle flashes, shells, hit effects, blood.
//
// Ownership: the pool owns every copy it makes, as a child of its own object while idle; a template stays
// with whoever made it (it is copied, never handed out). Spawn hands back an idle copy of the template (or
// makes one), places it, switches it on, and switches it off again after its lifetime (0: only Despawn
// does). A copy spawned under a parent goes back under the pool when it is despawned, so the parent's
// removal never takes a pooled object with it unnoticed: a copy destroyed with its parent is simply
// forgotten and made again when needed.
//
// Order: timed despawns run in the pool's Update, on game time, so they stand still while time is stopped.
// The first pool that wakes in a scene is Instance(); a second one removes itself.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class GameObject;
class Transform;

class ObjectPool : public Behaviour {
  TC_COMPONENT(ObjectPool)

 public:
  // The live pool, or null.
  static ObjectPool* Instance() { return instance_.Get(); }

  // An idle copy of prefab, placed at position and rotation (world) under parent (null: the pool) and
  // switched on; null when prefab is missing. lifetime in s of game time, 0 for no timed despawn.
  GameObject* Spawn(const GameObject* prefab, const Vector3& position, const Quaternion& rotation,
                    float lifetime = 0, Transform* parent = nullptr);
  // Switches a pooled copy off and takes it back; an object the pool did not make is left alone.
  void Despawn(GameObject* object);
  // Copies of prefab made so far (idle or in use).
  int CopiesOf(const GameObject* prefab) const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Shelf {
    const GameObject* prefab = nullptr;  // identity only: the template is not held
    std::vector<Ref<GameObject>> copies;
  };
  struct Timed {
    Ref<GameObject> object;
    float despawnAt = 0;  // s of game time
  };
  Shelf& ShelfOf(const GameObject* prefab);
  bool Owns(const GameObject* object) const;

  std::vector<Shelf> shelves_;
  std::vector<Timed> timed_;
  static inline Ref<ObjectPool> instance_;
};

}  // namespace tc
