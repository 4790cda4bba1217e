// The example timeline of the first drive, run through the binary from a fresh save as a player's script
// would run: the hero walks to the nearest parked car, gets in and drives it away.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/GlobalConstant.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitancityRun.h"

namespace tc::test {
namespace {

class DriveTimelineTest : public EngineTest {
 protected:
  void TearDown() override { PlayerPrefs::Use(nullptr); }

  // Where the named vehicle stands when the scene has just loaded.
  Vector3 ParkedAt(const std::string& name) {
    PlayerPrefs::Use(store.get());
    GlobalConstant::RestoreInitialValues();
    RegisterGameScenes(engine);
    EXPECT_TRUE(engine.LoadSceneNow("GamePlay"));
    const GameObject* vehicle = GameObject::Find(name);
    EXPECT_NE(vehicle, nullptr) << name;
    return vehicle ? vehicle->transform()->position() : Vector3(0);
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
};

TEST_F(DriveTimelineTest, DriveParkedCarEndsAtTheWheelFiftyMetresAway) {
  TempFolder folder;
  const std::string dump = folder.File("out.json");
  const RunResult run =
      Titancity({"--headless", "--scene", "GamePlay", "--save", folder.File("fresh.db"), "--input",
                 std::string(TC_SOURCE_ROOT) + "/examples/timelines/drive-parked-car.txt", "--frames", "2600",
                 "--dump-state", dump});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(dump);
  const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << run.output;
  EXPECT_TRUE(state.at("globals").at("isOnVehicle").get<bool>());
  ASSERT_TRUE(state.contains("vehicle")) << "the hero is in no vehicle";
  const nlohmann::json& vehicle = state.at("vehicle");
  const std::string name = vehicle.at("name").get<std::string>();
  EXPECT_EQ(name.rfind("ParkedCar_", 0), 0u) << name << " is not one of the parked cars";
  const auto& p = vehicle.at("position");
  const Vector3 end(p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>());
  const Vector3 start = ParkedAt(name);
  EXPECT_GT(glm::length(end - start), 50.0f)
      << "from " << start.x << ", " << start.z << " to " << end.x << ", " << end.z;
  EXPECT_GT(vehicle.at("speed").get<float>(), 0.0f);
}

}  // namespace
}  // namespace tc::test
