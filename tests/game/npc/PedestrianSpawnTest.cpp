// The pedestrian spawner and the clean-up together keep the traffic manager's live count true: it never
// passes the cap, it always equals the people the spawner put in the street and who are still there, and
// it comes back to 0 once the hero has walked away from all of them. Placed people and cars carrying the
// clean-up's flags were never counted, so they never take anything off.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "game/npc/AIContoller.h"
#include "game/npc/CreateAI.h"
#include "game/npc/DestroyFarObject.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class PedestrianSpawnTest : public EngineTest {
 protected:
  void SetUp() override {
    // Walkable ground, top at y = 0, from x = -300 to 700 and z = -300 to 300.
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(200, -0.5f, 0));
    ground->AddComponent<NavMeshSource>()->SetBox(Vector3(0, 0, 0), Vector3(1000, 1, 600));
    NavMesh::Build();

    camera = GameObject::Create("PlayerCamera");
    manager = GameObject::Create("AIContoller")->AddComponent<AIContoller>();
    manager->showStatus = false;
    manager->player = camera->transform();
    // One template with its own clean-up, one without: the spawner must give the second one.
    GameObject* withCleanUp = GameObject::Create("Walker");
    withCleanUp->AddComponent<DestroyFarObject>()->human = true;
    withCleanUp->SetActive(false);
    GameObject* bare = GameObject::Create("Stroller");
    bare->SetActive(false);
    manager->humansTemplates = {withCleanUp, bare};

    GameObject* root = GameObject::Create("AIControl");
    GameObject* spawnerObject = GameObject::Create("Spawner", root->transform());
    spawner = spawnerObject->AddComponent<CreateAI>();
    spawner->center = camera->transform();
  }
  void TearDown() override { AIContoller::manager = nullptr; }

  // The spawned people still in the scene.
  int LivePeople() const {
    const auto all = engine.FindObjectsOfType<DestroyFarObject>();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](DestroyFarObject* d) {
      return d->gameObject()->activeInHierarchy() && d->countedInHumans();
    }));
  }

  GameObject* camera = nullptr;
  AIContoller* manager = nullptr;
  CreateAI* spawner = nullptr;
};

TEST_F(PedestrianSpawnTest, TheCountStaysUnderTheCapFollowsTheLivePeopleAndReturnsToZero) {
  // A walk of 120 s at 2 m/s, turning back half way: people are left behind and cleaned up, new ones
  // spawned around him.
  int most = 0;
  for (int frame = 0; frame < 120 * 60; ++frame) {
    const float x = frame < 60 * 60 ? frame * 2.0f / 60 : (120 * 60 - frame) * 2.0f / 60;
    camera->transform()->SetPosition(Vector3(x, 1.6f, 0));
    Frames(1);
    ASSERT_LE(manager->currentHumans, manager->maxHumans) << "frame " << frame;
    ASSERT_EQ(manager->currentHumans, LivePeople()) << "frame " << frame;
    most = std::max(most, manager->currentHumans);
  }
  EXPECT_EQ(most, 8) << "the spawner fills the cap";
  for (DestroyFarObject* d : engine.FindObjectsOfType<DestroyFarObject>()) {
    if (!d->countedInHumans()) continue;
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(d->transform()->position(), hit, 0.5f, kNavAllAreas))
        << "stands on the mesh";
  }

  // He walks 300 m away with the spawning off: everyone left behind goes, and the count with them.
  spawner->createHumans = false;
  for (int frame = 0; frame < 150; ++frame) {
    camera->transform()->SetPosition(Vector3(frame * 2.0f, 1.6f, 0));
    Frames(1);
  }
  EXPECT_EQ(manager->currentHumans, 0);
  EXPECT_EQ(LivePeople(), 0);
}

TEST_F(PedestrianSpawnTest, AnAttemptEveryFrameStillHoldsTheCap) {
  spawner->InstantiateTime = 0;
  manager->maxHumans = 3;
  Frames(120);
  EXPECT_EQ(manager->currentHumans, 3);
  EXPECT_EQ(LivePeople(), 3);
}

TEST_F(PedestrianSpawnTest, OneRoundEveryTwoSeconds) {
  spawner->humanInstantiateRaduis = 0;  // every round finds the mesh under the hero
  Frames(1);
  EXPECT_EQ(manager->currentHumans, 1) << "the first round comes at once";
  Frames(100);
  EXPECT_EQ(manager->currentHumans, 1);
  Frames(30);
  EXPECT_EQ(manager->currentHumans, 2);
}

// Placed objects carrying the flags, and spawned ones: what each takes off the counts when it goes.
TEST_F(PedestrianSpawnTest, OnlyWhatTheSpawnerCountedComesOffAndNoCountGoesBelowZero) {
  spawner->createHumans = false;
  struct Case {
    const char* name;
    bool human, vehicle, chase;                       // the flags
    bool countedHuman, countedVehicle, countedChase;  // what the spawner counted
    int humans, vehicles, chases;                     // counts after it goes, from 3 each
  };
  const Case cases[] = {
      {"placed pedestrian", true, false, false, false, false, false, 3, 3, 3},
      {"placed traffic car", false, true, false, false, false, false, 3, 3, 3},
      {"placed chase car", false, true, true, false, false, false, 3, 3, 3},
      {"spawned pedestrian", true, false, false, true, false, false, 2, 3, 3},
      {"spawned traffic car", false, true, false, false, true, false, 3, 2, 3},
      {"spawned chase car", false, true, true, false, false, true, 3, 3, 2},
  };
  for (const bool byDistance : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (byDistance ? ", far away" : ", removed"));
      manager->currentHumans = manager->currentVehicles = manager->currentCahseVehicles = 3;
      GameObject* root = GameObject::Create(c.name);
      GameObject* body = GameObject::Create("Body", root->transform());
      auto* cleanUp = body->AddComponent<DestroyFarObject>();
      cleanUp->myRoot = root;
      cleanUp->human = c.human;
      cleanUp->vehicle = c.vehicle;
      cleanUp->PoliceChase = c.chase;
      cleanUp->Counted(c.countedHuman, c.countedVehicle, c.countedChase);
      root->transform()->SetPosition(Vector3(0, 0, byDistance ? 151.0f : 10.0f));
      const Ref<GameObject> watch(root);
      if (!byDistance) Destroy(root);
      Frames(2);
      EXPECT_FALSE(watch);
      EXPECT_EQ(manager->currentHumans, c.humans);
      EXPECT_EQ(manager->currentVehicles, c.vehicles);
      EXPECT_EQ(manager->currentCahseVehicles, c.chases);
    }
  }
  // A count already at 0 stays there.
  manager->currentHumans = 0;
  auto* cleanUp = GameObject::Create("Spawned")->AddComponent<DestroyFarObject>();
  cleanUp->human = true;
  cleanUp->Counted(true, false, false);
  Destroy(cleanUp->gameObject());
  Frames(1);
  EXPECT_EQ(manager->currentHumans, 0);
}

TEST_F(PedestrianSpawnTest, StaticMenAndAutoObjectsSurviveAnyDistanceTheRestGoPastClearDistance) {
  spawner->createHumans = false;
  struct Case {
    const char* name;
    bool isStaticMan, isAuto;
    float distance;  // m from the player camera
    bool stays;
  };
  const Case cases[] = {
      {"static policeman at 10 km", true, false, 10000, true},
      {"auto car at 10 km", false, true, 10000, true},
      {"pedestrian just inside", false, false, 149, true},
      {"pedestrian just past", false, false, 151, false},
  };
  std::vector<Ref<GameObject>> objects;
  for (const Case& c : cases) {
    GameObject* o = GameObject::Create(c.name);
    o->transform()->SetPosition(Vector3(0, 1.6f, c.distance));
    auto* cleanUp = o->AddComponent<DestroyFarObject>();
    cleanUp->isStaticMan = c.isStaticMan;
    cleanUp->isAuto = c.isAuto;
    objects.emplace_back(o);
  }
  camera->transform()->SetPosition(Vector3(0, 1.6f, 0));
  Frames(3);
  for (size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(static_cast<bool>(objects[i]), cases[i].stays) << cases[i].name;
  }
  // Without the player's placement nothing is cleaned up at all.
  manager->player = nullptr;
  GameObject* far = GameObject::Create("far");
  far->transform()->SetPosition(Vector3(0, 0, 5000));
  far->AddComponent<DestroyFarObject>();
  Frames(3);
  EXPECT_NE(GameObject::Find("far"), nullptr);
}

}  // namespace
}  // namespace tc::test
