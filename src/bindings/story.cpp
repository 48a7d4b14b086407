// The demo story and the boss entrance show, under the names scripts and stored templates know them by.
#include "bindings/bindings.h"
#include "platform/base/type_info.h"
#include "presentation/boss_animation_mgr.h"
#include "presentation/story_mgr.h"

namespace game::bindings {
namespace {

std::string WaitComplete() { return StoryMgr::WAIT_COMPLETE; }
std::string GuideComplete() { return StoryMgr::GUIDE_COMPLETE; }
std::string StartAniComplete() { return StoryMgr::START_ANI_COMPLETE; }

void DescribeStory() {
  wf::TypeBuilder<StoryMgr>("StoryMgr")
      .Method<&WaitComplete>("get_WAIT_COMPLETE")
      .Method<&GuideComplete>("get_GUIDE_COMPLETE")
      .Method<&StartAniComplete>("get_START_ANI_COMPLETE")
      .Method<&StoryMgr::OnComplete>("OnComplete");
}

// The show's components describe themselves; naming them here has scripts know them from the start.
void DescribeBossShow() {
  BossAnimationMgr::Type();
  ShaderBossShow::Type();
  BossInofShow::Type();
  BipPoint::Type();
  BonePoint::Type();
  AnimationPoint::Type();
}

}  // namespace

void RegisterStory() {
  DescribeStory();
  DescribeBossShow();
}

}  // namespace game::bindings
