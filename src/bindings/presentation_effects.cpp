// The UI effects as scripts drive them, and the post effects and small effect components templates carry.
#include "bindings/bindings.h"
#include "bindings/locator_manager.h"
#include "core/krn.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"
#include "presentation/effect_behaviours.h"
#include "presentation/effect_mgr.h"
#include "presentation/post_effects.h"
#include "presentation/timed_effect.h"
#include "ui/ui_effect_mgr.h"

namespace game::bindings {
namespace {

UIEffectMgr* Mgr() { return KRN::UIEffectMgr(); }

void PlayUIEffect(std::int32_t id) {
  if (UIEffectMgr* mgr = Mgr()) mgr->PlayUIEffect(id);
}
void ClearAll() {
  if (UIEffectMgr* mgr = Mgr()) mgr->Clear();
}
void ClearOne(std::int32_t id) {
  if (UIEffectMgr* mgr = Mgr()) mgr->Clear(id);
}
void ClearLater(std::int32_t id, float t) {
  if (UIEffectMgr* mgr = Mgr()) mgr->Clear(id, t);
}
wf::Ref<wf::SceneObject> GetEffectParent() {
  UIEffectMgr* mgr = Mgr();
  return wf::Ref<wf::SceneObject>(mgr ? mgr->effectParent() : nullptr);
}
void SetEffectParent(wf::Ref<wf::SceneObject> parent) {
  if (UIEffectMgr* mgr = Mgr()) mgr->set_effectParent(parent.Alive());
}
std::int32_t GetCurEffid() {
  UIEffectMgr* mgr = Mgr();
  return mgr ? mgr->curEffid : 0;
}
void SetCurEffid(std::int32_t id) {
  if (UIEffectMgr* mgr = Mgr()) mgr->curEffid = id;
}
std::string EffectPath() { return UIEffectMgr::UIEffect_PATH; }

void TimedSetData(TimedEffect* timer, wf::Value timeOutCall) {
  if (timeOutCall.IsNone()) return timer->SetData(nullptr);
  wf::Action action = wf::ToDelegate<void()>(timeOutCall);
  timer->SetData([action] { action(); });
}

}  // namespace

void RegisterPresentationEffects() {
  wf::TypeBuilder<EffectMgr>("EffectMgr");  // handed to scripts by the locator as its own class
  wf::TypeBuilder<LocatorManager<UIEffectMgr>>("UIEffectMgr")
      .Method<&PlayUIEffect>("PlayUIEffect")
      .Method<&ClearAll>("Clear")
      .Method<&ClearOne>("Clear")
      .Method<&ClearLater>("Clear")
      .Method<&GetEffectParent>("get_effectParent")
      .Method<&SetEffectParent>("set_effectParent")
      .Method<&GetCurEffid>("get_curEffid")
      .Method<&SetCurEffid>("set_curEffid")
      .Method<&EffectPath>("UIEffect_PATH");
  // Scripts add the timer to an object, set its times and its callback, and may take it off early.
  wf::TypeBuilder<TimedEffect>("TimedEffect")
      .Field("lasttime", &TimedEffect::lasttime)
      .Field("delaytime", &TimedEffect::delaytime)
      .MethodOf<&TimedSetData>("SetData")
      .Method<&TimedEffect::DestroyGameObjcet>("DestroyGameObjcet");
  // The components described with their own code, so templates and scripts know them from the start.
  PostEffectBase::Type();
  BloomEffect::Type();
  PostEffect_Bright::Type();
  AssetShaderList::Type();
  AssetsList::Type();
  ShaderList::Type();
  Delay::Type();
  DelayAni::Type();
  DelayDestroy::Type();
  DistanceWatcher::Type();
  EffectAdjust::Type();
  GhostItem::Type();
  ChangeParent::Type();
  PositionFollower::Type();
  FixScreenSizeBillBoard::Type();
  AnimationScrollTexture1::Type();
  HeorSetMaterial::Type();
}

}  // namespace game::bindings
