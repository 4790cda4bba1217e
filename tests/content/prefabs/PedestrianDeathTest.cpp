// Death in the real city: the hero's kick that ends a person, the ragdoll, the money bag and its coins, and
// the body gone 5 s later.
#include <gtest/gtest.h>

#include "engine/anim/Ragdoll.h"
#include "engine/core/Random.h"
#include "game/core/Data.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/CreateAI.h"
#include "tests/content/prefabs/PedestrianScenarioTest.h"

namespace tc::test {
namespace {

using G = GlobalConstant;

class PedestrianDeathTest : public PedestrianScenarioTest {
 protected:
  // Money bags lying in the scene (templates inside people are inactive and not found).
  static std::vector<GameObject*> Bags() { return GameObject::FindGameObjectsWithTag(kTagMoney); }
  static GameObject* BagNear(const Vector3& at) {
    for (GameObject* bag : Bags()) {
      if (glm::length(bag->transform()->position() - at) < 1.0f) return bag;
    }
    return nullptr;
  }
};

TEST_F(PedestrianDeathTest, AKillingKickScattersTheRagdollAtOnceAndTheMoneyBagFollowsAndPays) {
  LoadGamePlay();
  if (HasFatalFailure()) return;
  Random::InitState(7);
  // Someone who stays where he is, just in front of the hero, with one blow left in him.
  const Vector3 front = hero->transform()->position() + hero->transform()->forward() * 1.05f;
  GameObject* o = PedestrianPrefab::Build(CharacterAction::Other, 2, front, 180);
  Ref<AICharacterControl> person = o->GetComponent<AICharacterControl>();
  Ref<StatusInGame> status = o->GetComponent<StatusInGame>();
  Ragdoll* ragdoll = o->GetComponent<Ragdoll>();
  ASSERT_NE(ragdoll, nullptr);
  Agent(person.Get())->SetStopped(true);
  status->hp = 20;
  Frames(10);
  const Vector3 diedAt = o->transform()->position();

  Play("0 key down Z\n0.1 key up Z\n");
  int frame = 0;
  while (status->hp > 0 && frame < 2 * kFps) {
    Frames(1);
    ++frame;
  }
  ASSERT_LE(status->hp, 0) << "the kick did not land";
  // The frame of the kick: the bodies fly apart, the rest of the death has not happened yet.
  EXPECT_TRUE(ragdoll->isRagdoll());
  float fastest = 0;
  for (int i = 0; i < ragdoll->bodyCount(); ++i)
    fastest = std::max(fastest, glm::length(ragdoll->body(i)->velocity()));
  EXPECT_GT(fastest, 20.0f) << "scattered";
  EXPECT_EQ(BagNear(diedAt), nullptr) << "the money bag waits for the next frame";
  EXPECT_TRUE(person);

  Frames(1);
  EXPECT_FALSE(person) << "the decisions go at once";
  EXPECT_EQ(o->GetComponent<NavMeshAgent>(), nullptr);
  GameObject* bag = BagNear(diedAt);
  ASSERT_NE(bag, nullptr) << "a money bag where he died";
  EXPECT_TRUE(bag->activeInHierarchy());

  // The hero walks onto the bag and is paid.
  const int coins = Data::Instance().GetCoins();
  hero->transform()->SetPosition(bag->transform()->position());
  Frames(5);
  EXPECT_GT(Data::Instance().GetCoins(), coins);
  EXPECT_EQ(BagNear(diedAt), nullptr) << "taken";

  // The body lies 5 s from his death and then goes.
  Ref<GameObject> body = o;
  Frames(static_cast<int>(4.8f * kFps) - 6);
  EXPECT_TRUE(body);
  Frames(static_cast<int>(0.4f * kFps));
  EXPECT_FALSE(body);
}

// The hero's fists are triggers: a killing punch from his side throws the body away from him, once the
// ragdoll has taken over (before that its bodies are out of the world and the take-over resets them).
TEST_F(PedestrianDeathTest, AKillingPunchThrowsTheRagdollAwayFromTheFist) {
  LoadGamePlay();
  if (HasFatalFailure()) return;
  AICharacterControl* person = Person(CharacterAction::Other, Vector3(0, 0, 6));
  Ragdoll* ragdoll = person->GetComponent<Ragdoll>();
  ASSERT_NE(ragdoll, nullptr);
  Agent(person)->SetStopped(true);
  Frames(30);
  Ref<StatusInGame> status = person->GetComponent<StatusInGame>();
  status->hp = 1;
  const Vector3 at = person->transform()->position();
  const Vector3 away = glm::normalize(Vector3(1, 0, 0.5f));  // from the fist through him, level

  GameObject* fist = GameObject::Create("Fist");
  fist->SetTag(kTagFightingOrgan);
  fist->transform()->SetPosition(at - away * 0.25f + Vector3(0, 1.2f, 0));
  fist->AddComponent<Rigidbody>()->SetKinematic(true);
  fist->AddComponent<SphereCollider>(0.15f)->SetTrigger(true);
  G::isAttack = true;
  Frames(3);
  G::isAttack = false;
  engine.Destroy(fist);
  Frames(1);
  ASSERT_TRUE(ragdoll->isRagdoll()) << "the punch killed: hp " << status->hp;

  const auto centre = [&] {
    Vector3 sum(0);
    for (int i = 0; i < ragdoll->bodyCount(); ++i) sum += ragdoll->body(i)->transform()->position();
    return sum / static_cast<float>(ragdoll->bodyCount());
  };
  const Vector3 start = centre();
  Frames(kFps / 2);
  const Vector3 moved = centre() - start;
  const Vector3 level(moved.x, 0, moved.z);
  const float along = glm::dot(level, away);
  EXPECT_GT(along, 1.0f) << "thrown away from the fist, not just dropped";
  EXPECT_LT(glm::length(level - away * along), along * 0.5f) << "along the blow, not sideways";
}

TEST_F(PedestrianDeathTest, ACarRunningSomeoneOverKeepsItsPaceAndHisBodyGoesDown) {
  LoadGamePlay();
  if (HasFatalFailure()) return;
  // Only the person in the way: the street's own traffic is kept off.
  for (CreateAI* spawner : engine.FindObjectsOfType<CreateAI>()) spawner->createVehicles = false;
  for (AIVehicle* v : engine.FindObjectsOfType<AIVehicle>()) {
    if (v->gameObject()->name() == "AIVehicle") engine.Destroy(v->gameObject());
  }
  AICharacterControl* person = Person(CharacterAction::Runner, Vector3(0, 0, 6));
  Ref<StatusInGame> status = person->GetComponent<StatusInGame>();
  Ragdoll* ragdoll = person->GetComponent<Ragdoll>();
  GameObject* car = Car(person, kTagVehicle, 8, VehicleStatus::AI);
  engine.Destroy(car->GetComponent<Ram>());  // coasting from here on, no engine pushing it
  auto* body = car->GetComponent<Rigidbody>();
  body->SetVelocity(Vector3(8, 0, 0));
  Frames(kFps / 2);
  ASSERT_LE(status->hp, 0) << "run over";
  EXPECT_GT(body->velocity().x, 7.0f) << "a person is no wall to a car";
  EXPECT_TRUE(ragdoll->isRagdoll());
  EXPECT_FALSE(G::policeManActive) << "a traffic car raises no alarm";
}

// Magic, the rope and the hero's shots set hp to 0 from outside, whenever they like: even before the
// person's first decision, he dies once, with one money bag.
TEST_F(PedestrianDeathTest, SomeoneKilledBeforeHisFirstDecisionDiesOnceWithOneBag) {
  LoadGamePlay();
  if (HasFatalFailure()) return;
  const size_t bagsBefore = Bags().size();
  GameObject* o = PedestrianPrefab::Build(CharacterAction::PoliceMan, 1, Sidewalk(Vector3(0, 0, 5)));
  Ref<AICharacterControl> person = o->GetComponent<AICharacterControl>();
  o->GetComponent<StatusInGame>()->hp = 0;
  Frames(3);
  EXPECT_FALSE(person);
  EXPECT_EQ(Bags().size(), bagsBefore + 1);
  EXPECT_TRUE(o->GetComponent<Ragdoll>()->isRagdoll());
}

}  // namespace
}  // namespace tc::test
