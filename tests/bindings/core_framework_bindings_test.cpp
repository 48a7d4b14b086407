/*
 * Checks that scripts can reach the update lists and the timer service by name, and that delayed
 * calls made from scripts can be paused and cancelled by id. SetUp fixes the clock step at 0.04
 * seconds, so a frame count stands for a known time, and registers the framework. The timer test
 * calls through the registry and then asks BehaviourUtil itself what is still pending.
 */
#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "core/behaviour_util.h"
#include "platform/base/type_info.h"
#include "support/fresh_game.h"

namespace game {
namespace {

class CoreFrameworkBindings : public wf::testing::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    wf::Clock::Instance().SetFixedStep(0.04f);
    bindings::RegisterCoreFramework();
  }
  // The error text includes the argument count, since the same name may be registered with another
  // count.
  static wf::Value Call(const char* type, const char* method, wf::ValueArray args = {}) {
    const wf::TypeInfo* info = wf::TypeRegistry::Instance().Find(type);
    if (!info) throw std::runtime_error(std::string("no type ") + type);
    const wf::MethodInfo* m = info->FindMethod(method, static_cast<int>(args.size()));
    if (!m) throw std::runtime_error(std::string("no method ") + method + "/" + std::to_string(args.size()));
    return m->invoke(nullptr, args);
  }
};

TEST_F(CoreFrameworkBindings, ScriptsReachTheListsAndTheTimerServiceByTheirNames) {
  for (const char* name : {"AddUpdate", "RemoveUpdate"})
    EXPECT_NE(wf::TypeRegistry::Instance().Find("AllUpdate")->FindMethod(name, 1), nullptr) << name;
  // Scripts may make a list of their own; nothing ticks it.
  const wf::TypeInfo* lists = wf::TypeRegistry::Instance().Find("AllUpdate");
  ASSERT_TRUE(lists->construct);
  auto made = lists->construct();
  EXPECT_EQ(made->GetTypeInfo(), lists);
  EXPECT_NE(wf::TypeRegistry::Instance().Find("ILUpdate")->FindMethod("SetILUpdate", 1), nullptr);
  const wf::TypeInfo* timers = wf::TypeRegistry::Instance().Find("BehaviourUtil");
  ASSERT_NE(timers, nullptr);
  // Both names need an entry for 2 to 6 arguments, ten in all, because a lookup goes by the count
  // as well.
  for (const char* name : {"DelayCall", "JSDelayCall"})
    for (int arity = 2; arity <= 6; ++arity) EXPECT_NE(timers->FindMethod(name, arity), nullptr) << name << arity;
  EXPECT_NE(timers->FindMethod("StartRoutine", 1), nullptr);
}

TEST_F(CoreFrameworkBindings, ScriptDelayedCallsShareIdsPauseAndCancel) {
  // A script passing no callback still takes an id and counts down; nothing is called when it is due.
  EXPECT_EQ(Call("BehaviourUtil", "DelayCall", {wf::Value(1.0f), wf::Value()}).AsUInt(), 1u);
  EXPECT_EQ(Call("BehaviourUtil", "JSDelayCall", {wf::Value(0.1f), wf::Value(), wf::Value(7)}).AsUInt(), 2u);
  Call("BehaviourUtil", "SetPause", {wf::Value(std::uint32_t{2}), wf::Value(true)});
  Call("BehaviourUtil", "DelayPause", {wf::Value(5.0f)});
  // Five frames of 0.04 s make 0.2 s, past the 0.1 s of call 2, so it is still pending only
  // because it is held back. Call 1 runs for 1 s and would not be due either way.
  Frames(5);
  EXPECT_TRUE(BehaviourUtil::IsPending(2));
  Call("BehaviourUtil", "StopRoutine", {wf::Value(std::uint32_t{2})});
  EXPECT_FALSE(BehaviourUtil::IsPending(2));
  EXPECT_TRUE(BehaviourUtil::IsPending(1));
  EXPECT_TRUE(Call("BehaviourUtil", "GlobalRoutine").AsRef<BehaviourUtil>());
  Call("BehaviourUtil", "StopAllRoutines");
  EXPECT_EQ(BehaviourUtil::PendingCount(), 0u);
}

}  // namespace
}  // namespace game
