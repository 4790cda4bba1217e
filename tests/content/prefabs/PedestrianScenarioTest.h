#pragma once
// People placed by hand on the sidewalks of the real game-play scene, and the blows, cars and shots that
// reach them the way the hero's would: a trigger tagged like his fists or his kick pushed into a person, a
// body tagged like a car driven into one, the near-object scanner's RunOnFire call.
#include <gtest/gtest.h>

#include <cmath>

#include "content/prefabs/PedestrianPrefab.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {

// Drives its body straight along +X at exactly speed (m/s), step after step, like a car that keeps its pace.
class Ram : public Behaviour {
  TC_COMPONENT(Ram)

 public:
  float speed = 0;  // m/s
  void FixedUpdate() override {
    if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(Vector3(speed, 0, 0));
  }
};

class PedestrianScenarioTest : public GamePlaySceneTest {
 protected:
  static constexpr int kFps = 60;

  // The sidewalk point nearest the hero's position plus offset (m).
  Vector3 Sidewalk(const Vector3& offset) {
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(hero->transform()->position() + offset, hit, 10, 1)) << "no sidewalk";
    return hit.position;
  }

  AICharacterControl* Person(CharacterAction role, const Vector3& offset, int look = 0) {
    GameObject* o = PedestrianPrefab::Build(role, look, Sidewalk(offset));
    return o->GetComponent<AICharacterControl>();
  }

  // Someone distance (m) from the hero on a sidewalk from which a shot at his chest meets nothing else.
  AICharacterControl* PersonInSight(CharacterAction role, float distance) {
    const Vector3 heroAt = hero->transform()->position();
    for (int i = 0; i < 32; ++i) {
      const float angle = static_cast<float>(i) * 6.2831853f / 32;
      NavMeshHit hit;
      const Vector3 guess = heroAt + Vector3(std::sin(angle), 0, std::cos(angle)) * distance;
      if (!NavMesh::SamplePosition(guess, hit, 1.0f, 1)) continue;
      const Vector3 eye = hit.position + Vector3(0, 1.4f, 0);
      const Vector3 chest = heroAt + Vector3(0, 1.3f, 0);
      RaycastHit first;
      if (Physics::Raycast(eye, glm::normalize(chest - eye), first, glm::length(chest - eye) + 1) &&
          first.transform() == hero->transform()) {
        return PedestrianPrefab::Build(role, i, hit.position)->GetComponent<AICharacterControl>();
      }
    }
    ADD_FAILURE() << "no sidewalk in sight of the hero " << distance << " m away";
    return nullptr;
  }

  static float Hp(const AICharacterControl* p) { return p->GetComponent<StatusInGame>()->hp; }
  static bool Bool(const AICharacterControl* p, const char* name) {
    return p->GetComponent<Animator>()->GetBool(name);
  }
  static NavMeshAgent* Agent(const AICharacterControl* p) { return p->GetComponent<NavMeshAgent>(); }

  // A trigger tagged tag at the person's chest for a few steps (a fist, a foot, the kick volume).
  void Strike(AICharacterControl* p, const char* tag) {
    GameObject* blow = GameObject::Create("Blow");
    blow->SetTag(tag);
    blow->transform()->SetPosition(p->transform()->position() + Vector3(0, 1.2f, 0));
    blow->AddComponent<Rigidbody>()->SetKinematic(true);
    blow->AddComponent<SphereCollider>(0.15f)->SetTrigger(true);
    Frames(3);
    engine.Destroy(blow);
    Frames(1);
  }

  // A car-sized body tagged tag coming along +X at speed (m/s) into the person, who stands still for it.
  GameObject* Car(AICharacterControl* p, const char* tag, float speed, VehicleStatus driver) {
    Agent(p)->SetStopped(true);
    Frames(30);  // braked to a halt
    GameObject* car = GameObject::Create("Car");
    car->SetTag(tag);
    car->transform()->SetPosition(p->transform()->position() + Vector3(-3, 0.9f, 0));
    car->AddComponent<BoxCollider>(Vector3(1.6f, 1.2f, 1.6f));
    auto* body = car->AddComponent<Rigidbody>();
    body->SetMass(1200);
    body->SetUseGravity(false);
    car->AddComponent<Ram>()->speed = speed;
    car->AddComponent<AIVehicle>()->vehicleStatus = driver;
    return car;
  }
};

}  // namespace tc::test
