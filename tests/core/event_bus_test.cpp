/*
 * Pins down the order and the re-entrancy rules of the event dispatcher, both through the global
 * ZEventCenter and on an EventDispatch of its own. Named Listener objects write to one shared log,
 * which the fixture's Dispatch clears, fills by sending "E" and returns. Listeners behave as a
 * list walked from back to front: appended ones run first, inserted ones last. A one-shot step
 * lets a listener change that list, throw or dispatch again while the walk is under way.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/edebug.h"
#include "core/log_writer.h"
#include "platform/base/device.h"

#include "core/event_bus.h"
#include "core/event_names.h"
#include "support/fresh_game.h"

namespace game {
namespace {

using EventBus = wf::testing::FreshGame;

// Listeners with identity: one object per name, each records its calls and may run a step when called.
struct Listener : wf::Object {
  std::string name;
  std::vector<std::string>* log = nullptr;
  std::function<void(ZEvent&)> step;
  // The name is logged before the step runs, so a listener that throws still shows up in the log.
  void On(ZEvent& ev) {
    log->push_back(name);
    if (step) {
      // The step is moved out and cleared before it is called. It therefore runs once, and it can
      // set a new step on the same listener without destroying the function being executed.
      auto once = std::move(step);
      step = nullptr;
      once(ev);
    }
  }
  // Two results for the same object count as the same listener, which lets a test remove one with
  // a freshly made value.
  EventFunc<ZEvent> func() { return EventFunc<ZEvent>::Bind<&Listener::On>(this); }
  void Kill() { MarkDestroyed(); }
};

class Bus : public EventBus {
 public:
  std::vector<std::string> log;
  // Listeners are held by pointer and looked up by name, so a name stands for the same object
  // until the map is cleared.
  std::map<std::string, std::unique_ptr<Listener>> made;
  Listener& L(const std::string& name) {
    auto& slot = made[name];
    if (!slot) {
      slot = std::make_unique<Listener>();
      slot->name = name;
      slot->log = &log;
    }
    return *slot;
  }
  // Inserting goes to the dispatcher itself: the global bus's own entry always appends.
  void Add(const std::string& name, bool insert = false) {
    if (insert)
      ZEventCenter::E().AddEventListener("E", L(name).func(), true);
    else
      ZEventCenter::AddEventListener("E", L(name).func());
  }
  std::vector<std::string> Dispatch() {
    log.clear();
    ZEvent ev("E");
    ZEventCenter::DispatchEvent(ev);
    return log;
  }
};

using V = std::vector<std::string>;

TEST_F(Bus, LastAddedRunsFirstAndInsertedRunsLast) {
  Add("A");
  Add("B");
  Add("C");
  EXPECT_EQ(Dispatch(), (V{"C", "B", "A"}));
  // The list is now X, A, B, C. Adding C again changes neither its length nor C's place, and Y,
  // appended despite the flag, goes to the end and runs first.
  Add("X", true);
  Add("C");  // held once, even made again
  ZEventCenter::AddEventListener("E", L("C").func());
  EXPECT_EQ(Dispatch(), (V{"C", "B", "A", "X"}));
  ZEventCenter::AddEventListener("E", L("Y").func(), true);  // appended all the same
  EXPECT_EQ(Dispatch(), (V{"Y", "C", "B", "A", "X"}));
}

TEST_F(Bus, RemovalDropsTheNameAndUnknownNamesCallNothing) {
  Add("A");
  ZEventCenter::RemoveEventListener("E", L("A").func());
  EXPECT_FALSE(ZEventCenter::E().HasEventListener("E"));
  EXPECT_TRUE(Dispatch().empty());
  ZEvent ev("NOBODY");
  ZEventCenter::DispatchEvent(ev);
  // With nobody registered under the name, target is not left pointing at the dispatcher.
  EXPECT_EQ(ev.target, nullptr);
  ZEventCenter::RemoveEventListener("NOBODY", L("A").func());  // harmless

  EventDispatch<ZEvent> own;
  // An integer key and its decimal text name the same event: a listener added under 7 answers to
  // "7".
  own.AddEventListener(7, L("seven").func());
  ZEvent seven("7");
  own.DispatchEvent(seven);
  // The earlier Dispatch left the log empty, so this one entry comes from the separate dispatcher
  // alone.
  EXPECT_EQ(log, V{"seven"});
  own.RemoveEventListener(7, L("seven").func());
  EXPECT_FALSE(own.HasEventListener("7"));
}

TEST_F(Bus, ChangesDuringADispatchKeepEachListenerToOneCall) {
  // One row is a list, a change made from inside the first call, and the calls expected in that
  // dispatch and in the next. A plain index would go wrong: with A, B, C, D, when D at 3 removes
  // B, the rest shift down, index 2 holds D again and D would run twice.
  struct Case {
    const char* what;
    std::vector<std::string> listeners;
    std::function<void(Bus&)> step;  // run by the first listener called
    // expected is the dispatch in which the change happens, next the one after it. Listeners added
    // during a walk, X and Y, appear in next alone.
    V expected, next;
  } cases[] = {
      {"the first removes itself",
       {"A", "B", "C"},
       [](Bus& b) { ZEventCenter::RemoveEventListener("E", b.L("C").func()); },
       {"C", "B", "A"},
       {"B", "A"}},
      {"D removes the earlier B",
       {"A", "B", "C", "D"},
       [](Bus& b) { ZEventCenter::RemoveEventListener("E", b.L("B").func()); },
       {"D", "C", "A"},
       {"D", "C", "A"}},
      {"C inserts X at the front",
       {"A", "B", "C"},
       [](Bus& b) { b.Add("X", true); },
       {"C", "B", "A"},
       {"C", "B", "A", "X"}},
      {"B appends Y", {"A", "B"}, [](Bus& b) { b.Add("Y"); }, {"B", "A"}, {"Y", "B", "A"}},
      {"C removes A, the last to run",
       {"A", "B", "C"},
       [](Bus& b) { ZEventCenter::RemoveEventListener("E", b.L("A").func()); },
       {"C", "B"},
       {"C", "B"}},
      {"C inserts X then removes B",
       {"A", "B", "C"},
       [](Bus& b) {
         // The list goes from A, B, C to X, A, B, C and then X, A, C. C's place moves up by one
         // and back down, so A is next, and X in front of it has to wait for the following
         // dispatch.
         b.Add("X", true);
         ZEventCenter::RemoveEventListener("E", b.L("B").func());
       },
       {"C", "A"},
       {"C", "A", "X"}},
  };
  for (auto& c : cases) {
    // The game is reset before the listeners are destroyed, and the same names then stand for new
    // objects in the next row.
    wf::Application::Reset();
    made.clear();
    for (auto& name : c.listeners) Add(name);
    auto step = c.step;
    L(c.listeners.back()).step = [this, step](ZEvent&) { step(*this); };
    EXPECT_EQ(Dispatch(), c.expected) << c.what;
    // The step was used up in the first dispatch, so this one shows the list as the change left
    // it.
    EXPECT_EQ(Dispatch(), c.next) << c.what;
  }
}

TEST_F(Bus, AListenerGoesQuietWhenItsReceiverDiesAndOneThatOwnsItsCallableMayDropItself) {
  Add("A");
  Add("B");
  Add("C");
  // B dies after the walk has begun but before its turn, so life has to be checked at the call and
  // not when the dispatch starts.
  L("C").step = [this](ZEvent&) { L("B").Kill(); };
  EXPECT_EQ(Dispatch(), (V{"C", "A"})) << "killed while the walk ran";
  EXPECT_EQ(Dispatch(), (V{"C", "A"}));

  // The callable's own state is read after it has dropped itself, and the list holds the only copy of it: the
  // walk must keep it while it runs.
  auto same = [] { return EventFunc<ZEvent>::FromCallable({1, 2}, [](ZEvent&) {}); };
  ZEventCenter::AddEventListener(
      "E", EventFunc<ZEvent>::FromCallable({1, 2}, [this, same, name = std::string(40, 'o')](ZEvent&) {
        ZEventCenter::RemoveEventListener("E", same());
        log.push_back(name);
      }));
  EXPECT_EQ(Dispatch(), (V{std::string(40, 'o'), "C", "A"}));
  EXPECT_EQ(Dispatch(), (V{"C", "A"}));
}

TEST_F(Bus, ListenersSeeEachOthersChangesAndANestedDispatchClearsTheTarget) {
  Add("A");
  Add("B");
  std::vector<EventDispatchBase*> targetsSeenByA;
  // The function puts itself back as A's step, because Listener clears a step before running it
  // and A is called twice here.
  std::function<void(ZEvent&)> recordA = [&](ZEvent& ev) {
    targetsSeenByA.push_back(ev.target);
    EXPECT_EQ(ev.arg.AsInt(), 5);
    L("A").step = recordA;
  };
  L("A").step = recordA;
  L("B").step = [](ZEvent& ev) {
    ev.arg = wf::Value(std::int32_t{5});
    // B's step is already spent, so the inner dispatch runs B and A plainly and then clears
    // target. The outer walk goes on to A with the same event, which is why A sees the dispatcher
    // first and null second.
    ZEventCenter::DispatchEvent(ev);  // the same event again, from inside
  };
  Dispatch();
  EXPECT_EQ(log, (V{"B", "B", "A", "A"}));
  EXPECT_EQ(targetsSeenByA, (std::vector<EventDispatchBase*>{&ZEventCenter::E(), nullptr}));
}

TEST_F(Bus, AThrowingListenerEndsTheDispatchIntoTheSender) {
  Add("A");
  Add("B");
  L("B").step = [](ZEvent&) { throw std::runtime_error("listener broke"); };
  ZEvent ev("E");
  EXPECT_THROW(ZEventCenter::DispatchEvent(ev), std::runtime_error);
  EXPECT_EQ(log, V{"B"});
  // The exception leaves before target is cleared, so the event still points at the dispatcher. A
  // was never reached.
  EXPECT_EQ(ev.target, &ZEventCenter::E());
  EXPECT_EQ(Dispatch(), (V{"B", "A"}));  // the walk state is gone with the throw
}

TEST_F(Bus, EmptyListenersAndNamesAreRefused) {
  // The refusal is a line of the game's log file, in the data folder this test owns.
  auto folder = std::filesystem::temp_directory_path() / ("wf_bus_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  wf::Device::Instance().set_persistentDataPath(folder.string());
  // An empty listener is turned down with a log line and no exception, unlike the nameless event
  // at the end, which throws.
  ZEventCenter::AddEventListener("LOGIN", EventFunc<ZEvent>());
  std::ifstream file(EDebug::writer().logFilePath());
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("add event:LOGIN error | fun is null"), std::string::npos) << text;
  // The log is released before its folder is removed, so the writer is done with the file by then.
  EDebug::Release();
  std::filesystem::remove_all(folder);
  EXPECT_FALSE(ZEventCenter::E().HasEventListener("LOGIN"));
  EXPECT_THROW(ZEventCenter::AddEventListener("", L("A").func()), wf::Error);
}

TEST_F(Bus, EventsCarryTheFieldsTheirConstructorsName) {
  ZEvent two("E", wf::Value(std::int32_t{1}), wf::Value("b"));
  EXPECT_EQ(two.arg1.AsText(), "b");
  EXPECT_TRUE(two.arg2.IsNone());
  EXPECT_EQ(two.args, nullptr);
  ZEvent many("E", std::make_shared<wf::ValueArray>());
  // The pointer tells an event sent with an empty array from one sent without any.
  ASSERT_NE(many.args, nullptr);  // empty differs from none
  EXPECT_TRUE(many.args->empty());
  RemoveEffect fx("REMOVE_LOOP_EFF", 4, 99);
  EXPECT_EQ(fx.instanceID, 99);
  LoadEvent load("PROGRESS_UPDATE", 40);
  EXPECT_EQ(load.rate, 40);
  // Events are matched by their text, and that text can differ from the constant's name in case or
  // prefix, so it cannot be derived from the identifier.
  EXPECT_STREQ(EventNameMgr::SCREEN_SIZE_CHANGED, "Screen_Size_Changed");
  EXPECT_STREQ(EventNameMgr::SKILL_CLICK, "ON_SKILL_CLICK");
  EXPECT_STREQ(EventNameMgr::LS_STORY, "LS_STORY");
}

TEST_F(Bus, ANotifierAnnouncesItsDestruction) {
  std::vector<wf::Value> seen;
  struct Hear : wf::Object {
    std::vector<wf::Value>* seen;
    void On(ZEvent& ev) { seen->push_back(ev.arg); }
  } hear;
  hear.seen = &seen;
  ZEventCenter::AddEventListener("SCEND_DESTROY_MESSAGE", EventFunc<ZEvent>::Bind<&Hear::On>(&hear));
  auto* n = wf::SceneObject::Create("n")->AddComponent<NotifyP>();
  n->ID = 42;
  wf::Destroy(&n->gameObject());
  // The announcement is checked after a frame, once the destruction has gone through. The id
  // arrives as an unsigned 32-bit value, and the comparison uses the same type.
  Frames(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], wf::Value(std::uint32_t{42}));
}

}  // namespace
}  // namespace game
