/*
 * Drives the per-tick update list, the half-second list, the action list, the script hook and the
 * event centre through whole frames, and checks which callbacks ran and in what order. Items push
 * their name into a vector owned by the test, so comparing that vector shows order, skips and
 * repeats at once. Each test registers its items first and then calls Frames, which moves the
 * clock and runs the pump. Items and listeners point at locals of the test body, so they must not
 * be run after it returns.
 */
#include <gtest/gtest.h>

#include "core/event_bus.h"
#include "core/frame_pump.h"
#include "core/update_list.h"
#include "support/alloc_counter.h"
#include "support/fresh_game.h"

namespace game {
namespace {

using UpdateLists = wf::testing::FreshGame;

// The name is logged before onTick runs, so an item that throws or removes itself inside the
// callback still leaves its mark.
struct Item : IZUpdate {
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> onTick;
  Item(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  void ZUpdate() override {
    log->push_back(name);
    if (onTick) onTick();
  }
};

TEST_F(UpdateLists, ItemsRunInOrderAndLeaveOnlyAtTheNextTick) {
  std::vector<std::string> log;
  auto a = std::make_shared<Item>("a", &log);
  auto b = std::make_shared<Item>("b", &log);
  auto c = std::make_shared<Item>("c", &log);
  auto late = std::make_shared<Item>("late", &log);
  AllUpdate::AddUpdate(a);
  AllUpdate::AddUpdate(b);
  AllUpdate::AddUpdate(c);
  AllUpdate::AddUpdate(a);  // listed once
  AllUpdate::AddUpdate(nullptr);
  a->onTick = [&] {
    AllUpdate::RemoveUpdate(b);  // b is after a: skipped already in this tick
    AllUpdate::RemoveUpdate(a);  // a leaves itself
    AllUpdate::AddUpdate(late);  // appended: runs later in this walk
    a->onTick = nullptr;
  };
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "late"}));
  // a, b, c and late make four of the five entries. The other one is not named by this test and
  // survives the flush, since the next size is 3 with just c and late left of the four.
  EXPECT_EQ(AllUpdate::s_instance().updateList.size(), 5u);  // still listed until the flush
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"c", "late"}));
  EXPECT_EQ(AllUpdate::s_instance().updateList.size(), 3u);

  // Opposite requests for the same item between two ticks are settled by the later one, so neither
  // order may be collapsed to "removal wins" or "registration wins".
  AllUpdate::RemoveUpdate(c);
  AllUpdate::AddUpdate(c);  // a removal then a registration: stays
  AllUpdate::AddUpdate(b);
  AllUpdate::RemoveUpdate(b);  // a registration then a removal: goes
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"c", "late"}));
}

// With 0.2 a frame, half a second is first passed at 0.6, frame 3. The wait then restarts from
// that moment, giving 1.2 and 1.8, frames 6 and 9; counting in fixed 0.5 steps would give 3, 5 and
// 8 instead.
TEST_F(UpdateLists, HalfSecondListTicksByRealTime) {
  struct Case {
    float frame;
    std::vector<int> tickedFrames;
  } cases[] = {{0.2f, {3, 6, 9}}, {0.6f, {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
  for (const auto& c : cases) {
    wf::Application::Reset();
    wf::Clock::Instance().SetFixedStep(c.frame);
    wf::Clock::Instance().set_timeScale(0);  // real time runs on
    std::vector<std::string> log;
    AllUpdate::s_instance();
    HalfSecondUpdate::AddUpdate(std::make_shared<Item>("h", &log));
    std::vector<int> ticked;
    for (int f = 1; f <= 9; ++f) {
      Frames(1);
      // This records that a tick happened in the frame, not how many times the item ran.
      if (!log.empty()) ticked.push_back(f);
      log.clear();
    }
    EXPECT_EQ(ticked, c.tickedFrames) << c.frame;
  }
  wf::Application::Reset();
  auto& empty = AllUpdate::s_instance();
  // With nothing registered, Tick still moves lastTime to 0.3 although half a second has not
  // passed, so waiting time does not pile up while the list is empty.
  wf::Clock::Instance().BeginFrame(0.3f);
  empty.Tick();
  EXPECT_FLOAT_EQ(empty.lastTime, 0.3f);
}

TEST_F(UpdateLists, AThrowingItemEndsThePumpForThatFrame) {
  wf::testing::LogLines lines;
  std::vector<std::string> log;
  auto bad = std::make_shared<Item>("bad", &log);
  auto after = std::make_shared<Item>("after", &log);
  bool fail = true;
  bad->onTick = [&] {
    if (fail) throw std::runtime_error("item broke");
  };
  // A step of 0.6 makes the half-second list due in both frames, so "half" missing from the first
  // log can only come from the exception.
  wf::Clock::Instance().SetFixedStep(0.6f);
  AllUpdate::AddUpdate(bad);
  AllUpdate::AddUpdate(after);
  HalfSecondUpdate::AddUpdate(std::make_shared<Item>("half", &log));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"bad"}));
  EXPECT_TRUE(lines.Has("item broke"));
  // The throwing item was not dropped from the list: once it stops failing it runs again in its
  // old place, ahead of "after".
  fail = false;
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"bad", "after", "half"}));
}

TEST_F(UpdateLists, ActionsScriptHookAndFocusEvents) {
  int runs = 0;
  struct Target : wf::Object {
    int* runs;
    void Run() { ++*runs; }
  } target;
  target.runs = &runs;
  auto action = wf::Action::Bind<&Target::Run>(&target);
  ActionUpdate::AddAction(action);
  // Unlike items, actions are not listed once: two registrations run twice a frame, and one
  // removal takes away one of them, so the total goes from 2 to 3.
  ActionUpdate::AddAction(action);
  Frames(1);
  EXPECT_EQ(runs, 2);
  ActionUpdate::RemoveAction(action);
  Frames(1);
  EXPECT_EQ(runs, 3);

  int first = 0, second = 0;
  ILUpdate::SetILUpdate(wf::Action::FromCallable({1, 1}, [&] { ++first; }));
  Frames(1);
  // Setting the hook replaces the earlier one, which is why first stays at 1 after another frame.
  ILUpdate::SetILUpdate(wf::Action::FromCallable({1, 2}, [&] { ++second; }));
  Frames(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  std::vector<std::string> events;
  struct Listener : wf::Object {
    std::vector<std::string>* events;
    void On(ZEvent& ev) { events->push_back(ev.name); }
  } listener;
  listener.events = &events;
  auto f = EventFunc<ZEvent>::Bind<&Listener::On>(&listener);
  ZEventCenter::AddEventListener(ZAllUpdate::ON_QUIT_APP, f);
  ZEventCenter::AddEventListener(ZAllUpdate::ON_ENTER_APP, f);
  wf::SceneWorld::Instance().SetFocus(false);
  wf::SceneWorld::Instance().SetFocus(true);
  EXPECT_EQ(events, (std::vector<std::string>{"ON_QUIT_Application", "ON_ENTER_Application"}));
}

struct Mover : wf::Component {
  void Update() override { transform().set_localPosition(transform().localPosition() + wf::Vector3(0, 0, 0.1f)); }
};
struct Nop : IZUpdate {
  int n = 0;
  void ZUpdate() override { ++n; }
};

TEST_F(UpdateLists, ATickAndADispatchAllocateNothing) {
  for (int i = 0; i < 100; ++i) wf::SceneObject::Create("m")->AddComponent<Mover>();
  for (int i = 0; i < 20; ++i) AllUpdate::AddUpdate(std::make_shared<Nop>());
  struct Listener : wf::Object {
    int n = 0;
    void On(ZEvent&) { ++n; }
  } listeners[8];
  for (auto& l : listeners) ZEventCenter::AddEventListener("HIT", EventFunc<ZEvent>::Bind<&Listener::On>(&l));
  // The event is built before counting starts, so its own name and value cannot show up in the
  // count.
  ZEvent hit("HIT", wf::Value(std::int32_t{3}));
  Frames(2);  // first frames start components and size the lists
  wf::testing::CountAllocations count;
  Frames(3);
  AllUpdate::s_instance().Tick();
  for (int i = 0; i < 10; ++i) ZEventCenter::DispatchEvent(hit);
  EXPECT_EQ(count.count(), 0u);
  EXPECT_EQ(listeners[0].n, 10);
  auto probe = std::make_unique<int>(1);  // the counter itself sees allocations
  EXPECT_EQ(count.count(), 1u);
}

}  // namespace
}  // namespace game
