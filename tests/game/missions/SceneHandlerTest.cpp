/*
 * Tests which bodies set off a SceneHandler and what it then does. The bodies are handed straight
 * to OnTriggerEnter, each with a tag and, for a vehicle, a driving status. When it fires, the
 * handler shows one part, hides the other, shows the next trigger and switches itself off.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameTags.h"
#include "game/missions/SceneHandler.h"
#include "game/npc/AIVehicle.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class SceneHandlerTest : public EngineTest {
 protected:
  SceneHandlerTest() {
    active = GameObject::Create("Next part");
    // The three parts start as the reverse of what Switched() asks for, so it can only become true
    // when the handler has changed all three.
    active->SetActive(false);
    inactive = GameObject::Create("Last part");
    next = GameObject::Create("Next trigger");
    next->SetActive(false);
    handler = GameObject::Create("Trigger")->AddComponent<SceneHandler>();
    handler->activePart = active;
    handler->deactivePart = inactive;
    handler->nextPoint = next;
  }
  // A body of the tag, driven by status when it is a vehicle.
  Collider& Body(const char* tag, std::optional<VehicleStatus> status = std::nullopt) {
    GameObject* body = GameObject::Create("Body");
    body->SetTag(tag);
    if (status) body->AddComponent<AIVehicle>()->vehicleStatus = *status;
    return *body->AddComponent<BoxCollider>();
  }
  bool Switched() const { return active->activeSelf() && !inactive->activeSelf() && next->activeSelf(); }

  GameObject* active;
  GameObject* inactive;
  GameObject* next;
  SceneHandler* handler;
};

TEST_F(SceneHandlerTest, PedestriansAndComputerDrivenCarsPassThrough) {
  handler->OnTriggerEnter(Body("Human"));
  handler->OnTriggerEnter(Body("Vehicle", VehicleStatus::AI));
  handler->OnTriggerEnter(Body("Vehicle", VehicleStatus::ChasePlayer));
  EXPECT_FALSE(active->activeSelf());
  EXPECT_TRUE(inactive->activeSelf());
  EXPECT_TRUE(handler->gameObject()->activeSelf());
}

TEST_F(SceneHandlerTest, TheHeroOrHisCarSwitchesThePartsOnce) {
  for (bool driving : {false, true}) {
    SCOPED_TRACE(driving);
    // The first pass leaves the parts switched and the handler off, so all four are put back
    // before the driving pass.
    active->SetActive(false);
    inactive->SetActive(true);
    next->SetActive(false);
    handler->gameObject()->SetActive(true);
    handler->OnTriggerEnter(driving ? Body("P_Vehicle", VehicleStatus::Player) : Body(kTagPlayer));
    EXPECT_TRUE(Switched());
    EXPECT_FALSE(handler->gameObject()->activeSelf()) << "it fires once";
  }
}

}  // namespace
}  // namespace tc::test
