#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

using DeferredActivationTest = EngineTest;

// Objects made inside the scope sleep until it ends, and the outermost scope is the one that wakes them.
TEST_F(DeferredActivationTest, ObjectsWakeWhenTheOutermostScopeEnds) {
  Probe* probe = nullptr;
  {
    DeferredActivationScope outer(engine);
    {
      DeferredActivationScope inner(engine);
      probe = GameObject::Create("a")->AddComponent<Probe>("a");
    }
    EXPECT_TRUE(engine.deferringActivation());
    EXPECT_TRUE(Journal().empty());
  }
  EXPECT_FALSE(engine.deferringActivation());
  EXPECT_TRUE(probe->isActiveAndEnabled());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
}

// However a builder leaves the scope, the engine stops deferring: later objects wake at once, and the ones
// made before the way out wake too.
TEST_F(DeferredActivationTest, EveryWayOutOfTheScopeEndsTheDeferral) {
  struct Case {
    const char* name;
    bool throws;
  };
  for (const Case& c : {Case{"return", false}, Case{"throw", true}}) {
    SCOPED_TRACE(c.name);
    Probe* early = nullptr;
    const auto build = [&] {
      DeferredActivationScope deferred(engine);
      early = GameObject::Create("early")->AddComponent<Probe>("early");
      if (c.throws) throw std::runtime_error("builder failed");
      if (early) return;
      GameObject::Create("never");
    };
    if (c.throws) {
      EXPECT_THROW(build(), std::runtime_error);
    } else {
      build();
    }
    EXPECT_FALSE(engine.deferringActivation());
    EXPECT_TRUE(early->isActiveAndEnabled());
    auto* later = GameObject::Create("later")->AddComponent<Probe>("later");
    EXPECT_TRUE(later->isActiveAndEnabled());
  }
}

// A scene builder that throws leaves the engine able to wake what comes next.
TEST_F(DeferredActivationTest, ASceneBuilderThatThrowsLeavesTheEngineNotDeferring) {
  engine.RegisterScene("Broken", [](Scene&) {
    GameObject::Create("half")->AddComponent<Probe>("half");
    throw std::runtime_error("missing data");
  });
  EXPECT_THROW(engine.LoadSceneNow("Broken"), std::runtime_error);
  EXPECT_FALSE(engine.deferringActivation());
  auto* after = GameObject::Create("after")->AddComponent<Probe>("after");
  EXPECT_TRUE(after->isActiveAndEnabled());
}

}  // namespace
}  // namespace tc::test
