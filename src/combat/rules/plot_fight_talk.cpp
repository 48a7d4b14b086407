/*
 * Runs one speech bubble through a single showing at a time. Init fills in the line, starts its
 * clock and activates the object; Update then keeps it over the followed transform. Once the show
 * time has passed, Update hides the object and raises a TT_play_plot event with the line's id.
 */
#include "combat/rules/plot_fight_talk_mgr.h"

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/type_info.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_label.h"
#include "ui/ui3d_widget_mgr.h"

namespace game {

namespace {
struct PlotFightTalkDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<PlotFightTalk>("PlotFightTalk")
                                  .Field("ID", &PlotFightTalk::ID)
                                  .Field("offset", &PlotFightTalk::offset)
                                  .Field("leftTime", &PlotFightTalk::leftTime)
                                  .Field("isFirst", &PlotFightTalk::isFirst)
                                  .info();
};
}  // namespace

const wf::TypeInfo& PlotFightTalk::Type() { return *wf::Lazy<PlotFightTalkDescription>().info; }

void PlotFightTalk::Awake() { label = gameObject().GetComponentInChildren<wf::UILabel>(true); }

void PlotFightTalk::Init(wf::Transform* follow, std::int32_t id, const std::string& text, float showTime) {
  ID = id;
  target = wf::Ref<wf::Transform>(follow);
  if (auto* l = label.Alive()) l->set_text(text);
  leftTime = showTime;
  gameObject().SetActive(true);
  // Arms the end-of-show step in Update, which disarms it again, so each Init leads to at most one
  // event.
  isFirst = true;
  startTime = wf::Clock::Instance().time();
  transform().set_localScale({0, 0, 0});
  wf::TweenScale::Begin(&gameObject(), SCALE_TO_TIME, {1, 1, 1});
}

void PlotFightTalk::Update() {
  // When the followed transform is gone the bubble stays where it was, but its time still runs
  // out.
  if (auto* follow = target.Alive()) transform().set_position(UI3DWidgetMgr::WorldToUI(follow->position() + offset));
  if (wf::Clock::Instance().time() - startTime <= leftTime || !isFirst) return;
  isFirst = false;
  gameObject().SetActive(false);
  auto param = std::make_shared<PlotFightTalkMgr::PlotTermParam>();
  param->type = PlotFightTalkMgr::TestingType::TT_play_plot;
  param->storyId = ID;
  PlotFightTalkMgr::Trigger(param);
}

}  // namespace game
