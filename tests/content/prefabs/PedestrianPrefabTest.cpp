// The pedestrian prefab in the real city: people that stand on the sidewalk, walk the navigation mesh and
// look like different people.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "content/prefabs/PedestrianPrefab.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/StatusInGame.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {
namespace {

class PedestrianPrefabTest : public GamePlaySceneTest {
 protected:
  // A sidewalk point a few metres from the hero.
  Vector3 NearHero(const Vector3& offset) {
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(hero->transform()->position() + offset, hit, 10, 1));
    return hit.position;
  }
};

TEST_F(PedestrianPrefabTest, APedestrianWalksTheSidewalksOnHisFeet) {
  LoadGamePlay();
  if (HasFatalFailure()) return;
  const Vector3 start = NearHero(Vector3(4, 0, 0));
  GameObject* person = PedestrianPrefab::Build(CharacterAction::Runner, 3, start);
  ASSERT_NE(person, nullptr);
  auto* control = person->GetComponent<AICharacterControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(person->CompareTag(kTagHuman));
  EXPECT_NE(person->GetComponent<StatusInGame>(), nullptr);

  float walked = 0;
  Vector3 last = person->transform()->position();
  float lowest = last.y;
  float highest = last.y;
  for (int i = 0; i < 10 * 60; ++i) {
    Frames(1);
    const Vector3 now = person->transform()->position();
    walked += glm::length(now - last);
    last = now;
    lowest = std::min(lowest, now.y);
    highest = std::max(highest, now.y);
  }
  // At about 1.2 m/s for 10 s, with turns and a new destination now and then.
  EXPECT_GT(walked, 6.0f);
  EXPECT_LT(walked, 20.0f);
  // On the mesh's height the whole way (the mesh is within the climb of the real floor).
  EXPECT_GT(lowest, start.y - 0.6f);
  EXPECT_LT(highest, start.y + 0.6f);
  EXPECT_TRUE(person->GetComponent<NavMeshAgent>()->isOnNavMesh());
  EXPECT_GT(person->GetComponent<Animator>()->GetFloat("Forward"), 0.2f) << "his legs walk";
}

}  // namespace
}  // namespace tc::test
