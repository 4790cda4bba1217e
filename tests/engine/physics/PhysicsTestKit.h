#pragma once
// Small builders and a message journal for the physics tests.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace tc::test {

// Writes every physics message it hears as "label:Kind:otherObjectName" into the shared journal.
class MessageLog : public Behaviour {
  TC_COMPONENT(MessageLog)

 public:
  MessageLog() = default;
  explicit MessageLog(std::string name) : label(std::move(name)) {}

  std::string label;
  std::vector<Collision> enters;  // collision enters, kept for their details

  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    enters.push_back(c);
    Note("CollisionEnter", *c.collider);
  }
  void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider); }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }

 private:
  void Note(const char* kind, Collider& other) {
    Journal().push_back(label + ":" + kind + ":" + other.gameObject()->name());
  }
};

// A fresh engine with its physics world, and builders for the usual pieces.
class PhysicsTest : public EngineTest {
 protected:
  PhysicsWorld& world() { return PhysicsWorld::Get(); }

  // A static box whose top face is at height top (m).
  GameObject* Floor(float top = 0, const Vector3& size = Vector3(40, 1, 40), std::string name = "Floor") {
    GameObject* o = GameObject::Create(std::move(name));
    o->transform()->SetPosition(Vector3(0, top - size.y * 0.5f, 0));
    o->AddComponent<BoxCollider>(size);
    return o;
  }
  GameObject* StaticBox(const Vector3& position, const Vector3& size, std::string name = "Box") {
    GameObject* o = GameObject::Create(std::move(name));
    o->transform()->SetPosition(position);
    o->AddComponent<BoxCollider>(size);
    return o;
  }
  GameObject* DynamicBox(const Vector3& position, const Vector3& size = Vector3(1), float mass = 1,
                         std::string name = "Crate") {
    GameObject* o = StaticBox(position, size, std::move(name));
    o->AddComponent<Rigidbody>()->SetMass(mass);
    return o;
  }
  GameObject* TriggerBox(const Vector3& position, const Vector3& size, std::string name = "Zone") {
    GameObject* o = StaticBox(position, size, std::move(name));
    o->GetComponent<BoxCollider>()->SetTrigger(true);
    return o;
  }
  // Runs whole physics steps through the engine's frames (0.02 s each).
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }
  std::vector<std::string> JournalOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : Journal()) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
  }
};

}  // namespace tc::test
