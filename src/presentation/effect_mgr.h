// The combat effect manager: plays effects by effect id on or near a source unit from a pool of instances per id,
// fires projectiles, draws lightning lines, keeps per-source lists so a unit's effects can be hidden, paused,
// stopped at its death or cleared, and records every play for the fight replay. Instances end themselves and come
// back through ResetEffectSceneNode; the manager never ends one on its own schedule.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/units/entity_enum.h"
#include "platform/base/maths.h"
#include "platform/base/object.h"
#include "platform/scene/scene_object.h"

namespace wf {
class TemplateAsset;
}

namespace game {

class CombatEntity;
class EffectCtrl;
class effectCfg;

// The argument of the skill controller's (often delayed) effect plays.
struct EffectPara {
  EffectPara() = default;
  EffectPara(std::int32_t _id, wf::Ref<CombatEntity> _srcTf, wf::Ref<CombatEntity> _host, wf::Vector3 _pos,
             bool _isBlackInShow, float _palySpeed)
      : id(_id),
        srcTf(std::move(_srcTf)),
        host(std::move(_host)),
        pos(_pos),
        isBlackInShow(_isBlackInShow),
        palySpeed(_palySpeed) {}
  std::int32_t id = 0;
  wf::Ref<CombatEntity> srcTf;
  wf::Ref<CombatEntity> host;
  wf::Vector3 pos{0, 0, 0};
  bool isBlackInShow = false;
  float palySpeed = 1;
};

class EffectMgr : public wf::Object {
 public:
  static constexpr const char* REMOVE_LOOP_EFF = "REMOVE_LOOP_EFF";
  using EffectList = std::vector<std::shared_ptr<EffectCtrl>>;
  static EffectMgr& Instance();

  // Plain effects. A lifetime of 0 or less takes the row's; a zero position sits at the binding point.
  void PlayEffect(std::int32_t id, wf::Ref<CombatEntity> srcTf, float lifetime, wf::Vector3 pos,
                  wf::Ref<CombatEntity> host, bool isShowInBlack, float playSpeed);
  void PlayEffect(std::int32_t id, wf::Ref<CombatEntity> srcTf);
  void PlayEffect(std::int32_t id, wf::Ref<CombatEntity> srcTf, wf::Ref<CombatEntity> host);
  void PlayEffect(std::int32_t id, wf::Ref<CombatEntity> srcTf, wf::Vector3 pos);
  void PlayEffect(const EffectPara& paras);

  // A projectile toward the target unit, or toward `targetPosition` without one.
  void PlayShoot(std::int32_t id, wf::Ref<CombatEntity> srcEntity, wf::Ref<CombatEntity> targetTf, float speed,
                 bool isatk, wf::Vector3 targetPosition, UnitTag tag, std::int32_t skillID);

  // Camera shots. A play returns the object that shows it: `obj`, or a pooled one that was free; null when the
  // play was refused or waits for nothing (the caller then owns `obj`).
  wf::SceneObject* GetEffectObj(std::int32_t id);
  wf::SceneObject* PlayCameraShotEffect(std::int32_t id, wf::SceneObject* obj, wf::Ref<CombatEntity> srcTf,
                                        float lifetime, wf::Vector3 pos, wf::Ref<CombatEntity> host, bool isShowInBlack,
                                        float playSpeed);
  wf::SceneObject* PlayCameraShotShoot(std::int32_t id, wf::SceneObject* obj, wf::Ref<CombatEntity> srcEntity,
                                       wf::Ref<CombatEntity> targetTf, float speed, bool isatk,
                                       wf::Vector3 targetPosition, UnitTag tag, std::int32_t skillID);
  void PlaySceneEffect(wf::SceneObject* obj, wf::Vector3 pos);
  void PlaySceneEffect(std::int32_t id, wf::Vector3 pos);
  void ClearSceneEffect();

  // Per source key (the source unit's transform id).
  void OnEntityDead(std::int32_t srcID);
  void SetViewEffect(std::int32_t srcID, bool isShow);
  wf::SceneObject* SetCameraShotViewEffect(std::int32_t srcID, std::int32_t effid);
  void ClearLoopEffect(std::int32_t srcID, std::int32_t effectID);

  // The skill close-up.
  void SetEffectPause(std::int32_t scrID);
  void SetEffectCancelPause();
  void SetEffectLayer(int layer);

  // Ends and drops every instance.
  void Clear();

  // The steps the instances and plays share.
  void ResetEffectSceneNode(EffectCtrl& instance);
  std::shared_ptr<EffectCtrl> GetEffectSceneNode(std::int32_t id);
  std::shared_ptr<EffectCtrl> AddEffect(std::int32_t id, wf::SceneObject* obj, effectCfg* row,
                                        const wf::Ref<CombatEntity>& unit);
  bool DoPlayEffect(EffectCtrl& instance, effectCfg& row, CombatEntity* source, float lifetime, wf::Vector3 pos,
                    CombatEntity* host, bool isShowInBlack, float playSpeed);
  bool DoPlayShoot(EffectCtrl& instance, effectCfg& row, CombatEntity* srcEntity, const wf::Ref<CombatEntity>& targetTf,
                   float speed, bool isatk, wf::Vector3 targetPosition, UnitTag tag, std::int32_t skillID);
  static void SacleParticleSystem(EffectCtrl& instance, float scale, bool isScale, bool scaleObject);
  static void RemoveSacleParticleSystem(EffectCtrl& instance, float scale);
  wf::Transform* effectParent();
  // The load path of an effect row's template, with the quality variant when the catalogue lists it.
  static std::string TemplatePath(const effectCfg& row);

  std::map<std::int32_t, EffectList> effectCacheDic;
  std::map<std::int32_t, EffectList> entityEffDic;
  std::map<std::int32_t, EffectList> entityAllEffDic;
  EffectList allInBlackEffect;
  std::vector<wf::Ref<wf::SceneObject>> sceneShowEffectList;

 private:
  void LoadTemplate(const effectCfg& row, std::function<void(wf::TemplateAsset*)> loaded);
  bool PlayChecks(std::int32_t id, const wf::Ref<CombatEntity>& srcTf, effectCfg*& row, bool forShoot) const;
  // The replay record every play writes before any check.
  static void RecordEffect(std::int32_t id, const wf::Ref<CombatEntity>& source, const wf::Ref<CombatEntity>& host,
                           wf::Vector3 pos, float lifetime);
  static void RecordShoot(std::int32_t id, const wf::Ref<CombatEntity>& source, const wf::Ref<CombatEntity>& target,
                          wf::Vector3 targetPosition, float speed, bool isatk, UnitTag tag, std::int32_t skillID);
  void CameraShotNotice(std::int32_t id, const wf::Ref<CombatEntity>& source, wf::SceneObject* shown);
  static void Remove(std::map<std::int32_t, EffectList>& lists, std::int32_t key, const EffectCtrl& instance);
  wf::Ref<wf::Transform> effectParent_;
};

}  // namespace game
