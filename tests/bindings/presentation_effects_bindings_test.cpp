// The effect components scripts make and drive through their descriptions.
#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "platform/base/type_info.h"
#include "presentation/timed_effect.h"
#include "support/fresh_game.h"

namespace game {
namespace {

class PresentationEffectBindings : public wf::testing::FreshGame {
 protected:
  // The base set-up runs first, so the descriptions are registered in a game that is already
  // prepared.
  void SetUp() override {
    FreshGame::SetUp();
    bindings::RegisterPresentationEffects();
  }
};

TEST_F(PresentationEffectBindings, ScriptsAddATimerSetItsTimesAndTakeItOffEarly) {
  const wf::TypeInfo* type = wf::TypeRegistry::Instance().Find("TimedEffect");
  ASSERT_NE(type, nullptr);
  ASSERT_TRUE(type->create);
  auto* obj = wf::SceneObject::Create("timed");
  std::unique_ptr<wf::Object> made = type->create();
  auto* timer = dynamic_cast<TimedEffect*>(made.get());
  ASSERT_NE(timer, nullptr);
  // Ownership is given up only after the cast is known to have worked, so a failed check above
  // still frees the object. The pointer is wrapped again at once for Attach, which takes a unique
  // pointer to a component.
  made.release();
  obj->Attach(std::unique_ptr<wf::Component>(timer));
  type->FindField("delaytime")->set(timer, wf::Value(0.5f));
  type->FindField("lasttime")->set(timer, wf::Value(1.0f));
  EXPECT_FLOAT_EQ(type->FindField("lasttime")->get(timer).AsFloat(), 1.0f);
  type->FindMethod("SetData", 1)->invoke(timer, wf::ValueArray{wf::Value()});  // no callback
  // The delay and run add up to 1.5 seconds, and these frames must stay below that for the timer
  // to be still attached.
  Frames(40);                                                                  // the delay and part of the run
  ASSERT_EQ(obj->GetComponent<TimedEffect>(), timer);
  // Only the component goes, whatever the method's name suggests; a frame is run before checking
  // for it.
  type->FindMethod("DestroyGameObjcet", 0)->invoke(timer, wf::ValueArray{});
  Frames(1);
  EXPECT_EQ(obj->GetComponent<TimedEffect>(), nullptr);
  EXPECT_NE(wf::SceneObject::Find("timed"), nullptr);  // the object stays
}

}  // namespace
}  // namespace game
