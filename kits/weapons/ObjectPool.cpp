/*
 * Reuses copies of templates, kept on one shelf per template address. Spawn takes the first
 * inactive copy from the shelf or makes one, and notes a due time in a separate list if it has a
 * lifetime. Update hands the copies that are due to Despawn, which switches them off and brings
 * them back under the pool.
 */
#include "kits/weapons/ObjectPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tc {

void ObjectPool::Awake() {
  if (ObjectPool* other = Instance(); other && other != this) {
    SetEnabled(false);
    Destroy(gameObject());
    return;
  }
  instance_ = this;
}

void ObjectPool::OnDestroy() {
  if (Instance() == this) instance_ = nullptr;
}

// The reference points into shelves_, so adding another shelf can invalidate it; use it before
// that happens.
ObjectPool::Shelf& ObjectPool::ShelfOf(const GameObject* prefab) {
  for (Shelf& shelf : shelves_) {
    if (shelf.prefab == prefab) return shelf;
  }
  shelves_.push_back(Shelf{prefab, {}});
  return shelves_.back();
}

bool ObjectPool::Owns(const GameObject* object) const {
  for (const Shelf& shelf : shelves_) {
    for (const Ref<GameObject>& copy : shelf.copies) {
      if (copy.Get() == object) return true;
    }
  }
  return false;
}

GameObject* ObjectPool::Spawn(const GameObject* prefab, const Vector3& position, const Quaternion& rotation,
                              float lifetime, Transform* parent) {
  if (prefab == nullptr) return nullptr;
  Shelf& shelf = ShelfOf(prefab);
  // Copies destroyed with a parent they were lent to are forgotten here.
  std::erase_if(shelf.copies, [](const Ref<GameObject>& copy) { return !copy; });
  GameObject* object = nullptr;
  for (const Ref<GameObject>& copy : shelf.copies) {
    // The active flag is the only mark of being in use, so a copy that switches itself off is also
    // free to be handed out again.
    if (!copy->activeSelf()) {
      object = copy.Get();
      break;
    }
  }
  if (object == nullptr) {
    object = Instantiate(prefab, transform());
    object->SetActive(false);
    shelf.copies.emplace_back(object);
  }
  Transform* t = object->transform();
  t->SetParent(parent != nullptr ? parent : transform(), true);
  t->SetPosition(position);
  t->SetRotation(rotation);
  // Switched on last, so the copy's OnEnable sees its new place.
  object->SetActive(true);
  // A reused copy may still have a timer from its previous use, which would cut the new one short.
  // Spawned at 10 s with lifetime 0.5, it is due at 10.5 s.
  std::erase_if(timed_, [object](const Timed& timed) { return timed.object.Get() == object; });
  if (lifetime > 0) timed_.push_back(Timed{Ref<GameObject>(object), Time::time() + lifetime});
  return object;
}

void ObjectPool::Despawn(GameObject* object) {
  // The ownership test searches every shelf, so the cost grows with the number of copies made.
  if (object == nullptr || !Owns(object)) return;
  object->SetActive(false);
  object->transform()->SetParent(transform(), true);
  std::erase_if(timed_, [object](const Timed& timed) { return timed.object.Get() == object; });
}

int ObjectPool::CopiesOf(const GameObject* prefab) const {
  for (const Shelf& shelf : shelves_) {
    if (shelf.prefab == prefab) {
      return static_cast<int>(
          std::count_if(shelf.copies.begin(), shelf.copies.end(),
                        [](const Ref<GameObject>& copy) { return static_cast<bool>(copy); }));
    }
  }
  return 0;
}

void ObjectPool::Update() {
  const float now = Time::time();
  // Due copies are gathered first because Despawn erases from timed_ itself, which would break a
  // loop still walking that list.
  std::vector<GameObject*> due;
  for (const Timed& timed : timed_) {
    if (timed.object && now >= timed.despawnAt) due.push_back(timed.object.Get());
  }
  std::erase_if(timed_, [now](const Timed& timed) { return !timed.object || now >= timed.despawnAt; });
  for (GameObject* object : due) Despawn(object);
}

}  // namespace tc
