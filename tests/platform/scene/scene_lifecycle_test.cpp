// The frame loop's callback order, deferred destruction and memory release.
#include <gtest/gtest.h>

#include "platform/base/type_info.h"
#include "platform/scene/scene.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

// Leads the recorders to the running fixture's list, since AddComponent makes them without
// arguments. It is null outside a SceneLifecycle test and Note follows it unchecked, so a Recorder
// may receive callbacks only between SetUp and TearDown.
std::vector<std::string>* g_calls = nullptr;

struct Recorder : Component {
  std::string tag = "r";
  void Note(const char* what) { g_calls->push_back(tag + "." + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class SceneLifecycle : public testing::FreshGame {
 protected:
  std::vector<std::string> calls;
  void SetUp() override {
    FreshGame::SetUp();
    g_calls = &calls;
  }
  void TearDown() override {
    // The base goes first while g_calls still leads to a living list, so a callback raised during
    // its teardown can still be noted.
    FreshGame::TearDown();
    g_calls = nullptr;
  }
};

TEST_F(SceneLifecycle, CallbacksComeInTheDocumentedOrder) {
  Clock::Instance().SetFixedStep(0.02f);  // one physics step a frame
  auto* o = SceneObject::Create("a");
  o->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));  // inside AddComponent
  calls.clear();
  Frames(1);  // 1/30 s: one fixed step
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  calls.clear();
  // FixedUpdate was absent from the recorder's first frame, although that frame had a physics
  // step; in the second frame it leads the list.
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  calls.clear();
  o->SetActive(false);
  Frames(1);
  o->SetActive(true);
  // Destroy adds nothing to the list yet: the next frame still runs the three updates, and
  // OnDisable and OnDestroy follow at its end.
  Destroy(o);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
  calls.clear();
  Frames(1);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(SceneLifecycle, InactiveObjectsWaitForAwakeAndExecutionOrderRulesUpdates) {
  auto* parent = SceneObject::Create("p");
  parent->SetActive(false);
  auto* child = SceneObject::Create("c");
  // Its parent is inactive, so the child is too, and AddComponent holds back Awake until the
  // parent is switched on.
  child->transform().SetParent(&parent->transform());
  auto* late = child->AddComponent<Recorder>();
  late->tag = "late";
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  // A type of its own, because execution order is set per type. With -5 it overtakes late, which
  // was created first and would lead by creation order alone.
  struct Early : Recorder {};
  SceneWorld::Instance().SetExecutionOrder(typeid(Early), -5);
  parent->SetActive(true);
  auto* early = SceneObject::Create("e")->AddComponent<Early>();
  early->tag = "early";
  calls.clear();
  Frames(2);
  EXPECT_EQ(calls[0], "early.Start");  // execution order first, then creation order
  EXPECT_EQ(calls[1], "late.Start");
  EXPECT_EQ(calls[2], "early.Update");
  EXPECT_EQ(calls[3], "late.Update");
}

struct SelfDestroyer : Component {
  int updates = 0;
  bool destroyedInOwnUpdate = false;
  void Update() override {
    ++updates;
    Destroy(&gameObject());
    destroyedInOwnUpdate = !gameObject().IsAlive();  // still there until the frame's end
    transform().set_position({1, 2, 3});
  }
};

TEST_F(SceneLifecycle, AnObjectDestroyedInItsOwnCallbackLivesToTheFramesEnd) {
  auto* o = SceneObject::Create("self");
  auto* c = o->AddComponent<SelfDestroyer>();
  // Raw pointers cannot tell that their object is gone, so the checks go through Ref. It turns
  // false once the object is destroyed, yet still reaches the fields until the unload frees them.
  Ref<SceneObject> ref(o);
  Ref<SelfDestroyer> comp(c);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref.IsDestroyed());
  EXPECT_EQ(comp->updates, 1);  // fields stay readable
  EXPECT_FALSE(comp->destroyedInOwnUpdate);
  EXPECT_THROW(comp->transform().position(), MissingReferenceError);
  EXPECT_EQ(SceneObject::Find("self"), nullptr);
  Frames(2);
  EXPECT_EQ(comp->updates, 1);
  SceneWorld::Instance().ResetActiveScene("next");
  EXPECT_THROW(comp->updates++, MissingReferenceError);  // released at the unload
}

// Set while one test watches for releases; the destructor skips a null pointer, so Partners freed
// later do not write into that test's dead list.
std::vector<int>* g_freed = nullptr;
struct Partner : Component {
  int id = 0;
  Ref<Partner> other;
  ~Partner() override {
    if (g_freed) g_freed->push_back(id);
  }
};

TEST_F(SceneLifecycle, TwoDestroyedObjectsThatNameEachOtherAreFreedAtTheUnload) {
  std::vector<int> freed;
  g_freed = &freed;
  auto* a = SceneObject::Create("a")->AddComponent<Partner>();
  auto* b = SceneObject::Create("b")->AddComponent<Partner>();
  a->id = 1;
  b->id = 2;
  // The two Refs form a cycle, so if a Ref kept its target's memory alive neither Partner would be
  // freed.
  a->other = b;
  b->other = a;
  Destroy(&a->gameObject());
  Destroy(&b->gameObject());
  Frames(1);
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(a->other->id, 2);  // a destroyed partner is still readable
  auto* keep = SceneObject::Create("keeper");
  DontDestroyOnLoad(keep);
  SceneWorld::Instance().ResetActiveScene("next");
  EXPECT_EQ(freed.size(), 2u);
  EXPECT_EQ(SceneObject::Find("keeper"), keep);
  // The list is a local, so the pointer must be cleared before it goes out of scope.
  g_freed = nullptr;
}

struct Thrower : Component {
  int runs = 0;
  void Update() override {
    ++runs;
    throw std::runtime_error("bad row 12");
  }
};
struct Counter : Component {
  int runs = 0;
  void Update() override { ++runs; }
};

TEST_F(SceneLifecycle, AnExceptionEndsOnlyThatCallback) {
  testing::LogLines log;
  auto* t = SceneObject::Create("t")->AddComponent<Thrower>();
  // Created after the Thrower, so its Update comes later in the same frame and would be skipped if
  // the exception left the loop. Three frames give three runs on both sides and three logged
  // errors.
  auto* c = SceneObject::Create("c")->AddComponent<Counter>();
  Frames(3);
  EXPECT_EQ(t->runs, 3);
  EXPECT_EQ(c->runs, 3);
  EXPECT_TRUE(log.Has("bad row 12"));
  EXPECT_TRUE(log.Has("Update of"));
  EXPECT_EQ(AppLog::Instance().errorCount(), 3);
}

TEST_F(SceneLifecycle, ComponentsAddedDuringAFrameStartInTheNext) {
  struct Adder : Component {
    Counter* added = nullptr;
    void Update() override {
      // Without the test a Counter would be added in each frame. The pointer stays set after the
      // Counter is destroyed, so no second one replaces it.
      if (!added) added = AddComponent<Counter>();
    }
  };
  auto* adder = SceneObject::Create("x")->AddComponent<Adder>();
  Frames(1);
  ASSERT_NE(adder->added, nullptr);
  EXPECT_EQ(adder->added->runs, 0);
  Frames(1);
  EXPECT_EQ(adder->added->runs, 1);
  Destroy(adder->added);
  Frames(1);
  EXPECT_EQ(adder->GetComponent<Counter>(), nullptr);
  EXPECT_EQ(adder->gameObject().components().size(), 2u);
}

TEST_F(SceneLifecycle, ASecondGameInTheSameProcessStartsClean) {
  auto* o = SceneObject::Create("old");
  DontDestroyOnLoad(o);
  int firstId = o->GetInstanceID();
  Frames(5);
  Application::Reset();
  Clock::Instance().SetFixedStep(1.0f / 30);
  EXPECT_EQ(SceneObject::Find("old"), nullptr);
  EXPECT_EQ(Clock::Instance().frameCount(), 0);
  EXPECT_EQ(SceneObject::Create("new")->GetInstanceID(), firstId);
  Frames(1);
  EXPECT_EQ(Clock::Instance().frameCount(), 1);
}

TEST_F(SceneLifecycle, DelayedDestroyAndFocusNotices) {
  struct Focus : Component {
    std::vector<bool> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f); }
  };
  auto* o = SceneObject::Create("f");
  auto* focus = o->AddComponent<Focus>();
  SceneWorld::Instance().SetFocus(false);
  SceneWorld::Instance().SetFocus(true);
  EXPECT_EQ(focus->seen, (std::vector<bool>{false, true}));
  // At 1/30 s a frame, two frames make about 0.067 s, short of the delay, and four make about
  // 0.133 s, past it. Three would land on 0.1 s itself, where rounding decides.
  Destroy(o, 0.1f);
  Frames(2);
  EXPECT_TRUE(o->IsAlive());
  Frames(2);
  EXPECT_FALSE(Ref<SceneObject>(o));
}

}  // namespace
}  // namespace wf

namespace wf {
namespace {

TEST_F(SceneLifecycle, FrameHooksRunAfterLateUpdateAndUnloadHooksSeeTheOldScene) {
  struct Late : Component {
    std::vector<std::string>* calls;
    void LateUpdate() override { calls->push_back("LateUpdate"); }
  };
  // The pointer has no initial value, so it must be set before the first LateUpdate.
  SceneObject::Create("l")->AddComponent<Late>()->calls = &calls;
  struct Hooks : Object {
    std::vector<std::string>* calls;
    std::string unloaded;
    void Draw() { calls->push_back("draw"); }
    void Unloaded(Scene& s) { unloaded = s.name(); }
  } hooks;
  hooks.calls = &calls;
  auto draw = Action::Bind<&Hooks::Draw>(&hooks);
  SceneWorld::Instance().AddFrameHook(draw);
  SceneWorld::Instance().AddFrameHook(draw);  // once
  SceneWorld::Instance().AddSceneUnloadedHook(SceneWorld::SceneHook::Bind<&Hooks::Unloaded>(&hooks));
  auto kept = std::make_shared<int>(7);
  // The world now shares ownership, so after kept.reset() it holds the last reference and the int
  // lives until the frame has run.
  SceneWorld::Instance().ReleaseAtFrameEnd(kept);
  std::weak_ptr<int> watch = kept;
  kept.reset();
  EXPECT_FALSE(watch.expired());
  Frames(1);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(calls, (std::vector<std::string>{"LateUpdate", "draw"}));
  SceneWorld::Instance().RemoveFrameHook(draw);
  calls.clear();
  // Late's object goes with the old scene and the draw hook was removed by hand, so the last frame
  // notes nothing from either.
  SceneWorld::Instance().ResetActiveScene("level2");
  EXPECT_EQ(hooks.unloaded, "Main");
  EXPECT_EQ(SceneWorld::Instance().activeScene().name(), "level2");
  Frames(1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SceneLifecycle, DestroyInsideOnDestroyAndUnloadInsideUpdateAreSafe) {
  struct Chain : Component {
    Ref<SceneObject> next;
    bool unload = false;
    void OnDestroy() override {
      // The last link has no next, so the test ends the chain. Destroying from here adds work
      // while the frame's end is already under way.
      if (next) Destroy(next.Alive());
    }
    void Update() override {
      if (unload) SceneWorld::Instance().ResetActiveScene("after");
    }
  };
  auto* a = SceneObject::Create("a")->AddComponent<Chain>();
  auto* b = SceneObject::Create("b")->AddComponent<Chain>();
  a->next = &b->gameObject();
  Ref<Chain> refB(b);
  Destroy(&a->gameObject());
  Frames(1);
  EXPECT_FALSE(refB);  // destroyed in the same frame's end, from a's OnDestroy
  auto* loader = SceneObject::Create("loader")->AddComponent<Chain>();
  auto* other = SceneObject::Create("other")->AddComponent<Counter>();
  Ref<Counter> refOther(other);
  // The loader belongs to the scene it unloads, so its own Update is still running when its object
  // is destroyed.
  loader->unload = true;
  Frames(1);  // the unload runs inside an Update: memory waits for the frame's end
  EXPECT_THROW(refOther->runs++, MissingReferenceError);
  EXPECT_EQ(SceneWorld::Instance().activeScene().name(), "after");
}

}  // namespace
}  // namespace wf
