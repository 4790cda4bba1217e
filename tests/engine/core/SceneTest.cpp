/*
 * Drives scene changes through SceneManager by name, by position, as a reload and in the
 * background. The fixture registers four scenes, each building one root object named after it, so
 * finding that object tells which scene is loaded. A requested load takes effect when a frame is
 * run, which is why the tests step a frame before checking.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    // Positions in this list are the build indices, so LoadScene(1) means Menu. Workshop is
    // registered below but not listed, so it loads by name and reports index -1.
    engine.SetBuildList({"Start", "Menu", "Game"});
    for (const char* name : {"Start", "Menu", "Game", "Workshop"}) {
      // The name is captured by value because the builder runs long after the loop variable has
      // gone.
      engine.RegisterScene(name, [name](Scene&) { GameObject::Create(std::string(name) + " root"); });
    }
  }
};

TEST_F(SceneTest, LoadByNameOrPositionReplacesTheActiveScene) {
  ASSERT_TRUE(SceneManager::LoadScene(1));
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  ASSERT_TRUE(SceneManager::LoadScene("Game"));
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
  EXPECT_EQ(GameObject::Find("Menu root"), nullptr);
  EXPECT_NE(GameObject::Find("Game root"), nullptr);
  // Registered but outside the build list.
  ASSERT_TRUE(SceneManager::LoadScene("Workshop"));
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);
}

TEST_F(SceneTest, UnknownSceneIsAClearErrorAndNothingChanges) {
  SceneManager::LoadScene("Game");
  Frames(1);
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  // The list has three entries, so position 7 does not exist; this and the unknown name log one
  // error each.
  EXPECT_FALSE(SceneManager::LoadScene(7));
  Frames(1);
  EXPECT_EQ(log.Count("scene"), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
}

TEST_F(SceneTest, ReloadBuildsTheSceneAfresh) {
  SceneManager::LoadScene("Game");
  Frames(1);
  // The rebuilt root has the same name, so only a reference to the old object can show that it was
  // replaced.
  Ref<GameObject> before = GameObject::Find("Game root");
  SceneManager::ReloadActiveScene();
  Frames(1);
  EXPECT_FALSE(before);
  EXPECT_NE(GameObject::Find("Game root"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadKeepsTheCurrentSceneRunningThenSwaps) {
  SceneManager::LoadScene("Menu");
  Frames(1);
  auto* p = GameObject::Create("menu probe")->AddComponent<Probe>("menu");
  std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Game");
  // Set before any frame runs, so the load halts at 0.9 and the swap waits until this is true
  // again.
  op->allowSceneActivation = false;
  Frames(10);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  // Menu's probe got an update in each of the ten frames, so the waiting load did not pause the
  // current scene.
  EXPECT_EQ(p->updates, 10);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
}

}  // namespace
}  // namespace tc::test
