// Playing effects: the template by quality, the checks every play makes, placing on or near the source, and
// projectiles.
#include "presentation/effect_mgr.h"

#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/monster.h"
#include "core/edebug.h"
#include "core/event_bus.h"
#include "core/scene_node.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "fight/fight_assets.h"
#include "fight/game_mgr.h"
#include "fight/game_qutily_ctr.h"
#include "fight/replay_mgr.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/application.h"
#include "platform/base/text.h"
#include "platform/render/effects.h"
#include "platform/scene/scene.h"
#include "presentation/actor_bullet.h"
#include "presentation/camera_helper.h"
#include "presentation/camera_shot_mgr.h"
#include "presentation/effect_ctrl.h"
#include "startup/config_asset_mgr.h"

namespace game {

namespace {

// A null unit counts as not alive, so callers can pass the result of a lapsed reference directly.
bool Alive(const CombatEntity* unit) { return unit && !unit->isDeath; }

// A unit of the monster family scales effects by its model.
bool IsMonster(const CombatEntity& unit) { return dynamic_cast<const Monster*>(&unit) != nullptr; }

// The name "fire" gives "Effect/fire.prefab".
std::string PathOf(const std::string& name) { return wf::ReplaceAll("Effect/{0}.prefab", "{0}", name); }

}  // namespace

EffectMgr& EffectMgr::Instance() { return wf::Lazy<EffectMgr>(); }

std::string EffectMgr::TemplatePath(const effectCfg& row) {
  std::string variant = PathOf(GameQutilyCtr::Instance().GetTrackParticleName(row.srcname));
  return ConfigAssetMgr::Instance().IsNullAsset(variant) ? variant : PathOf(row.srcname);
}

// The callback runs only if the asset really is a template. Otherwise nothing is called, and the
// play that asked for it ends without an instance.
void EffectMgr::LoadTemplate(const effectCfg& row, std::function<void(wf::TemplateAsset*)> loaded) {
  FightAssets::LoadAssetAsync(TemplatePath(row), [loaded = std::move(loaded)](wf::Object* asset) {
    if (auto* prefab = dynamic_cast<wf::TemplateAsset*>(asset)) loaded(prefab);
  });
}

// The root is held by a reference that can lapse, for example when its scene is unloaded. The next
// call then finds or creates another "Effects" object and sets its layer again.
wf::Transform* EffectMgr::effectParent() {
  if (auto* root = effectParent_.Alive()) return root;
  wf::SceneObject* found = wf::SceneObject::Find("Effects");
  if (!found) found = wf::SceneObject::Create("Effects");
  int layer = wf::Layers::NameToLayer("SkillEffect");
  if (layer >= 0) TransformExtension::SetLayerOfTree(*found, layer);
  effectParent_ = wf::Ref<wf::Transform>(&found->transform());
  return &found->transform();
}

// Checks 2 to 5 of a plain play (the replay record is written before any of them).
bool EffectMgr::PlayChecks(std::int32_t id, const wf::Ref<CombatEntity>& srcTf, effectCfg*& row, bool forShoot) const {
  // The row goes back through the reference parameter, and callers may use it only when the result
  // is true.
  row = CSDatacfgManager::Instance().GeteffectCfg(id);
  if (!row) return false;
  GameMgr* fight = GameMgr::instance();
  // Without a GameMgr this filter does not apply.
  if (fight && !fight->IsPlayPuGongEffect && row->common_attack == 0) return false;
  // Shoot operations stop here: they accept projectile rows, and DoPlayShoot checks the source
  // itself.
  if (forShoot) return true;
  if (id > 0 && row->type == 1) return false;  // projectile rows are fired only by the shoot operations
  // A following effect is parented to its source, so it needs a living one; other rows pass
  // without it.
  if (row->isflow && !Alive(srcTf.Alive())) return false;
  return true;
}

void EffectMgr::RecordEffect(std::int32_t id, const wf::Ref<CombatEntity>& source, const wf::Ref<CombatEntity>& host,
                             wf::Vector3 pos, float lifetime) {
  // The leading false marks a plain play, where RecordShoot writes true. The values after it are
  // told apart only by position, so their order is part of the record's format.
  ReplayMgr::Instance().AddData(ReplayExecuteType::Effect, {wf::Value(false), wf::Value(id), wf::Value(source),
                                                            wf::Value(host), wf::Value(pos), wf::Value(lifetime)});
}

void EffectMgr::RecordShoot(std::int32_t id, const wf::Ref<CombatEntity>& source, const wf::Ref<CombatEntity>& target,
                            wf::Vector3 targetPosition, float speed, bool isatk, UnitTag tag, std::int32_t skillID) {
  ReplayMgr::Instance().AddData(
      ReplayExecuteType::Effect,
      {wf::Value(true), wf::Value(id), wf::Value(source), wf::Value(target), wf::Value(targetPosition),
       wf::Value(speed), wf::Value(isatk), wf::Value(static_cast<std::int32_t>(tag)), wf::Value(skillID)});
}

void EffectMgr::PlayEffect(std::int32_t id, wf::Ref<CombatEntity> srcTf, float lifetime, wf::Vector3 pos,
                           wf::Ref<CombatEntity> host, bool isShowInBlack, float playSpeed) {
  RecordEffect(id, srcTf, host, pos, lifetime);
  effectCfg* row = nullptr;
  if (!PlayChecks(id, srcTf, row, false)) return;
  // A pooled instance plays at once, within this call. It was marked busy when taken, so a refused
  // play must hand it back, or it would never be picked again.
  if (auto instance = GetEffectSceneNode(id)) {
    if (!DoPlayEffect(*instance, *row, srcTf.Alive(), lifetime, pos, host.Alive(), isShowInBlack, playSpeed))
      ResetEffectSceneNode(*instance);
    return;
  }
  // The arguments are captured by value because the load may finish after this call has returned.
  LoadTemplate(*row, [=, this](wf::TemplateAsset* prefab) {
    CombatEntity* source = srcTf.Alive();
    // The row and the source are looked up again, since either may have gone while the template
    // was loading.
    effectCfg* loadedRow = CSDatacfgManager::Instance().GeteffectCfg(id);
    if (!loadedRow || !Alive(source)) return;  // the template stays loaded
    auto instance = AddEffect(id, prefab->Instantiate(), loadedRow, srcTf);
    if (!instance) return;
    if (!DoPlayEffect(*instance, *loadedRow, source, lifetime, pos, host.Alive(), isShowInBlack, playSpeed)) {
      ResetEffectSceneNode(*instance);
      return;
    }
    CameraShotNotice(id, srcTf, SetCameraShotViewEffect(source->TransformId(), id));
  });
}

// The short forms fill in neutral values: lifetime 0 means the row's own lifetime, a zero position
// means the binding point, and speed 1 is normal.
void EffectMgr::PlayEffect(std::int32_t id, wf::Ref<CombatEntity> srcTf) {
  PlayEffect(id, std::move(srcTf), 0, {0, 0, 0}, {}, false, 1);
}
// The host is the far end of the line for rows with isline; other rows make no use of it.
void EffectMgr::PlayEffect(std::int32_t id, wf::Ref<CombatEntity> srcTf, wf::Ref<CombatEntity> host) {
  PlayEffect(id, std::move(srcTf), 0, {0, 0, 0}, std::move(host), false, 1);
}
// For a following row the position is an offset, used only if isoffset is set; for other rows it
// is the place in the world.
void EffectMgr::PlayEffect(std::int32_t id, wf::Ref<CombatEntity> srcTf, wf::Vector3 pos) {
  PlayEffect(id, std::move(srcTf), 0, pos, {}, false, 1);
}
void EffectMgr::PlayEffect(const EffectPara& paras) {
  PlayEffect(paras.id, paras.srcTf, 0, paras.pos, paras.host, paras.isBlackInShow, paras.palySpeed);
}

// Sends "EFFECT_DONE" only while a camera shot is running, the source still exists and the shot
// accepts this effect for that unit.
void EffectMgr::CameraShotNotice(std::int32_t id, const wf::Ref<CombatEntity>& source, wf::SceneObject* shown) {
  CameraShotMgr& shots = CameraShotMgr::Instance();
  CombatEntity* unit = source.Alive();
  if (!shots.isCameraShotRunning || !unit || !shots.isCameraShotSkillFit(id, unit->TransformId())) return;
  ZEventCenter::DispatchEvent(ZEvent("EFFECT_DONE", wf::Value(id), wf::Value(shown)));
}

// Returns an instance already marked busy and switched on, or null when the caller must make a new
// one. The caller has to start it or hand it back.
std::shared_ptr<EffectCtrl> EffectMgr::GetEffectSceneNode(std::int32_t id) {
  auto list = effectCacheDic.find(id);
  if (list == effectCacheDic.end()) return nullptr;
  // A free instance whose object went with its parent (a unit's binding point, an unloaded scene) can show nothing:
  // it leaves the pool for good, and a fresh one is made in its place.
  auto& pool = list->second;
  for (auto it = pool.begin(); it != pool.end();) {
    // This copy keeps the instance alive after the erase below drops the pool's pointer; Clear
    // calls shared_from_this and needs a living owner.
    std::shared_ptr<EffectCtrl> instance = *it;
    if (!instance->isFree) {
      ++it;
      continue;
    }
    wf::SceneObject* go = instance->effGO();
    if (!go) {
      // Erase returns the next position, so the iterator is not advanced again on this path.
      it = pool.erase(it);
      instance->Clear();
      continue;
    }
    instance->isFree = false;
    go->SetActive(true);
    return instance;
  }
  return nullptr;
}

std::shared_ptr<EffectCtrl> EffectMgr::AddEffect(std::int32_t id, wf::SceneObject* obj, effectCfg* row,
                                                 const wf::Ref<CombatEntity>& unit) {
  (void)unit;
  // Creates the pool list for this id if there is none; when the object is null the list simply
  // stays as it was.
  EffectList& list = effectCacheDic[id];
  if (!obj) return nullptr;
  // Id 1203 and an object named "fire" give "1203fire".
  obj->set_name(std::to_string(id) + obj->name());
  auto instance = std::make_shared<EffectCtrl>();
  instance->CacheId = id;
  instance->isFree = false;
  // Set before Init, which chooses the components from the row.
  instance->effectVO = row;
  instance->Init(obj);
  list.push_back(instance);
  return instance;
}

namespace {

// The point an effect of this row sits at or starts from on its source.
wf::Transform* BindingPoint(const effectCfg& row, CombatEntity& source) {
  // While the source has a shadow double, the named point is sought only on the double. An empty
  // or unknown name falls back to the source's own transform, so the result is never null.
  if (row.binding.empty()) return &source.transform();
  wf::SceneObject* point = nullptr;
  if (auto* double_ = source.susanooObj.Alive())
    point = SceneNodeVisitor::FindChild(double_, row.binding);
  else
    point = SceneNodeVisitor::FindChild(&source.gameObject(), row.binding);
  return point ? &point->transform() : &source.transform();
}

}  // namespace

// Places, scales and starts an instance that is already marked busy. False is returned only before
// anything has been changed, and the caller then hands the instance back; true means the play has
// started.
bool EffectMgr::DoPlayEffect(EffectCtrl& instance, effectCfg& row, CombatEntity* source, float lifetime,
                             wf::Vector3 pos, CombatEntity* host, bool isShowInBlack, float playSpeed) {
  // A play without a source has nowhere to sit and no list to go in.
  if (!source) return false;
  wf::Transform* effTr = instance.effTr();
  if (!effTr) return false;
  wf::Transform* binding = BindingPoint(row, *source);
  const std::int32_t key = source->TransformId();
  // Reset on death and the removal of loops both compare against this id, so it must belong to the
  // current play.
  instance.instanceID = key;
  instance.playSpeed = instance.curPlaySpeed = playSpeed;
  if (row.isflow) {
    // Parented to the binding point, the effect moves with the unit. Only such following effects
    // enter entityEffDic, while entityAllEffDic takes every play.
    TransformExtension::ChangeParent(effTr, binding, true);
    if (row.isoffset) effTr->set_position(effTr->position() + pos);
    entityEffDic[key].push_back(instance.shared_from_this());
  } else {
    TransformExtension::ChangeParent(effTr, effectParent(), true);
    // A zero vector means that no position was given. The effect then takes the binding point's
    // position and the source's rotation; a given position leaves the rotation alone.
    if (pos == wf::Vector3(0, 0, 0)) {
      effTr->set_position(binding->position());
      effTr->set_rotation(source->transform().rotation());
    } else {
      effTr->set_position(pos);
    }
  }
  entityAllEffDic[key].push_back(instance.shared_from_this());
  if (isShowInBlack && CameraHelper::instance() && CameraHelper::instance()->inScaler()) {
    // Listed even if the "CameraEffect" layer does not exist; only the layer change is skipped
    // then.
    allInBlackEffect.push_back(instance.shared_from_this());
    int layer = wf::Layers::NameToLayer("CameraEffect");
    if (layer >= 0) TransformExtension::SetLayerOfTree(effTr->gameObject(), layer);
  }
  // A monster with a shadow double takes both scales; the instance keeps what was applied in all, so that its
  // return undoes both.
  auto applyScale = [&instance](float scale) {
    if (scale <= 0 || scale == 1) return;
    SacleParticleSystem(instance, scale, true, true);
    instance.targetScale *= scale;
  };
  // Starts from 1 and gathers the product. With a monster scale of 2 and a double's scale of 1.5,
  // a startSize of 4 becomes 8 and then 12, targetScale ends at 3, and Reset divides 12 by 3 to
  // get 4 again.
  instance.targetScale = 1;
  // Only the monster family is scaled here: by the unit's own scale if the row asks for it,
  // otherwise by the row's zoom_rate.
  if (IsMonster(*source)) applyScale(row.scale ? source->scale : row.zoom_rate);
  if (auto* double_ = source->susanooObj.Alive()) applyScale(double_->transform().localScale().x);
  if (row.loop) {
    if (auto* loop = instance.loopEffect()) {
      // LoopEffect::OnRemove compares both values with the removal event, so they are refreshed
      // for each play.
      loop->id = row.id;
      loop->instanceID = key;
    }
  } else if (auto* timer = instance.timeEffect()) {
    // A positive lifetime from the caller wins: 5 overrides a row value of 3, while 0 keeps 3.
    // Looping rows have no timer and ignore it.
    timer->lasttime = lifetime > 0 ? lifetime : row.lifetime;
  }
  if (host && row.isline) {
    auto* line = effTr->gameObject().GetComponentInChildren<wf::LineRenderer>(true);
    if (line && instance.actorLine())
      instance.actorLine()->SetLine(&host->transform(), binding, row.lifetime, line);
    else if (!line)
      EDebug::Log(wf::ReplaceAll("特效ID{0}为闪电链却没有LineRenderer", "{0}", std::to_string(row.id)));
  }
  // Comes last because it starts the components and the updates, which rely on the ids, lifetime
  // and speed set above.
  instance.StartPlay();
  return true;
}

void EffectMgr::PlayShoot(std::int32_t id, wf::Ref<CombatEntity> srcEntity, wf::Ref<CombatEntity> targetTf, float speed,
                          bool isatk, wf::Vector3 targetPosition, UnitTag tag, std::int32_t skillID) {
  RecordShoot(id, srcEntity, targetTf, targetPosition, speed, isatk, tag, skillID);
  effectCfg* row = nullptr;
  if (!PlayChecks(id, srcEntity, row, true)) return;
  // A row of type 0 has no bullet component, so it is played as a plain effect on the source;
  // target, speed and tag are not used.
  if (id > 0 && row->type == 0) return PlayEffect(id, srcEntity);
  if (auto instance = GetEffectSceneNode(id)) {
    if (!DoPlayShoot(*instance, *row, srcEntity.Alive(), targetTf, speed, isatk, targetPosition, tag, skillID))
      ResetEffectSceneNode(*instance);
    return;
  }
  LoadTemplate(*row, [=, this](wf::TemplateAsset* prefab) {
    // Unlike a plain play, a source that has died but still exists may fire here; DoPlayShoot
    // refuses only a missing one.
    effectCfg* loadedRow = CSDatacfgManager::Instance().GeteffectCfg(id);
    if (!loadedRow) return;
    auto instance = AddEffect(id, prefab->Instantiate(), loadedRow, srcEntity);
    if (!instance) return;
    if (!DoPlayShoot(*instance, *loadedRow, srcEntity.Alive(), targetTf, speed, isatk, targetPosition, tag, skillID)) {
      ResetEffectSceneNode(*instance);
      return;
    }
    CameraShotNotice(id, srcEntity, instance->effGO());
  });
}

bool EffectMgr::DoPlayShoot(EffectCtrl& instance, effectCfg& row, CombatEntity* srcEntity,
                            const wf::Ref<CombatEntity>& targetTf, float speed, bool isatk, wf::Vector3 targetPosition,
                            UnitTag tag, std::int32_t skillID) {
  // The bullet component exists only on instances whose row is of type 1.
  if (!srcEntity || !instance.actorBullet()) return false;
  wf::Transform* effTr = instance.effTr();
  if (!effTr) return false;
  // The named point is sought on the unit itself, even while it has a shadow double; if it is not
  // found, the unit's own transform serves.
  wf::Transform* launch = &srcEntity->transform();
  if (!row.binding.empty())
    if (auto* point = SceneNodeVisitor::FindChild(&srcEntity->gameObject(), row.binding)) launch = &point->transform();
  TransformExtension::ChangeParent(effTr, effectParent(), true);
  effTr->set_position(launch->position());
  // The position comes from the launch point but the facing from the unit, so a turned bone does
  // not turn the projectile.
  effTr->set_rotation(srcEntity->transform().rotation());
  const std::int32_t key = srcEntity->TransformId();
  instance.instanceID = key;
  // A projectile does not follow its source, so it is left out of entityEffDic.
  entityAllEffDic[key].push_back(instance.shared_from_this());
  wf::Ref<CombatEntity> self(srcEntity);
  // With isatk the bullet is given the source and an empty target; without it, the target and an
  // empty source. The target position is passed either way.
  if (isatk)
    instance.actorBullet()->Setup({}, speed, targetPosition, tag, self, isatk, effTr, skillID);
  else
    instance.actorBullet()->Setup(targetTf, speed, targetPosition, tag, {}, isatk, effTr, skillID);
  instance.StartPlay();
  return true;
}

// The start values are multiplied in place, so repeated calls build up and the caller must keep
// the product for the undo. A scale of 1, zero or below changes nothing.
void EffectMgr::SacleParticleSystem(EffectCtrl& instance, float scale, bool isScale, bool scaleObject) {
  if (scale <= 0 || scale == 1 || !isScale) return;
  if (scaleObject)
    if (auto* tr = instance.effTr()) tr->set_localScale({scale, scale, scale});
  for (const auto& ref : instance.particleSystems)
    if (auto* system = ref.Alive()) {
      system->startSpeed *= scale;
      system->startSize *= scale;
      system->startRotation *= scale;
    }
}

// Divides the start values by the whole product at once, the same three that SacleParticleSystem
// multiplies. The guard also rules out division by zero. Object scale is not touched here.
void EffectMgr::RemoveSacleParticleSystem(EffectCtrl& instance, float scale) {
  if (scale <= 0 || scale == 1) return;
  for (const auto& ref : instance.particleSystems)
    if (auto* system = ref.Alive()) {
      system->startSpeed /= scale;
      system->startSize /= scale;
      system->startRotation /= scale;
    }
}

}  // namespace game
