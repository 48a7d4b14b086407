/*
 * Tests object pooling, the shared global object and the queue that carries callbacks to the main
 * thread. The pool keeps its stack, cap and creation count in statics per type, so the steps of
 * the pool test build on one another and their order matters. Queue tests post callbacks, run a
 * frame and then read which ones ran.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/global_object.h"
#include "core/object_pool.h"
#include "core/wait_main_thread.h"
#include "support/fresh_game.h"

namespace game {
namespace {

using Pools = wf::testing::FreshGame;

// Counts its own calls, which lets the tests see that GetObj resets an object and Recycle cleans
// it.
struct Pooled : IObject {
  int resets = 0, cleanups = 0;
  void Reset() override { ++resets; }
  void Cleanup() override { ++cleanups; }
};

TEST_F(Pools, LastGivenBackIsFirstOutAndTheCapRefusesReturns) {
  using P = ObjectPool<Pooled>;
  auto a = P::GetObj();
  EXPECT_EQ(P::GetTotalCreated(), 1);
  EXPECT_EQ(a->resets, 1);
  auto b = P::GetObj();
  P::Recycle(a);
  P::Recycle(b);
  EXPECT_EQ(a->cleanups, 1);
  // b went back last and so comes out first; neither call creates an object, so the total stays at
  // 2.
  EXPECT_EQ(P::GetObj(), b);
  EXPECT_EQ(P::GetObj(), a);
  EXPECT_EQ(a->resets, 2);
  EXPECT_EQ(P::GetTotalCreated(), 2);

  P::set_maxCount(1);
  P::Recycle(a);
  P::Recycle(b);  // the stack is full: cleaned, then let go
  EXPECT_EQ(b->cleanups, 2);
  EXPECT_EQ(P::GetSize(), 1);
  P::set_maxCount(0);
  P::Cleanup();
  EXPECT_EQ(P::GetSize(), 0);
  EXPECT_EQ(P::GetTotalCreated(), 0);
  // With a cap of 0 even an empty pool keeps nothing that is returned.
  P::Recycle(P::GetObj());
  EXPECT_EQ(P::GetSize(), 0);
  EXPECT_THROW(P::Recycle(nullptr), wf::Error);
}

TEST_F(Pools, GlobalObjectIsFoundOrMadeAndKeptAcrossLoads) {
  auto* existing = wf::SceneObject::Create("_GlobalObject");
  EXPECT_EQ(GlobalObject::GlobalObj(), existing);
  // The object has to survive the change of scene, so the lookup must give the same pointer.
  wf::SceneWorld::Instance().ResetActiveScene("level");
  EXPECT_EQ(GlobalObject::GlobalObj(), existing);
  struct Part : wf::Component {};
  EXPECT_EQ(GlobalObject::AddComponent<Part>(), GlobalObject::AddComponent<Part>());
  wf::Destroy(existing);
  // Lets a frame pass so that the destruction has taken effect before the next lookup.
  Frames(1);
  auto* made = GlobalObject::GlobalObj();
  EXPECT_NE(made, existing);
  EXPECT_EQ(made->name(), "_GlobalObject");
  EXPECT_EQ(&Singleton<Pooled>::Instance(), &Singleton<Pooled>::Instance());
}

TEST_F(Pools, MainThreadQueueRunsPostsInOrderAndStopsAtAThrow) {
  wf::testing::LogLines log;
  WaitMainThread::Setup();
  std::vector<std::string> ran;
  std::thread worker([&] {
    for (const char* name : {"w1", "w2", "w3"}) WaitMainThread::Wait([&ran, name] { ran.push_back(name); });
  });
  // Joining first fixes the order: w1 to w3 are queued before "outer".
  worker.join();
  WaitMainThread::Wait([&] {
    ran.push_back("outer");
    // Posted from the main thread while the queue is running, this still runs in the same frame.
    WaitMainThread::Wait([&] { ran.push_back("posted by a callback"); });
  });
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"w1", "w2", "w3", "outer", "posted by a callback"}));

  ran.clear();
  std::thread late;
  WaitMainThread::Wait([&] { ran.push_back("a"); });
  WaitMainThread::Wait([&] {
    late = std::thread([&] { WaitMainThread::Wait([&] { ran.push_back("from a worker during the pass"); }); });
    // The throw ends the pass, so "c" stays queued behind it, along with the post made by the
    // worker.
    throw std::runtime_error("queued callback broke");
  });
  WaitMainThread::Wait([&] { ran.push_back("c"); });
  Frames(1);
  // Without the join the worker might not have posted yet, and the count of 2 below would depend
  // on timing.
  late.join();
  EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(log.Has("queued callback broke"));
  EXPECT_EQ(WaitMainThread::QueuedCount(), 2u);
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "from a worker during the pass"}));
  Frames(1);
  EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
}  // namespace game
