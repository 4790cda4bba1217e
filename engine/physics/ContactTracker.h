#pragma once
// Turns Bullet's contact manifolds into trigger and collision messages. A pair of colliders touching in a
// step gets Enter in the first step, Stay in every later step, and Exit in the first step they no longer
// touch, or at once when either collider leaves the world (disabled, deactivated, destroyed). Messages go
// to every behaviour on the collider's object and on its body's object, disabled ones included, never to
// inactive objects. Pairs that nobody would hear are not tracked. Private to engine/physics.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/Collision.h"

class btDispatcher;
class btPersistentManifold;

namespace tc {

class Behaviour;
class Collider;
class GameObject;

class ContactTracker {
 public:
  // After a step: read the manifolds, update the pairs, deliver the step's messages.
  void Process(btDispatcher& dispatcher, uint64_t step);
  // The collider is leaving the world: its pairs end. The other side hears the exit now (the leaving
  // collider is still intact); the leaving side hears it with the next step's messages, if it is still
  // there to hear.
  void ColliderRemoved(Collider* collider);
  size_t pairCount() const { return pairs_.size(); }

  // Whether any behaviour would hear messages about this collider.
  static bool HasReceivers(Collider* collider);

 private:
  enum class Phase : uint8_t { Enter, Stay, Exit };
  struct Pair {
    Collider* a;
    Collider* b;
    uint32_t serial;
    uint64_t lastSeen;
    bool trigger;
  };
  struct Event {
    Phase phase;
    bool trigger;
    Collider* a;
    Collider* b;
    uint32_t serial;                     // the pair's serial, to drop events of pairs ended meanwhile
    Vector3 relativeVelocity;            // m/s, b's velocity minus a's
    std::vector<ContactPoint> contacts;  // seen from a
  };
  struct LateExit {
    Ref<GameObject> object;      // the leaving collider's object
    Ref<GameObject> bodyObject;  // its body's object, when different
    Ref<Collider> other;
    bool trigger;
  };

  static uint64_t Key(const Collider* a, const Collider* b);
  // Swaps the last pair into the slot.
  void RemovePair(size_t slot);
  void ReadManifold(const btPersistentManifold& manifold, uint64_t step);
  void Deliver(const Event& e);
  void DeliverLateExits();
  // Runs f on every behaviour that hears messages about the collider.
  template <class F>
  static void ForEachReceiver(Collider* collider, F&& f);
  template <class F>
  static void ForEachReceiverOf(GameObject* object, GameObject* bodyObject, F&& f);
  // The message seen from the side opposite other; contacts given are flipped to that side's view.
  static Collision MakeCollision(Collider* other, const Vector3& relativeVelocity,
                                 const std::vector<ContactPoint>* contactsSeenFromOther);
  static Vector3 BodyVelocity(const Collider* collider, bool beforeStep);

  std::vector<Pair> pairs_;
  std::unordered_map<uint64_t, size_t> index_;  // pair key -> slot in pairs_
  std::vector<Event> events_;
  std::vector<LateExit> lateExits_;
  uint32_t nextSerial_ = 1;
};

}  // namespace tc
