/*
 * Loads effects asynchronously and shows each under the fight UI once it lands. Each play stores a
 * fresh ticket for its id, and Show accepts a load only while that ticket still stands, so
 * clearing or replaying an id cancels the earlier load. Delayed removals and load callbacks reach
 * the manager through a weak pointer and do nothing once it is gone.
 */
#include "ui/ui_effect_mgr.h"

#include "core/behaviour_util.h"
#include "core/scene_node.h"
#include "data/cs_datacfg_manager.h"
#include "data/misc_cfg.h"
#include "fight/fight_assets.h"
#include "ui/ui_assets.h"

namespace game {

wf::SceneObject* UIEffectMgr::effectParent() {
  if (wf::SceneObject* kept = effectParent_.Alive()) return kept;
  wf::SceneObject* found = wf::SceneObject::Find(kFightUIPath);
  if (!found) found = wf::SceneObject::Create("UI");
  effectParent_ = wf::Ref<wf::SceneObject>(found);
  return found;
}

void UIEffectMgr::PlayUIEffect(std::int32_t id) {
  if (id == 0 || id == curEffid) return;
  UIEffectCfg* row = CSDatacfgManager::Instance().GetUIEffectCfg(id);
  if (!row) return;
  // On the first play curEffid is 0, an id that is never shown, so this removal finds nothing.
  Clear(curEffid, row->lasttime);
  curEffid = id;
  std::uint64_t ticket = ++nextTicket_;
  // Stored before the load starts: a callback that ran at once would otherwise find no ticket and
  // be dropped.
  waiting_[id] = ticket;
  std::weak_ptr<UIEffectMgr*> alive = self_;
  FightAssets::LoadAssetAsync(std::string(UIEffect_PATH) + row->rageres + ".prefab",
                              [alive, id, ticket](wf::Object* asset) {
                                if (auto mgr = alive.lock()) (*mgr)->Show(id, ticket, asset);
                              });
}

void UIEffectMgr::Show(std::int32_t id, std::uint64_t ticket, wf::Object* asset) {
  auto waiting = waiting_.find(id);
  if (waiting == waiting_.end() || waiting->second != ticket) return;
  waiting_.erase(waiting);
  if (!asset) return;  // the asset manager has logged it
  auto shown = effectdir.find(id);
  if (shown != effectdir.end() && shown->second.Alive()) return;  // one object per id: the earlier one stays
  wf::SceneObject* instance = InstantiateAsset(asset);
  if (!instance) return;
  SceneNodeHierarchy::ChangeParent(instance, effectParent(), true);
  effectdir[id] = wf::Ref<wf::SceneObject>(instance);
}

void UIEffectMgr::Clear(std::int32_t id, float t) {
  std::weak_ptr<UIEffectMgr*> alive = self_;
  BehaviourUtil::DelayCall(t, [alive, id] {
    if (auto mgr = alive.lock()) (*mgr)->Clear(id);
  });
}

void UIEffectMgr::Clear(std::int32_t id) {
  waiting_.erase(id);
  auto shown = effectdir.find(id);
  if (shown == effectdir.end()) return;
  if (wf::SceneObject* object = shown->second.Alive()) wf::Destroy(object);
  effectdir.erase(shown);
}

// nextTicket_ keeps counting, so a load begun before this call cannot match a ticket given out
// later.
void UIEffectMgr::Clear() {
  for (auto& [id, object] : effectdir)
    if (wf::SceneObject* alive = object.Alive()) wf::Destroy(alive);
  effectdir.clear();
  waiting_.clear();
  curEffid = 0;
}

}  // namespace game
