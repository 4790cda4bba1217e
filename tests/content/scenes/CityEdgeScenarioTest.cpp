// The real game-play scene, headless: the hero holds one direction for five minutes and must stay inside
// the city, above the ground, however long he presses on its edge. From the player start (where the
// walk out of the city was found), and from the margin and the quay, where nothing but the edge stands in
// his way, into each kind of edge and along it into the corners.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/physics/BoxCollider.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/CreateAI.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {
namespace {

// Where the hero sets off from, and the edge he must be pressed against at the end (None: anywhere).
enum class Spot { Start, SouthMargin, WestMargin, Quay };
enum class Edge { None, South, West, East, Quay };

struct Walk {
  const char* name;
  Spot from;
  std::vector<const char*> keys;  // held for the whole walk; the camera looks along +X, so W leads east
  Edge endsAt;
};

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }

class CityEdgeScenarioTest : public GamePlaySceneTest, public ::testing::WithParamInterface<Walk> {
 protected:
  void SetUp() override {
    LoadGamePlay();
    if (HasFatalFailure()) return;
    // Only the edge may stop him here: a passer-by standing in his way would stop him as anyone would, and
    // the quay's gunmen would shoot him long before five minutes are up, so the spawner brings nobody and the
    // city's people leave.
    if (auto* spawner = engine.FindObjectOfType<CreateAI>()) spawner->createHumans = false;
    for (AICharacterControl* person : engine.FindObjectsOfType<AICharacterControl>(true)) {
      Destroy(person->gameObject());
    }
    // The city's bounds are inside the flying walls (south, north, west, east); the land ends at the quay.
    const auto box = [](const std::string& name) {
      GameObject* o = GameObject::Find(name);
      EXPECT_NE(o, nullptr) << name;
      return o ? o->GetComponent<BoxCollider>()->bounds() : Bounds();
    };
    minX = box("FlyingStopper_2").max().x, maxX = box("FlyingStopper_3").min().x;
    minZ = box("FlyingStopper_0").max().z, maxZ = box("FlyingStopper_1").min().z;
    quayZ = box("QuayRail_1").min().z;
  }

  void PlaceHero(Spot spot) {
    // Far enough from the corners that the slide along the edge (slow: he rubs on it) still gets there.
    const float x = spot == Spot::WestMargin ? minX + 8.0f : maxX * 0.5f;
    const float z = spot == Spot::SouthMargin ? minZ + 8.0f : spot == Spot::Quay ? quayZ - 8.0f : 0.0f;
    if (spot == Spot::Start) return;
    hero->transform()->SetPosition(Vector3(x, 1.0f, z));
    Frames(30);
  }
  void Hold(const std::vector<const char*>& keys) {
    std::string script;
    for (const char* key : keys) script += std::string("0 key down ") + key + "\n";
    Play(script);
  }
  // m from the edge's inner face to the hero's centre.
  float FromEdge(Edge edge, const Vector3& at) const {
    switch (edge) {
      case Edge::South:
        return at.z - minZ;
      case Edge::West:
        return at.x - minX;
      case Edge::East:
        return maxX - at.x;
      case Edge::Quay:
        return quayZ - at.z;
      case Edge::None:
        break;
    }
    return 0;
  }

  float minX = 0, maxX = 0, minZ = 0, maxZ = 0, quayZ = 0;  // m
};

TEST_P(CityEdgeScenarioTest, HoldingOneWayForFiveMinutesKeepsTheHeroInsideTheCity) {
  const Walk& walk = GetParam();
  PlaceHero(walk.from);
  Hold(walk.keys);
  for (int second = 1; second <= 300; ++second) {
    Frames(60);
    const Vector3 at = hero->transform()->position();
    ASSERT_TRUE(at.x > minX && at.x < maxX && at.z > minZ && at.z < maxZ)
        << "out of the city after " << second << " s at " << at.x << ", " << at.z;
    ASSERT_GT(at.y, -0.5f) << "below the ground after " << second << " s at " << at.x << ", " << at.z;
  }
  const Vector3 end = hero->transform()->position();
  if (walk.endsAt != Edge::None) {
    EXPECT_LT(FromEdge(walk.endsAt, end), 1.5f) << "pressed against the edge, at " << end.x << ", " << end.z;
  }
  EXPECT_FALSE(GlobalConstant::isGameOver);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, CityEdgeScenarioTest,
    ::testing::Values(Walk{"FromTheStart_W", Spot::Start, {"W"}, Edge::East},
                      Walk{"FromTheStart_A", Spot::Start, {"A"}, Edge::None},
                      Walk{"FromTheStart_S", Spot::Start, {"S"}, Edge::None},
                      Walk{"FromTheStart_D", Spot::Start, {"D"}, Edge::None},
                      Walk{"FromTheStart_WA", Spot::Start, {"W", "A"}, Edge::None},
                      Walk{"FromTheStart_WD", Spot::Start, {"W", "D"}, Edge::None},
                      Walk{"FromTheStart_SA", Spot::Start, {"S", "A"}, Edge::None},
                      Walk{"FromTheStart_SD", Spot::Start, {"S", "D"}, Edge::None},
                      Walk{"IntoTheSouthFence", Spot::SouthMargin, {"D"}, Edge::South},
                      Walk{"AlongTheSouthFenceIntoTheCorner", Spot::SouthMargin, {"W", "D"}, Edge::East},
                      Walk{"IntoTheWestFence", Spot::WestMargin, {"S"}, Edge::West},
                      Walk{"AlongTheWestFenceToTheQuay", Spot::WestMargin, {"S", "A"}, Edge::Quay},
                      Walk{"IntoTheQuayRailing", Spot::Quay, {"A"}, Edge::Quay},
                      Walk{"AlongTheQuayIntoTheCorner", Spot::Quay, {"W", "A"}, Edge::East}),
    [](const ::testing::TestParamInfo<Walk>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tc::test
