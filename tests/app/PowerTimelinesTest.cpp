// The example timelines of the hero's powers, run through the binary as a player's script would run them,
// from a fresh save: the rope leaves him on a building, the flight carries him across the city.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/GlobalConstant.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitancityRun.h"

namespace tc::test {
namespace {

struct Outcome {
  Vector3 start{0};
  Vector3 end{0};
};

Vector3 PositionOf(const nlohmann::json& dump) {
  const auto& p = dump.at("player").at("position");
  return Vector3(p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>());
}

// Runs the example for `frames` and, for comparison, the game without it for one frame.
Outcome RunExample(const std::string& timeline, int frames) {
  TempFolder folder;
  const std::string path = std::string(TC_SOURCE_ROOT) + "/examples/timelines/" + timeline;
  Outcome out;
  for (const bool play : {false, true}) {
    const std::string save = folder.File(play ? "played.db" : "still.db");
    const std::string dump = folder.File("out.json");
    std::vector<std::string> args = {"--headless", "--scene",  "GamePlay",
                                     "--save",     save,       "--dump-state",
                                     dump,         "--frames", std::to_string(play ? frames : 1)};
    if (play) args.insert(args.end(), {"--input", path});
    const RunResult run = Titancity(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    EXPECT_FALSE(state.is_discarded()) << run.output;
    if (state.is_discarded()) return out;
    (play ? out.end : out.start) = PositionOf(state);
  }
  return out;
}

// The city's buildings, from the scene itself: the wall box of each.
class PowerTimelinesTest : public EngineTest {
 protected:
  void SetUp() override {
    PlayerPrefs::Use(store.get());
    GlobalConstant::RestoreInitialValues();
    RegisterGameScenes(engine);
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
  }
  void TearDown() override { PlayerPrefs::Use(nullptr); }

  // A building whose wall the point hangs on (within a metre of its face, between its foot and top) or
  // whose roof it stands on.
  std::string BuildingUnder(const Vector3& p) const {
    for (int i = 0;; ++i) {
      const std::string name = "Building_" + std::to_string(i);
      GameObject* b = GameObject::Find(name);
      if (b == nullptr) return "";
      const Bounds box = b->GetComponent<BoxCollider>()->bounds();
      const float dx = std::max({box.min().x - p.x, 0.0f, p.x - box.max().x});
      const float dz = std::max({box.min().z - p.z, 0.0f, p.z - box.max().z});
      const bool onWall = std::hypot(dx, dz) < 1.0f && p.y > box.min().y + 1 && p.y < box.max().y + 0.5f;
      const bool onRoof = dx == 0 && dz == 0 && std::abs(p.y - (box.max().y + 0.3f)) < 0.5f;
      if (onWall || onRoof) return name;
    }
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
};

TEST_F(PowerTimelinesTest, RopeToBuildingLeavesTheHeroOnABuildingsWall) {
  const Outcome o = RunExample("rope-to-building.txt", 300);
  EXPECT_EQ(BuildingUnder(o.start), "") << "he starts on the street";
  EXPECT_NE(BuildingUnder(o.end), "") << "ends at " << o.end.x << ", " << o.end.y << ", " << o.end.z;
  EXPECT_GT(o.end.y, o.start.y + 2);
}

TEST_F(PowerTimelinesTest, FlyForwardCarriesTheHeroMoreThanTwentyMetresAndRaisesHim) {
  const Outcome o = RunExample("fly-forward.txt", 400);
  EXPECT_GT(std::hypot(o.end.x - o.start.x, o.end.z - o.start.z), 20.0f);
  EXPECT_GT(o.end.y, o.start.y + 5);
}

}  // namespace
}  // namespace tc::test
