// The per-source lists: a unit's death, hiding, loop clears, the close-up's pause and layer, scene effects, camera
// shot objects, returning an instance and the full clear.
#include <algorithm>
#include <memory>
#include <utility>

#include "core/scene_node.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "fight/fight_assets.h"
#include "fight/replay_mgr.h"
#include "platform/assets/asset_bundle.h"
#include "presentation/effect_ctrl.h"
#include "presentation/effect_mgr.h"

namespace game {

// Matches by address, not by id, so another instance of the same effect stays in the list. An
// unknown key is ignored, and a list that becomes empty keeps its key in the map.
void EffectMgr::Remove(std::map<std::int32_t, EffectList>& lists, std::int32_t key, const EffectCtrl& instance) {
  auto list = lists.find(key);
  if (list == lists.end()) return;
  std::erase_if(list->second, [&](const auto& entry) { return entry.get() == &instance; });
}

// Takes the instance off both per-source lists after resetting it. `keep` holds a reference until
// the end, because the lists may drop theirs on the way. The list key, instanceID, is read after
// Reset, so Reset has to leave it as it was.
void EffectMgr::ResetEffectSceneNode(EffectCtrl& instance) {
  auto keep = instance.shared_from_this();
  instance.Reset();
  Remove(entityEffDic, instance.instanceID, instance);
  Remove(entityAllEffDic, instance.instanceID, instance);
}

void EffectMgr::OnEntityDead(std::int32_t srcID) {
  if (auto follow = entityEffDic.find(srcID); follow != entityEffDic.end()) {
    EffectList list = follow->second;  // the returns below edit the kept one
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      (*it)->Stop();
      ResetEffectSceneNode(**it);
    }
    // The returns emptied the list but left its key, so the key goes here.
    entityEffDic.erase(srcID);
  }
  // The rest end on their own, or by the unit-death rule of each instance. Once off the list no close-up's end
  // reaches them, so one paused by a running close-up resumes here rather than standing still for ever.
  if (auto all = entityAllEffDic.find(srcID); all != entityAllEffDic.end()) {
    // The loop above has already taken the following instances off this list too, so only the
    // others are left. Moving the list out lets the map entry go before any instance is called.
    EffectList list = std::move(all->second);
    entityAllEffDic.erase(all);
    // Unequal speeds mark a paused instance: with playSpeed 1 and curPlaySpeed 0 it resumes, while
    // at 1 and 1 it is left alone. Free instances are skipped.
    for (auto& instance : list)
      if (!instance->isFree && instance->curPlaySpeed != instance->playSpeed) instance->SetCancelPause();
  }
}

// Only switches the objects of the following effects on or off; the instances stay listed and are
// not stopped. An instance without an object is passed over.
void EffectMgr::SetViewEffect(std::int32_t srcID, bool isShow) {
  auto follow = entityEffDic.find(srcID);
  if (follow == entityEffDic.end()) return;
  for (auto it = follow->second.rbegin(); it != follow->second.rend(); ++it)
    if (auto* go = (*it)->effGO()) go->SetActive(isShow);
}

// Searches from the back of the list and returns the first match that has an object, or null. It
// changes no visibility itself.
wf::SceneObject* EffectMgr::SetCameraShotViewEffect(std::int32_t srcID, std::int32_t effid) {
  auto follow = entityEffDic.find(srcID);
  if (follow == entityEffDic.end()) return nullptr;
  for (auto it = follow->second.rbegin(); it != follow->second.rend(); ++it)
    if ((*it)->CacheId == effid && (*it)->effGO()) return (*it)->effGO();
  return nullptr;
}

// Does nothing for an effect whose row is not marked as looping, so a one-shot effect cannot be
// cut off this way.
void EffectMgr::ClearLoopEffect(std::int32_t srcID, std::int32_t effectID) {
  effectCfg* row = CSDatacfgManager::Instance().GeteffectCfg(effectID);
  if (!row || !row->loop) return;
  auto all = entityAllEffDic.find(srcID);
  if (all == entityAllEffDic.end()) return;
  // A copy, because each ResetEffectSceneNode erases from the list in the map and would invalidate
  // the iterators.
  EffectList list = all->second;
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->CacheId == effectID) ResetEffectSceneNode(**it);
}

// Stops the effects of every source except `scrID`. Only curPlaySpeed is zeroed; playSpeed keeps
// the real value for SetEffectCancelPause, so an effect at 1.5 goes to 0 and later back to 1.5.
void EffectMgr::SetEffectPause(std::int32_t scrID) {
  for (auto& [source, list] : entityAllEffDic) {
    if (source == scrID) continue;
    for (auto& instance : list) {
      instance->curPlaySpeed = 0;
      instance->SetPlaySpeed();
    }
  }
}

void EffectMgr::SetEffectCancelPause() {
  for (auto& [source, list] : entityAllEffDic)
    for (auto& instance : list) {
      instance->curPlaySpeed = instance->playSpeed;
      instance->SetPlaySpeed();
    }
}

// Each call uses up the list: a second call moves nothing until new instances have been added to
// it.
void EffectMgr::SetEffectLayer(int layer) {
  for (auto& instance : allInBlackEffect)
    if (auto* go = instance->effGO()) TransformExtension::SetLayerOfTree(*go, layer);
  allInBlackEffect.clear();
}

// Drops the per-source lists first, then ends the instances through the cache. Objects from
// PlaySceneEffect are not in these lists and stay until ClearSceneEffect.
void EffectMgr::Clear() {
  entityEffDic.clear();
  entityAllEffDic.clear();
  allInBlackEffect.clear();
  for (auto& [id, list] : effectCacheDic) {
    for (auto& instance : list) {
      instance->Stop();
      instance->Clear();
    }
    list.clear();
  }
  effectCacheDic.clear();
}

wf::SceneObject* EffectMgr::GetEffectObj(std::int32_t id) {
  effectCfg* row = CSDatacfgManager::Instance().GeteffectCfg(id);
  if (!row) return nullptr;
  // A completion after the call has returned only leaves the template loaded for the next call.
  auto slot = std::make_shared<std::pair<bool, wf::SceneObject*>>(true, nullptr);
  // The callback shares ownership of `slot`, so it can still read the flag after this function has
  // returned. Only a load that completes inside the call creates an object; otherwise the result
  // is null.
  LoadTemplate(*row, [slot](wf::TemplateAsset* prefab) {
    if (slot->first) slot->second = prefab->Instantiate();
  });
  slot->first = false;
  return slot->second;
}

wf::SceneObject* EffectMgr::PlayCameraShotEffect(std::int32_t id, wf::SceneObject* obj, wf::Ref<CombatEntity> srcTf,
                                                 float lifetime, wf::Vector3 pos, wf::Ref<CombatEntity> host,
                                                 bool isShowInBlack, float playSpeed) {
  RecordEffect(id, srcTf, host, pos, lifetime);
  effectCfg* row = nullptr;
  if (!PlayChecks(id, srcTf, row, false)) return nullptr;
  // A free instance is preferred and `obj` is then not used. The caller can compare the returned
  // object with its own to see which one is showing.
  auto instance = GetEffectSceneNode(id);
  if (!instance) instance = AddEffect(id, obj, row, srcTf);
  if (!instance) return nullptr;
  if (!DoPlayEffect(*instance, *row, srcTf.Alive(), lifetime, pos, host.Alive(), isShowInBlack, playSpeed)) {
    ResetEffectSceneNode(*instance);
    return nullptr;
  }
  return instance->effGO();
}

wf::SceneObject* EffectMgr::PlayCameraShotShoot(std::int32_t id, wf::SceneObject* obj, wf::Ref<CombatEntity> srcEntity,
                                                wf::Ref<CombatEntity> targetTf, float speed, bool isatk,
                                                wf::Vector3 targetPosition, UnitTag tag, std::int32_t skillID) {
  RecordShoot(id, srcEntity, targetTf, targetPosition, speed, isatk, tag, skillID);
  effectCfg* row = nullptr;
  if (!PlayChecks(id, srcEntity, row, true)) return nullptr;
  // A row of type 0 is played as a plain effect instead of a projectile. The null result tells the
  // caller that `obj` was not used.
  if (id > 0 && row->type == 0) {
    PlayEffect(id, srcEntity);
    return nullptr;
  }
  auto instance = GetEffectSceneNode(id);
  if (!instance) instance = AddEffect(id, obj, row, srcEntity);
  if (!instance) return nullptr;
  if (!DoPlayShoot(*instance, *row, srcEntity.Alive(), targetTf, speed, isatk, targetPosition, tag, skillID)) {
    ResetEffectSceneNode(*instance);
    return nullptr;
  }
  return instance->effGO();
}

void EffectMgr::PlaySceneEffect(wf::SceneObject* obj, wf::Vector3 pos) {
  if (!obj) return;
  obj->transform().set_position(pos);
  sceneShowEffectList.emplace_back(obj);
}

void EffectMgr::PlaySceneEffect(std::int32_t id, wf::Vector3 pos) {
  effectCfg* row = CSDatacfgManager::Instance().GeteffectCfg(id);
  if (!row) return;
  // The position is captured by value because the load may complete after this call has returned.
  LoadTemplate(*row, [this, pos](wf::TemplateAsset* prefab) { PlaySceneEffect(prefab->Instantiate(), pos); });
}

void EffectMgr::ClearSceneEffect() {
  // An object may already have been destroyed elsewhere, so each reference is checked before
  // Destroy.
  for (auto& ref : sceneShowEffectList)
    if (auto* obj = ref.Alive()) wf::Destroy(obj);
  sceneShowEffectList.clear();
}

}  // namespace game
