/*
 * Turns Bullet's contact manifolds into enter, stay and exit messages. Process first reads a
 * step's manifolds into events_, keeping the touching pairs in pairs_ and their slots by key in
 * index_; pairs not seen in that step become exits, and only then is anything of that step
 * delivered, because handlers may change the pairs. A collider that leaves the world ends its
 * pairs through ColliderRemoved instead: the other side hears at once, its own side at the start
 * of the next Process.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace tc {

using physics::PhysicsProxy;
using physics::ToVec;

namespace {

// m: a new pair starts touching at this separation. Once touching, a pair lasts as long as Bullet keeps a
// contact for it (up to its breaking distance), so resting contacts do not flicker.
constexpr float kSolidTouch = 0.001f;
constexpr float kTriggerTouch = 0.0f;

// Colliders are Behaviours themselves, so without this test each one would count as a listener to
// its own contacts.
bool IsPhysicsComponent(const Component* c) {
  return dynamic_cast<const Collider*>(c) || dynamic_cast<const Rigidbody*>(c) ||
         dynamic_cast<const WheelCollider*>(c);
}

bool AnyListener(const GameObject* object) {
  if (!object) return false;
  for (const auto& c : object->components()) {
    if (dynamic_cast<const Behaviour*>(c.get()) && !IsPhysicsComponent(c.get())) return true;
  }
  return false;
}

}  // namespace

// The smaller id goes into the high half, so the order of the arguments does not matter: ids 7 and
// 3 give (3 << 32) | 7 either way round.
uint64_t ContactTracker::Key(const Collider* a, const Collider* b) {
  const auto ia = static_cast<uint32_t>(a->GetInstanceID());
  const auto ib = static_cast<uint32_t>(b->GetInstanceID());
  return ia < ib ? (uint64_t{ia} << 32) | ib : (uint64_t{ib} << 32) | ia;
}

// Fills the gap with the last pair: with slots 0 to 4, removing 1 moves the pair of slot 4 there
// and corrects its index entry. Slots are therefore not stable, and a loop that removes must look
// at the same slot again.
void ContactTracker::RemovePair(size_t slot) {
  index_.erase(Key(pairs_[slot].a, pairs_[slot].b));
  if (slot + 1 != pairs_.size()) {
    pairs_[slot] = pairs_.back();
    index_[Key(pairs_[slot].a, pairs_[slot].b)] = slot;
  }
  pairs_.pop_back();
}

// Says whether a message about this collider could reach a listener on its own object or its
// body's. The scan is kept in the collider's state and repeated when either object's component
// count changes.
bool ContactTracker::HasReceivers(Collider* collider) {
  physics::ColliderState* st = PhysicsAccess::State(*collider);
  if (!st) return false;
  GameObject* own = collider->gameObject();
  GameObject* body = st->owner ? st->owner->gameObject() : nullptr;
  if (body == own) body = nullptr;
  const size_t ownCount = own->components().size();
  const size_t bodyCount = body ? body->components().size() : 0;
  if (ownCount != st->ownComponentCount || bodyCount != st->bodyComponentCount) {
    st->ownComponentCount = ownCount;
    st->bodyComponentCount = bodyCount;
    st->hasReceivers = AnyListener(own) || AnyListener(body);
  }
  return st->hasReceivers;
}

// Linear velocity of the owning body, its spin left out; zero without a body. The saved velocity
// serves new contacts, since by the time they are read the solver has already changed the current
// one.
Vector3 ContactTracker::BodyVelocity(const Collider* collider, bool beforeStep) {
  const physics::ColliderState* st = PhysicsAccess::State(*collider);
  if (!st || !st->owner || !PhysicsAccess::State(*st->owner)) return Vector3(0);
  const physics::BodyState* bs = PhysicsAccess::State(*st->owner);
  return beforeStep ? bs->preStepVelocity : ToVec(bs->body->getLinearVelocity());
}

void ContactTracker::Process(btDispatcher& dispatcher, uint64_t step) {
  // Exits held over from removed colliders go out before the new step's contacts are read.
  DeliverLateExits();
  events_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) ReadManifold(*dispatcher.getManifoldByIndexInternal(i), step);
  for (size_t i = 0; i < pairs_.size();) {
    // A copy, since RemovePair overwrites the slot.
    const Pair p = pairs_[i];
    // ReadManifold stamps the pairs it sees. One without the stamp has ended, for instance because
    // its manifold is gone or empty, or because neither side has a listener any more.
    if (p.lastSeen == step) {
      ++i;
      continue;
    }
    events_.push_back({Phase::Exit,
                       p.trigger,
                       p.a,
                       p.b,
                       p.serial,
                       BodyVelocity(p.b, false) - BodyVelocity(p.a, false),
                       {}});
    RemovePair(i);
  }
  // Exits first, so a pair that ends and one that starts in the same step read in the natural order.
  std::stable_partition(events_.begin(), events_.end(),
                        [](const Event& e) { return e.phase == Phase::Exit; });
  // Handlers may end pairs (and so send exits) while this runs; the events carry what they need.
  for (size_t i = 0; i < events_.size(); ++i) Deliver(events_[i]);
}

void ContactTracker::ReadManifold(const btPersistentManifold& manifold, uint64_t step) {
  const int count = manifold.getNumContacts();
  if (count == 0) return;
  const btCollisionObject* o0 = manifold.getBody0();
  const btCollisionObject* o1 = manifold.getBody1();
  if (!physics::ProxyOf(o0) || !physics::ProxyOf(o1)) return;

  // A manifold between two bodies covers every pair of their colliders; split its points by pair.
  struct Group {
    Collider* c0;
    Collider* c1;
    float minDistance;
    int points[4];
    int pointCount;
  };
  // Four groups are enough: a Bullet manifold holds at most four points, so at worst each point
  // belongs to a different pair.
  Group groups[4];
  int groupCount = 0;
  for (int j = 0; j < count; ++j) {
    const btManifoldPoint& pt = manifold.getContactPoint(j);
    Collider* c0 = physics::ColliderOf(o0, pt.m_index0);
    Collider* c1 = physics::ColliderOf(o1, pt.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    Group* g = nullptr;
    for (int k = 0; k < groupCount; ++k) {
      if (groups[k].c0 == c0 && groups[k].c1 == c1) g = &groups[k];
    }
    if (!g) {
      if (groupCount == 4) continue;
      g = &groups[groupCount++];
      *g = {c0, c1, pt.getDistance(), {}, 0};
    }
    g->minDistance = std::min(g->minDistance, pt.getDistance());
    if (g->pointCount < 4) g->points[g->pointCount++] = j;
  }

  for (int k = 0; k < groupCount; ++k) {
    const Group& g = groups[k];
    const bool trigger = g.c0->isTrigger() || g.c1->isTrigger();
    // Pairs without a listener are not tracked. If one is added while the two already touch, the
    // pair begins then, with an Enter.
    if (!HasReceivers(g.c0) && !HasReceivers(g.c1)) continue;
    const uint64_t key = Key(g.c0, g.c1);
    auto it = index_.find(key);
    if (it != index_.end() && pairs_[it->second].trigger != trigger) {
      // One of them turned trigger or solid: the old kind of contact ends, the new one begins.
      const Pair old = pairs_[it->second];
      events_.push_back({Phase::Exit,
                         old.trigger,
                         old.a,
                         old.b,
                         old.serial,
                         BodyVelocity(old.b, false) - BodyVelocity(old.a, false),
                         {}});
      RemovePair(it->second);
      // The entry is erased, so the contact counts as new from here and has to pass the touch
      // distance again.
      it = index_.end();
    }
    Phase phase = Phase::Stay;
    uint32_t serial;
    if (it == index_.end()) {
      // At 0.0005 m a solid pair begins but a trigger pair does not. At 0.005 m neither begins,
      // yet a pair already listed skips this test and gets its Stay.
      if (g.minDistance > (trigger ? kTriggerTouch : kSolidTouch)) continue;
      phase = Phase::Enter;
      // The serial tells this contact from a later one between the same two colliders, whose key
      // would be equal.
      serial = nextSerial_++;
      index_.emplace(key, pairs_.size());
      pairs_.push_back({g.c0, g.c1, serial, step, trigger});
    } else {
      Pair& p = pairs_[it->second];
      // The same two colliders can turn up in more than one manifold; the first one read speaks
      // for the pair, so a step gives it one Enter or Stay.
      if (p.lastSeen == step) continue;
      p.lastSeen = step;
      serial = p.serial;
    }
    // Events are seen from the pair's first collider.
    const Pair& p = pairs_[index_[key]];
    // Bullet may list the two bodies in the other order than when the pair began. The event keeps
    // the pair's order, so the normal has to be turned to match.
    const bool flipped = p.a != g.c0;
    Event e{phase, trigger, p.a, p.b, serial, Vector3(0), {}};
    const bool before = phase == Phase::Enter;
    e.relativeVelocity = BodyVelocity(p.b, before) - BodyVelocity(p.a, before);
    if (!trigger) {
      for (int n = 0; n < g.pointCount; ++n) {
        const btManifoldPoint& pt = manifold.getContactPoint(g.points[n]);
        ContactPoint cp;
        cp.point = ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from body 1 toward body 0.
        cp.normal = ToVec(flipped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
        cp.separation = pt.getDistance();
        cp.thisCollider = p.a;
        cp.otherCollider = p.b;
        e.contacts.push_back(cp);
      }
    }
    events_.push_back(std::move(e));
  }
}

template <class F>
void ContactTracker::ForEachReceiverOf(GameObject* object, GameObject* bodyObject, F&& f) {
  // Otherwise a collider on the body's own object would get each message twice.
  if (bodyObject == object) bodyObject = nullptr;
  for (GameObject* o : {object, bodyObject}) {
    if (!o || !o->IsAlive() || !o->activeInHierarchy()) continue;
    // A handler may add components to the object: take the list first. Handlers may deliver further
    // contacts, so each call keeps its own stretch of the shared list.
    thread_local std::vector<Behaviour*> receivers;
    const size_t first = receivers.size();
    for (const auto& c : o->components()) {
      if (Behaviour* b = c->AsBehaviour()) receivers.push_back(b);
    }
    const size_t end = receivers.size();
    // Indices rather than iterators: a nested call appends to the same list and may move its
    // storage, then cuts it back to this length.
    for (size_t i = first; i < end; ++i) {
      Behaviour* b = receivers[i];
      // Tested before each call, since an earlier handler may have deactivated the object or ended
      // this behaviour.
      if (b->IsAlive() && o->activeInHierarchy()) f(*b);
    }
    receivers.resize(first);
  }
}

template <class F>
void ContactTracker::ForEachReceiver(Collider* collider, F&& f) {
  const physics::ColliderState* st = PhysicsAccess::State(*collider);
  GameObject* body = st && st->owner ? st->owner->gameObject() : nullptr;
  ForEachReceiverOf(collider->gameObject(), body, f);
}

// Builds the message for the party facing other. Contacts given here were recorded from other's
// side, so each is turned round: a normal of (0, 1, 0) becomes (0, -1, 0) and the two colliders
// swap. Null leaves the contacts empty.
Collision ContactTracker::MakeCollision(Collider* other, const Vector3& relativeVelocity,
                                        const std::vector<ContactPoint>* contactsSeenFromOther) {
  Collision c;
  c.collider = other;
  c.rigidbody = PhysicsAccess::State(*other) ? PhysicsAccess::State(*other)->owner : nullptr;
  c.gameObject = other->gameObject();
  c.transform = c.rigidbody ? c.rigidbody->transform() : other->transform();
  c.relativeVelocity = relativeVelocity;
  if (contactsSeenFromOther) {
    for (ContactPoint cp : *contactsSeenFromOther) {
      cp.normal = -cp.normal;
      std::swap(cp.thisCollider, cp.otherCollider);
      c.contacts.push_back(cp);
    }
  }
  return c;
}

void ContactTracker::Deliver(const Event& e) {
  // An Enter or Stay goes out only while its pair is still listed under the same serial, as an
  // earlier handler may have ended it. Exits skip this test because their pair was removed before
  // delivery began.
  if (e.phase != Phase::Exit) {
    auto it = index_.find(Key(e.a, e.b));
    if (it == index_.end() || pairs_[it->second].serial != e.serial) return;
  }
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? e.a : e.b;
    Collider* other = side == 0 ? e.b : e.a;
    // Checked for each side in turn, because handlers of the first side may take out either
    // collider.
    if (!PhysicsAccess::State(*self) || !PhysicsAccess::State(*other))
      return;  // one of them left the world meanwhile
    if (e.trigger) {
      ForEachReceiver(self, [&](Behaviour& r) {
        switch (e.phase) {
          case Phase::Enter:
            r.OnTriggerEnter(*other);
            break;
          case Phase::Stay:
            r.OnTriggerStay(*other);
            break;
          case Phase::Exit:
            r.OnTriggerExit(*other);
            break;
        }
      });
      continue;
    }
    Collision c;
    if (side == 0) {
      // The event is seen from a already.
      c = MakeCollision(other, e.relativeVelocity, nullptr);
      c.contacts = e.contacts;
    } else {
      // With a moving at 10 m/s along x toward a resting b, the event holds 0 - 10 = -10. Side a
      // receives -10 and b receives +10, each the other's velocity minus its own.
      c = MakeCollision(other, -e.relativeVelocity, &e.contacts);
    }
    ForEachReceiver(self, [&](Behaviour& r) {
      switch (e.phase) {
        case Phase::Enter:
          r.OnCollisionEnter(c);
          break;
        case Phase::Stay:
          r.OnCollisionStay(c);
          break;
        case Phase::Exit:
          r.OnCollisionExit(c);
          break;
      }
    });
  }
}

// Has to run while the collider is still alive and holds its state: RemovePair reads the instance
// ids of both colliders, and the body's object is found through the state. All its pairs are taken
// out before the first message, so handlers that remove further colliders meet a consistent list.
void ContactTracker::ColliderRemoved(Collider* collider) {
  struct Ended {
    Collider* other;
    bool trigger;
  };
  std::vector<Ended> ended;
  for (size_t i = 0; i < pairs_.size();) {
    const Pair p = pairs_[i];
    if (p.a != collider && p.b != collider) {
      ++i;
      continue;
    }
    ended.push_back({p.a == collider ? p.b : p.a, p.trigger});
    RemovePair(i);
  }
  if (ended.empty()) return;
  const physics::ColliderState* st = PhysicsAccess::State(*collider);
  GameObject* bodyObject = st && st->owner ? st->owner->gameObject() : nullptr;
  for (const Ended& x : ended) {
    // Kept as Refs because the objects may be gone by the time Process delivers these. All are
    // queued before a handler runs.
    lateExits_.push_back({Ref<GameObject>(collider->gameObject()), Ref<GameObject>(bodyObject),
                          Ref<Collider>(x.other), x.trigger});
  }
  for (const Ended& x : ended) {
    // A handler called earlier in this loop may have removed this one too.
    if (!PhysicsAccess::State(*x.other)) continue;
    if (x.trigger) {
      ForEachReceiver(x.other, [&](Behaviour& r) { r.OnTriggerExit(*collider); });
    } else {
      const Collision c =
          MakeCollision(collider, BodyVelocity(collider, false) - BodyVelocity(x.other, false), nullptr);
      ForEachReceiver(x.other, [&](Behaviour& r) { r.OnCollisionExit(c); });
    }
  }
}

void ContactTracker::DeliverLateExits() {
  if (lateExits_.empty()) return;
  std::vector<LateExit> exits;
  // Swapped out first, so that a handler removing another collider adds to an empty list for the
  // next call and does not disturb this loop.
  exits.swap(lateExits_);
  for (const LateExit& x : exits) {
    Collider* other = x.other.Get();
    if (!other || !PhysicsAccess::State(*other)) continue;
    if (x.trigger) {
      ForEachReceiverOf(x.object.Get(), x.bodyObject.Get(), [&](Behaviour& r) { r.OnTriggerExit(*other); });
    } else {
      // The removed side counts as standing still, which leaves the other party's own velocity as
      // the relative one.
      const Collision c = MakeCollision(other, BodyVelocity(other, false), nullptr);
      ForEachReceiverOf(x.object.Get(), x.bodyObject.Get(), [&](Behaviour& r) { r.OnCollisionExit(c); });
    }
  }
}

}  // namespace tc
