// The city's people and hazards in the real game-play scene, headless: the groups stand where they were
// placed (the gang and the gunmen switched off until the hero comes), the clean-up takes the spawned people
// when the hero has gone and leaves the static police, the activation volumes wake only their own group and
// only for the hero, the deadly pool ends the level for him and not for a traffic car, a prop he walks into
// falls, and gunfire scares the people within 30 m.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "content/prefabs/PedestrianPrefab.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/CreateAI.h"
#include "game/npc/DestroyFarObject.h"
#include "game/npc/EnemyActivater.h"
#include "game/npc/NavmeshController.h"
#include "game/world/NearObjectController.h"
#include "game/world/Pool.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {
namespace {

using G = GlobalConstant;

class CityPopulationScenarioTest : public GamePlaySceneTest {
 protected:
  void SetUp() override {
    LoadGamePlay();
    if (HasFatalFailure()) return;
    manager = AIContoller::manager.Get();
    ASSERT_NE(manager, nullptr);
    spawner = engine.FindObjectOfType<CreateAI>();
    ASSERT_NE(spawner, nullptr);
  }

  // The spawner off and everyone it brought gone, for tests that want the street to themselves.
  void EmptyTheStreets() {
    spawner->createHumans = false;
    for (DestroyFarObject* d : engine.FindObjectsOfType<DestroyFarObject>()) {
      if (d->countedInHumans()) Destroy(d->Root());
    }
    Frames(1);
    ASSERT_EQ(manager->currentHumans, 0);
  }

  std::vector<AICharacterControl*> People(CharacterAction role) const {
    std::vector<AICharacterControl*> found;
    for (AICharacterControl* c : engine.FindObjectsOfType<AICharacterControl>(true)) {
      if (c->charaterAction == role) found.push_back(c);
    }
    return found;
  }

  // A body tagged tag (with a traffic controller of that status when given) placed at `at`.
  GameObject* Body(const char* tag, const Vector3& at, const VehicleStatus* status = nullptr) {
    GameObject* o = GameObject::Create(std::string("Entrant ") + tag);
    o->SetTag(tag);
    o->transform()->SetPosition(at);
    o->AddComponent<CapsuleCollider>(0.4f, 1.6f);
    o->AddComponent<Rigidbody>()->SetKinematic(true);
    if (status) o->AddComponent<AIVehicle>()->vehicleStatus = *status;
    return o;
  }

  AIContoller* manager = nullptr;
  CreateAI* spawner = nullptr;
};

TEST_F(CityPopulationScenarioTest, TheGroupsStandWhereTheyWerePlaced) {
  const auto posts = engine.FindObjectsOfType<EnemyActivater>();
  ASSERT_EQ(posts.size(), 4u) << "two police posts, the gang and the gunmen";
  const auto statics = People(CharacterAction::PoliceManStatic);
  EXPECT_EQ(statics.size(), 4u);
  for (AICharacterControl* police : statics) {
    const auto* cleanUp = police->GetComponent<DestroyFarObject>();
    ASSERT_NE(cleanUp, nullptr);
    EXPECT_TRUE(cleanUp->isStaticMan);
  }
  const auto named = [&](const char* name) {
    GameObject* o = GameObject::Find(name);
    return o ? o->GetComponent<EnemyActivater>() : nullptr;
  };
  ASSERT_NE(named("GangInThePark"), nullptr);
  ASSERT_NE(named("GunmenOnTheQuay"), nullptr);
  EXPECT_EQ(named("GangInThePark")->nearObjController.size(), 5u);
  for (const auto& p : named("GangInThePark")->nearObjController) {
    EXPECT_EQ(p->charaterAction, CharacterAction::Fighter);
  }
  EXPECT_EQ(named("GunmenOnTheQuay")->nearObjController.size(), 3u);
  // The gang is out of sight until the hero walks into the park; then it is there and on him.
  EnemyActivater* gang = named("GangInThePark");
  for (const auto& p : gang->nearObjController) EXPECT_FALSE(p->gameObject()->activeSelf());
  hero->transform()->SetPosition(gang->transform()->position() + Vector3(0, -1, 8));
  Frames(3);
  for (const auto& p : gang->nearObjController) {
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_TRUE(p->activeEnemy);
  }
  for (const auto& p : named("GunmenOnTheQuay")->nearObjController)
    EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_EQ(engine.FindObjectsOfType<NavmeshController>().size(), 4u) << "the walkers";
  EXPECT_GE(GameObject::FindGameObjectsWithTag(kTagProps).size(), 12u);
  GameObject* pool = GameObject::Find("Pool");
  ASSERT_NE(pool, nullptr);
  EXPECT_NE(pool->GetComponent<Pool>(), nullptr);
  EXPECT_NE(hero->GetComponent<NearObjectController>(), nullptr);
}

// The hero goes 300 m away with the spawning off: every spawned person goes with the count, the static
// police (flagged as people, never counted) stay, and the count does not go below 0 for them.
TEST_F(CityPopulationScenarioTest, SpawnedPeopleGoWhenTheHeroIsFarStaticPoliceStay) {
  spawner->InstantiateTime = 0;  // an attempt every frame: the streets fill in a few seconds
  for (int i = 0; i < 10 * 60 && manager->currentHumans < manager->maxHumans; ++i) Frames(1);
  EXPECT_EQ(manager->currentHumans, manager->maxHumans) << "people were spawned";
  Frames(60);
  EXPECT_LE(manager->currentHumans, manager->maxHumans);
  spawner->createHumans = false;
  const Vector3 start = hero->transform()->position();
  hero->transform()->SetPosition(start + Vector3(300, 0, 0));
  Frames(60);
  EXPECT_EQ(manager->currentHumans, 0);
  for (DestroyFarObject* d : engine.FindObjectsOfType<DestroyFarObject>()) {
    EXPECT_FALSE(d->countedInHumans()) << d->gameObject()->name() << " is still there";
  }
  EXPECT_EQ(People(CharacterAction::PoliceManStatic).size(), 4u);
  // And back again, further still: the police posts are still manned.
  hero->transform()->SetPosition(start + Vector3(-300, 0, 300));
  Frames(60);
  EXPECT_EQ(People(CharacterAction::PoliceManStatic).size(), 4u);
  EXPECT_EQ(manager->currentHumans, 0);
}

TEST_F(CityPopulationScenarioTest, AnActivationVolumeWakesItsGroupOnlyForTheHero) {
  EmptyTheStreets();
  const Vector3 base = hero->transform()->position() + Vector3(0, 0, -40);  // across the road
  const VehicleStatus traffic = VehicleStatus::AI, driven = VehicleStatus::Player;
  struct Case {
    const char* name;
    const char* tag;
    const VehicleStatus* status;
    bool listed;  // the volume lists the two policemen
    bool switchedOn, woken;
  };
  const Case cases[] = {
      {"the hero on foot", kTagPlayer, nullptr, true, true, true},
      {"the hero's car", kTagPlayerVehicle, &driven, true, true, true},
      {"a car he drives, still tagged Vehicle", kTagVehicle, &driven, true, false, true},
      {"a traffic car", kTagVehicle, &traffic, true, false, false},
      {"a passer-by", kTagHuman, nullptr, true, false, false},
      {"the hero, at an empty volume", kTagPlayer, nullptr, false, false, false},
      {"his car, at an empty volume", kTagPlayerVehicle, &driven, false, false, false},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 at = base + Vector3(static_cast<float>(k++) * 30.0f, 0, 0);
    std::vector<AICharacterControl*> police;
    for (int i = 0; i < 2; ++i) {
      GameObject* p =
          PedestrianPrefab::Build(CharacterAction::PoliceManStatic, i, at + Vector3(i * 2.0f, 0, 6));
      p->SetActive(false);
      police.push_back(p->GetComponent<AICharacterControl>());
    }
    GameObject* volume = GameObject::Create("Volume");
    volume->transform()->SetPosition(at + Vector3(0, 2, 0));
    volume->AddComponent<BoxCollider>(Vector3(6, 4, 6))->SetTrigger(true);
    auto* activater = volume->AddComponent<EnemyActivater>();
    if (c.listed) activater->nearObjController = {police[0], police[1]};
    GameObject* entrant = Body(c.tag, at + Vector3(0, 1, -8), c.status);
    Frames(2);
    entrant->transform()->SetPosition(at + Vector3(0, 1, 0));  // into the volume
    Frames(3);
    for (AICharacterControl* p : police) {
      EXPECT_EQ(p->gameObject()->activeSelf(), c.switchedOn);
      EXPECT_EQ(p->activeEnemy, c.woken);
    }
    Destroy(entrant);
    Frames(1);
  }
}

TEST_F(CityPopulationScenarioTest, TheDeadlyPoolEndsTheLevelForTheHeroAtOnceNotForATrafficCar) {
  const Bounds water = GameObject::Find("Pool")->GetComponent<BoxCollider>()->bounds();
  const Vector3 above(water.center.x, water.max().y + 0.5f, water.center.z);
  const VehicleStatus traffic = VehicleStatus::AI;
  GameObject* car = GameObject::Create("TrafficCar");
  car->SetTag(kTagVehicle);
  car->transform()->SetPosition(above + Vector3(2, 0, 0));
  car->AddComponent<BoxCollider>(Vector3(1.8f, 1.2f, 4));
  car->AddComponent<Rigidbody>()->SetMass(1200);
  car->AddComponent<AIVehicle>()->vehicleStatus = traffic;
  Frames(90);
  EXPECT_FALSE(G::isGameOver) << "a traffic car sinking ends nothing";
  EXPECT_EQ(GameObject::Find("Pool")->GetComponent<Pool>()->aiVehicle.Get(), car->GetComponent<AIVehicle>());

  hero->transform()->SetPosition(Vector3(water.center.x, water.max().y - 0.6f, water.center.z));
  Frames(2);
  EXPECT_TRUE(G::isGameOver) << "the pool ends it as he falls in";
  EXPECT_GE(G::playerHealth, 99) << "before any drowning";
}

TEST_F(CityPopulationScenarioTest, APropTheHeroWalksIntoFallsAndIsGoneFiveSecondsLater) {
  Play("0.2 click btnToturail\n");
  Frames(30);
  const auto props = GameObject::FindGameObjectsWithTag(kTagProps);
  ASSERT_FALSE(props.empty());
  // The first sign: a plate standing broadside to the way along its side of the block.
  GameObject* prop = nullptr;
  for (GameObject* p : props) {
    if (!prop && p->name().starts_with("Sign")) prop = p;
  }
  ASSERT_NE(prop, nullptr);
  const Vector3 foot =
      prop->transform()->position() - Vector3(0, prop->GetComponent<BoxCollider>()->bounds().extents.y, 0);
  // It stands on the north side of its block, which runs east, the way the hero faces at the start: from
  // 2.5 m west of it, W walks him into it.
  hero->transform()->SetPosition(foot + Vector3(-2.5f, 0.05f, 0));
  Frames(10);
  const Ref<GameObject> watch(prop);
  Play("0.0 key down W\n1.5 key up W\n");
  Frames(120);
  ASSERT_TRUE(watch);
  ASSERT_NE(prop->GetComponent<Rigidbody>(), nullptr) << "knocked loose";
  const Vector3 up = prop->transform()->rotation() * Vector3(0, 1, 0);
  EXPECT_LT(up.y, 0.7f) << "tipped over";
  Frames(5 * 60);
  EXPECT_FALSE(watch) << "gone 5 s after the bump";
}

// Gunfire reaches the people within 30 m of the hero whose decisions are on; one switched off stays listed
// and calm, one beyond the reach is not told; a shot with nobody in reach waits for the next one to come.
TEST_F(CityPopulationScenarioTest, GunfireScaresThePeopleWithinReach) {
  EmptyTheStreets();
  auto* near = hero->GetComponent<NearObjectController>();
  const Vector3 at = hero->transform()->position();
  const auto person = [&](const Vector3& offset) {
    return PedestrianPrefab::Build(CharacterAction::Runner, 1, at + offset)
        ->GetComponent<AICharacterControl>();
  };
  // Where the hero stands, nobody placed is within reach.
  Frames(15);
  ASSERT_TRUE(near->nearObjects.empty());
  G::runOnFire = true;
  Frames(30);
  EXPECT_TRUE(G::runOnFire) << "pending while nobody is in reach";

  AICharacterControl* close = person(Vector3(8, 0, 0));
  Frames(13);  // one look at most
  EXPECT_EQ(close->agent->speed(), AICharacterControl::kChaseSpeed) << "the pending shot reached him";
  EXPECT_FALSE(G::runOnFire);

  AICharacterControl* inReach = person(Vector3(-20, 0, 0));
  AICharacterControl* calm = person(Vector3(5, 0, 0));
  AICharacterControl* beyond = person(Vector3(0, 0, -34));
  Frames(2);
  const float walking = calm->agent->speed();
  calm->SetEnabled(false);
  G::runOnFire = true;
  Frames(13);
  EXPECT_EQ(inReach->agent->speed(), AICharacterControl::kChaseSpeed);
  EXPECT_EQ(calm->agent->speed(), walking);
  EXPECT_EQ(beyond->agent->speed(), walking);
  EXPECT_FALSE(G::runOnFire) << "cleared once someone in reach was told";
  bool calmListed = false;
  for (const auto& p : near->nearObjects) calmListed = calmListed || p.Get() == calm;
  EXPECT_TRUE(calmListed) << "the switched-off one stays listed";
}

// A walker strolls off to a point near his marker; the hero's fist in a punch turns him on the hero, and a
// fist that is not in a punch does not.
TEST_F(CityPopulationScenarioTest, AWalkerTurnsOnTheHeroWhenPunched) {
  const auto walkers = engine.FindObjectsOfType<NavmeshController>();
  ASSERT_EQ(walkers.size(), 4u);
  NavmeshController* calm = walkers[0];
  NavmeshController* punched = walkers[1];
  Frames(60);
  EXPECT_FALSE(punched->isAttack);
  EXPECT_LT(glm::distance(punched->agent->destination(), punched->transform()->position()), 12.0f)
      << "his first stroll stays near his marker";

  const auto fist = [&](NavmeshController* walker, bool inAPunch) {
    G::isAttack = inAPunch;
    GameObject* o = GameObject::Create("Fist");
    o->SetTag(kTagFightingOrgan);
    o->transform()->SetPosition(walker->transform()->position() + Vector3(0, 1, 3));
    o->AddComponent<SphereCollider>(0.1f)->SetTrigger(true);
    o->AddComponent<Rigidbody>()->SetKinematic(true);
    Frames(2);
    o->transform()->SetPosition(walker->transform()->position() + Vector3(0, 1, 0));
    Frames(3);
    Destroy(o);
    G::isAttack = false;
  };
  fist(calm, false);
  fist(punched, true);
  EXPECT_FALSE(calm->isAttack) << "a fist that is not in a punch";
  EXPECT_TRUE(punched->isAttack);
  EXPECT_TRUE(punched->h_animator->GetBool("isAttack"));
  EXPECT_FALSE(punched->h_animator->GetBool("isRun"));
  EXPECT_LT(glm::distance(punched->agent->destination(), hero->transform()->position()), 3.0f)
      << "he heads for the hero";
}

}  // namespace
}  // namespace tc::test
