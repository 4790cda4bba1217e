#include "game/npc/CreateAI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMesh.h"
#include "game/npc/AIContoller.h"
#include "game/npc/DestroyFarObject.h"

namespace tc {

void CreateAI::Awake() { AICScript = AIContoller::manager; }

void CreateAI::Update() {
  if (!AICScript) AICScript = AIContoller::manager;  // the manager may wake after the spawner
  AIContoller* manager = AICScript.Get();
  if (!createHumans || !manager || (!buildHuman && manager->humansTemplates.empty())) return;
  if (humanTimer <= 0) {
    const auto& templates = manager->humansTemplates;
    CeateAIHuman(
        buildHuman
            ? nullptr
            : templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))].Get());
    humanTimer = InstantiateTime;
  } else {
    humanTimer -= Time::deltaTime();
  }
}

GameObject* CreateAI::CeateAIHuman(const GameObject* humanTemplate) {
  AIContoller* manager = AICScript.Get();
  if ((!humanTemplate && !buildHuman) || !manager) return nullptr;
  const Transform* from = center ? center.Get() : transform();
  const Vector3 point = from->position() + Random::insideUnitSphere() * humanInstantiateRaduis;
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(point, hit, kNavSearchDistance, humanAreaMask)) return nullptr;
  if (manager->currentHumans >= manager->maxHumans) return nullptr;
  manager->currentHumans += 1;
  const float yaw = Random::Range(0.0f, 360.0f);
  GameObject* person = nullptr;
  if (buildHuman) {
    constexpr int kVariants = 1 << 16;
    person = buildHuman(Random::Range(0, kVariants), hit.position, yaw, transform()->parent());
    if (!person) {
      manager->currentHumans -= 1;
      return nullptr;
    }
  } else {
    person = Instantiate(humanTemplate, hit.position, Quat::Euler(0, yaw, 0), transform()->parent());
  }
  // Whatever takes the person away must give the count back, so a template without a clean-up gets one.
  auto* cleanUp = person->GetComponentInChildren<DestroyFarObject>(true);
  if (!cleanUp) cleanUp = person->AddComponent<DestroyFarObject>();
  cleanUp->human = true;
  cleanUp->Counted(true, false, false);
  person->SetActive(true);
  return person;
}

}  // namespace tc
