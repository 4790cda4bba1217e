/*
 * Pins down when objects wake, start, receive frame calls and die. Probe components write their
 * hooks to a shared journal, and the tests step frames and compare its lines or their positions;
 * At and Filter search it. Small local behaviours act from inside Start, Update or Awake where the
 * moment of the action matters. Adding a component to an active object wakes it at once, while a
 * scene builder holds waking back until it has finished. Start waits for a frame, and an ordinary
 * Destroy takes effect at a frame's end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

using Lines = std::vector<std::string>;

// Index of the first journal line equal to s, or -1.
int At(const std::string& s) {
  auto& j = Journal();
  auto it = std::find(j.begin(), j.end(), s);
  return it == j.end() ? -1 : static_cast<int>(it - j.begin());
}

// Picks the journal lines that end in suffix, such as ":Awake", and keeps their order, so the
// result shows who got that hook and in what sequence.
Lines Filter(const std::string& suffix) {
  Lines out;
  for (const auto& line : Journal()) {
    // The length test must come first: for a shorter line the subtraction would wrap round and
    // compare would throw std::out_of_range.
    if (line.size() >= suffix.size() &&
        line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
      out.push_back(line);
    }
  }
  return out;
}

using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyStartInSceneOrderDepthFirst) {
  engine.RegisterScene("Level", [](Scene&) {
    auto* a = GameObject::Create("a");
    a->AddComponent<Probe>("a");
    auto* b = GameObject::Create("b");
    b->AddComponent<Probe>("b");
    // Created after b but a child of a: depth first puts it right after a.
    auto* a1 = GameObject::Create("a1", a->transform());
    a1->AddComponent<Probe>("a1");
  });
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  Frames(1);
  EXPECT_EQ(Filter(":Awake"), (Lines{"a:Awake", "a1:Awake", "b:Awake"}));
  EXPECT_EQ(Filter(":Start"), (Lines{"a:Start", "a1:Start", "b:Start"}));
  // The Start list above already begins with a, so comparing the latest Awake with a:Start covers
  // the other Starts too.
  const int lastAwake = std::max({At("a:Awake"), At("a1:Awake"), At("b:Awake")});
  EXPECT_LT(lastAwake, At("a:Start"));
  // OnEnable follows each Awake at once.
  EXPECT_EQ(At("a:OnEnable"), At("a:Awake") + 1);
}

TEST_F(LifecycleTest, BuilderValuesAreSetBeforeAwake) {
  struct Reader : Behaviour {
    TC_COMPONENT(Reader)
   public:
    int value = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  Reader* reader = nullptr;
  engine.RegisterScene("Level", [&](Scene&) {
    reader = GameObject::Create("r")->AddComponent<Reader>();
    // Set after AddComponent returns, yet Awake must read 7 and not 0; this holds only because the
    // builder's objects wake after it has run.
    reader->value = 7;
  });
  engine.LoadSceneNow("Level");
  EXPECT_EQ(reader->seenInAwake, 7);
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationOnly) {
  auto* o = GameObject::Create("o");
  // Must come before AddComponent, which would otherwise wake the probe at once and fill the
  // journal.
  o->SetActive(false);
  o->AddComponent<Probe>("p");
  Frames(2);
  EXPECT_TRUE(Journal().empty());
  o->SetActive(true);
  Frames(1);
  o->SetActive(false);
  o->SetActive(true);
  Frames(1);
  // The second activation adds just OnEnable: Awake and Start happen once in a component's life.
  EXPECT_EQ(Journal(), (Lines{"p:Awake", "p:OnEnable", "p:Start", "p:OnDisable", "p:OnEnable"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentIsInactiveInHierarchy) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Probe>("c");
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  parent->SetActive(true);
  EXPECT_EQ(GameObject::Find("child"), child);
  // The first two lines come from adding the probe while the parent was active; the last two come
  // from switching the parent, which reaches the child although its own activeSelf stays true.
  EXPECT_EQ(Journal(), (Lines{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, ObjectActivatedInsideStartGetsAwakeAtOnceAndStartBeforeItsFirstFrameCall) {
  auto* later = GameObject::Create("later");
  later->SetActive(false);
  auto* lp = later->AddComponent<Probe>("later");
  // Makes the probe journal its frame calls as well, so finding later:Start in fifth place shows
  // that no frame call came before it.
  lp->logFrames = true;

  struct Activator : Behaviour {
    TC_COMPONENT(Activator)
   public:
    GameObject* target = nullptr;
    void Start() override {
      Journal().push_back("activator:Start");
      target->SetActive(true);
      Journal().push_back("activator:after SetActive");
    }
  };
  // The target can be assigned after AddComponent because Start does not run until the first
  // frame; Awake would have been too early to use it.
  GameObject::Create("act")->AddComponent<Activator>()->target = later;
  Frames(1);
  ASSERT_GE(Journal().size(), 5u);
  EXPECT_EQ((Lines{Journal().begin(), Journal().begin() + 5}),
            (Lines{"activator:Start", "later:Awake", "later:OnEnable", "activator:after SetActive",
                   "later:Start"}));
  // An object activated during the Start phase still gets its Update in that same frame.
  EXPECT_EQ(lp->updates, 1);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrameCallsAndStartWaitsForEnable) {
  auto* o = GameObject::Create("o");
  auto* p = o->AddComponent<Probe>("p");
  // Disabled before any frame has run, so Awake and OnEnable have happened but Start has not. It
  // stays owed through three frames and is paid once after enabling.
  p->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(p->updates, 0);
  EXPECT_EQ(Journal(), (Lines{"p:Awake", "p:OnEnable", "p:OnDisable"}));
  p->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(p->updates, 2);
  EXPECT_EQ(Filter(":Start").size(), 1u);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  struct Killer : Behaviour {
    TC_COMPONENT(Killer)
   public:
    GameObject* victim = nullptr;
    bool aliveAfterDestroy = false;
    void Update() override {
      // The pointer is cleared after the first kill, so later updates do not touch an object that
      // is gone.
      if (!victim) return;
      Destroy(victim);
      // Read straight after Destroy, inside the same Update, to show that the victim and its
      // components can still be used until the frame ends.
      aliveAfterDestroy = victim->IsAlive() && victim->GetComponent<Probe>() != nullptr;
      victim = nullptr;
    }
  };
  auto* victim = GameObject::Create("victim");
  victim->AddComponent<Probe>("v")->logFrames = true;
  Ref<GameObject> ref = victim;
  // The killer runs first, yet the victim still gets this frame's calls.
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->victim = victim;
  Frames(1);
  EXPECT_TRUE(killer->aliveAfterDestroy);
  EXPECT_FALSE(ref);
  // LateUpdate comes after Update, so one such line shows that the victim outlived the Destroy
  // call made in Update.
  EXPECT_EQ(Filter(":LateUpdate").size(), 1u);
  EXPECT_EQ(Journal().back(), "v:OnDestroy");
  EXPECT_EQ(Journal()[Journal().size() - 2], "v:OnDisable");
}

TEST_F(LifecycleTest, DelayedDestroyFollowsGameTime) {
  auto* o = GameObject::Create("o");
  Ref<GameObject> ref = o;
  // The default frame is 1/60 s: 25 frames stop short of the half second and 31 in total pass it.
  Destroy(o, 0.5f);
  Frames(25);  // 0.4167 s
  EXPECT_TRUE(ref);
  Frames(6);  // 0.5167 s
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndTheirRefs) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  // The reference is to a component of the child, two levels below the object being destroyed, and
  // must still turn false.
  Ref<Probe> probe = child->AddComponent<Probe>("c");
  Destroy(parent);
  Frames(1);
  EXPECT_FALSE(probe);
  EXPECT_EQ(Journal().back(), "c:OnDestroy");
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  auto* o = GameObject::Create("o");
  auto* p = o->AddComponent<Probe>("p");
  Ref<Probe> ref = p;
  Destroy(p);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  LogCapture log;
  // A Transform cannot be removed on its own; the request is logged as an error and the object
  // keeps it.
  Destroy(o->transform());
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Transform"));
  EXPECT_NE(o->transform(), nullptr);
}

TEST_F(LifecycleTest, UnloadDestroysEverythingButKeptObjectsWithTheirHooks) {
  engine.RegisterScene("One", [](Scene&) {
    GameObject::Create("stays")->AddComponent<Probe>("stays");
    GameObject::Create("goes")->AddComponent<Probe>("goes");
  });
  engine.RegisterScene("Two", [](Scene&) { GameObject::Create("new")->AddComponent<Probe>("new"); });
  engine.LoadSceneNow("One");
  // Has to run before the next load, since it is what exempts this object from the unload.
  DontDestroyOnLoad(GameObject::Find("stays"));
  Frames(1);
  // Drops the lines from the first scene, so the searches below see only what the change of scene
  // caused.
  Journal().clear();
  // Unlike LoadSceneNow, this only files a request; the old scene stays active until the coming
  // frame ends.
  ASSERT_TRUE(engine.RequestSceneLoad("Two"));
  EXPECT_EQ(engine.activeScene().name(), "One");  // replaced at the end of the frame
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "Two");
  EXPECT_NE(At("goes:OnDestroy"), -1);
  EXPECT_EQ(At("stays:OnDestroy"), -1);
  EXPECT_NE(GameObject::Find("stays"), nullptr);
  EXPECT_EQ(GameObject::Find("goes"), nullptr);
}

TEST_F(LifecycleTest, RefIsFalseOnlyAfterTheTargetIsGone) {
  Ref<GameObject> none;
  EXPECT_FALSE(none);
  auto* o = GameObject::Create("o");
  Ref<GameObject> a = o;
  Ref<GameObject> b = a;
  EXPECT_TRUE(b);
  EXPECT_EQ(b.Get(), o);
  // Takes effect without a frame, and both the reference and its copy must read as empty straight
  // away.
  engine.DestroyImmediate(o);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(b.Get(), nullptr);
}

TEST_F(LifecycleTest, LookupsByTagAndTypeSeeActiveObjectsOnly) {
  auto* p = GameObject::Create("hero");
  p->SetTag("Player");
  auto* q = GameObject::Create("other");
  q->AddComponent<Probe>("q");
  EXPECT_EQ(GameObject::FindWithTag("Player"), p);
  p->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  p->SetActive(true);
  // Changing the tag must also drop the object from lookups under the old one, even though it is
  // active again.
  p->SetTag("Untagged");
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  EXPECT_NE(FindObjectOfType<Probe>(), nullptr);
  q->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
  // Passing true includes inactive objects in the search.
  EXPECT_NE(FindObjectOfType<Probe>(true), nullptr);
}

}  // namespace
}  // namespace tc::test
