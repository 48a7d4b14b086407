// Effect templates shown on the fight UI by id of the "UIEffect" table, one current at a time: starting another
// removes the current one after the new row's lasttime. Only scripts drive it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/scene/scene_object.h"

namespace game {

class UIEffectMgr {
 public:
  static constexpr const char* UIEffect_PATH = "UI/";
  static constexpr const char* kFightUIPath = "UI Root/Camera/CombatUI(Clone)/TeamEff_go";

  UIEffectMgr() = default;
  std::int32_t curEffid = 0;
  std::map<std::int32_t, wf::Ref<wf::SceneObject>> effectdir;

  // The fight UI's effect node, or a fresh "UI" object when the fight UI is absent.
  wf::SceneObject* effectParent();
  void set_effectParent(wf::SceneObject* parent) { effectParent_ = wf::Ref<wf::SceneObject>(parent); }

  void PlayUIEffect(std::int32_t id);
  // Removes the effect of `id` after `t` scaled seconds.
  void Clear(std::int32_t id, float t);
  void Clear(std::int32_t id);
  void Clear();

 private:
  void Show(std::int32_t id, std::uint64_t ticket, wf::Object* asset);
  wf::Ref<wf::SceneObject> effectParent_;
  // The load each id waits for; a load whose id was cleared meanwhile arrives too late and is dropped.
  std::map<std::int32_t, std::uint64_t> waiting_;
  std::uint64_t nextTicket_ = 0;
  // Lets delayed removals and loads that outlive this manager find it gone.
  std::shared_ptr<UIEffectMgr*> self_ = std::make_shared<UIEffectMgr*>(this);
};

}  // namespace game
