/*
 * Runs a pooled pickup from Init to its return to the drop manager. Init reads the config row and
 * schedules Creat3DEffect, which shows a cached effect or loads one and then schedules Play. Play
 * either reports currency by event and clears at once, or raises a flag on which Update moves the
 * pickup each frame until Fly finds a hero near enough. The delay ids let a later step cancel a
 * pending one, and load_ ties an asynchronous effect load to the use that asked for it.
 */
#include "combat/rules/enemy_drop_item.h"

#include <memory>

#include "combat/rules/buff_ctrl.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_enums.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/clock.h"
#include "ui/ui3d_widget_mgr.h"

namespace game {

namespace {

// What a pickup does, apart from its row type, so that Init, Play, Fly and AddValue share one
// mapping.
enum class Acts { Currency, Heal, Rage, GroundBuff, Nothing };

// Several row types behave alike: 1, 4 and 5 are all currency. A type outside 1 to 7 gives
// Nothing, for which Play starts no movement and AddValue grants nothing.
Acts ActsAs(std::int32_t type) {
  switch (type) {
    case 1:
    case 4:
    case 5: return Acts::Currency;
    case 2: return Acts::Heal;
    case 3: return Acts::Rage;
    case 6:
    case 7: return Acts::GroundBuff;
    default: return Acts::Nothing;
  }
}

// Covers both ways a receiver can be lost: its object is gone, or it still exists but is marked
// dead.
bool Living(const wf::Ref<CombatEntity>& unit) {
  auto* u = unit.Alive();
  return u && !u->isDeath;
}

}  // namespace

// SetIndex and the placing of the object must come before this call, since the show delay uses
// _index and the nearest hero is measured from the current position.
void EnemyDropItem::Init(std::int32_t id, float num, wf::Ref<CombatEntity> akill, wf::Vector3 target) {
  ++load_;
  isFree = false;
  if (id == 0) return Free();  // a pooled pickup with nothing to be would otherwise stay taken for good
  auto& link = CombatLink::Current();
  _enemyDropCfg = CSDatacfgManager::Instance().Getenemy_dropCfg(id);
  if (!_enemyDropCfg) {
    EDebug::LogError(EString::EFormat("{0}: no enemy_drop row {1}; the pickup is skipped", gameObject().name(), id));
    return Free();
  }
  _num = num;
  _hero_main = std::move(akill);
  // Chosen once here: a heal keeps flying to this hero even if another one drops lower on the way.
  _hero_low_hp = link.GetHPMinHero();
  targetPos = target;
  // Set on each use, because a pooled pickup may still hold the 2 of an earlier ground buff.
  dis = 1;
  if (ActsAs(_enemyDropCfg->type) == Acts::GroundBuff) {
    _hero_main = link.GetNearestHero(transform().position());
    dis = 2;
  }
  auto* effect = CSDatacfgManager::Instance().GeteffectCfg(_enemyDropCfg->effect3D);
  if (!effect) {
    EDebug::LogError(EString::EFormat("{0}: no effect row {1} for enemy_drop {2}; the pickup is skipped",
                                      gameObject().name(), _enemyDropCfg->effect3D, id));
    return Free();
  }
  _effect_name = effect->srcname;
  wf::Ref<EnemyDropItem> self(this);
  // The index staggers pickups that drop together: with waitTimeShow 0.2, index 3 appears after
  // 0.6.
  CreateEffectDelayId = BehaviourUtil::DelayCall(_enemyDropCfg->waitTimeShow * static_cast<float>(_index), [self] {
    auto* item = self.Alive();
    if (!item) return;
    item->CreateEffectDelayId = 0;  // spent: the show below must not try to stop it
    item->Creat3DEffect();
  });
}

// Serves Init's early exits, before a show delay is scheduled, so there is no timer or effect to
// undo here.
void EnemyDropItem::Free() {
  isFree = true;
  gameObject().SetActive(false);
  CombatLink::Current().RemoveDrop(*this);
}

void EnemyDropItem::Creat3DEffect() {
  if (!_enemyDropCfg) return;
  // The drop manager may show a pending pickup early: its own delayed show must not show and play it again.
  if (CreateEffectDelayId != 0) BehaviourUtil::StopRoutine(CreateEffectDelayId);
  // Effects stay cached by name across uses, so a repeat of the same one needs no load. An entry
  // whose object has been destroyed is loaded again.
  auto cached = _effectDic.find(_effect_name);
  if (cached != _effectDic.end() && cached->second.Alive()) {
    _effect_3d = cached->second;
    cached->second->SetActive(true);
  } else {
    wf::Ref<EnemyDropItem> self(this);
    // Copied now for comparison on arrival: if this is use 3 and Init runs again before the asset
    // lands, load_ is 4 and the effect stays hidden.
    const std::uint32_t load = load_;
    CombatLink::Current().LoadAssetAsync("Effect/" + _effect_name + ".prefab", [self, load](wf::Object* asset) {
      if (auto* item = self.Alive()) item->OnEffectLoaded(asset, load);
    });
  }
  wf::Ref<EnemyDropItem> self(this);
  // The wait counts from here and not from the effect's arrival, so Play may run with no effect
  // yet.
  _delayPlayId = BehaviourUtil::DelayCall(_enemyDropCfg->waitTimeMove, [self] {
    if (auto* item = self.Alive()) item->Play();
  });
  CreateEffectDelayId = 0;
  IsCreatEffectFinish = true;
}

// A load may land at once, frames later, or after the pickup was cleared or reused: it is cached either way, and
// shown only while the use that asked for it still waits for it.
void EnemyDropItem::OnEffectLoaded(wf::Object* asset, std::uint32_t load) {
  auto* prefab = dynamic_cast<wf::TemplateAsset*>(asset);
  if (!prefab) {
    EDebug::LogWarning(
        EString::EFormat("{0}: Effect/{1}.prefab could not be loaded", gameObject().name(), _effect_name));
    return;
  }
  wf::SceneObject* effect = prefab->Instantiate(&transform());
  effect->set_name(_effect_name);
  effect->transform().set_localPosition({0, 0, 0});
  _effectDic[_effect_name] = effect;
  const bool wanted = load == load_ && IsCreatEffectFinish && !isFree;
  if (wanted) _effect_3d = effect;
  effect->SetActive(wanted);
}

void EnemyDropItem::Play() {
  if (!_enemyDropCfg) return;
  switch (ActsAs(_enemyDropCfg->type)) {
    case Acts::Currency: {
      auto* effect = _effect_3d.Alive();
      // Read before Clear, which drops the effect; without an effect the pickup's own position
      // serves.
      const wf::Vector3 at = effect ? effect->transform().position() : transform().position();
      auto args = std::make_shared<wf::ValueArray>(
          wf::ValueArray{wf::Value(_enemyDropCfg->moveSpeed), wf::Value(_enemyDropCfg->effect2D),
                         wf::Value(UI3DWidgetMgr::WorldToUI(at)), wf::Value(_num)});
      ZEvent ev("GET_COPPER", std::move(args));
      ZEventCenter::DispatchEvent(ev);
      Clear();
      break;
    }
    case Acts::Heal:
    case Acts::Rage: _isPlay = true; break;
    case Acts::GroundBuff:
      // A zero target, the value Clear leaves behind, means there is no throw: the pickup lies
      // where it is and waits for a hero at once.
      if (targetPos != wf::Vector3(0, 0, 0))
        _isParabola = true;
      else
        _isPlay = true;
      break;
    case Acts::Nothing: break;
  }
}

void EnemyDropItem::Update() {
  if (!_enemyDropCfg) return;
  const float dt = wf::Clock::Instance().deltaTime();
  wf::Transform& tf = transform();
  if (_isParabola) {
    // Covers a share of the remaining way each frame, so it slows toward the end: dt 0.02 and
    // speed 5 give a tenth. It may never land exactly, hence the distance test below.
    tf.set_position(tf.position() + (targetPos - tf.position()) * (dt * _enemyDropCfg->moveSpeed));
    if (wf::Distance(tf.position(), targetPos) < 1) _isPlay = true, _isParabola = false;
  }
  if (_isPlay) Fly(dt);
}

// One step toward the receiver, and the pickup when near enough.
void EnemyDropItem::Fly(float dt) {
  wf::Transform& tf = transform();
  const Acts acts = ActsAs(_enemyDropCfg->type);
  wf::Vector3 goal{0, 0, 0};
  if (acts == Acts::Heal || acts == Acts::Rage) {
    const wf::Ref<CombatEntity>& receiver = acts == Acts::Heal ? _hero_low_hp : _hero_main;
    // With its receiver gone the pickup is returned and its value is lost; no other hero takes
    // over.
    if (!Living(receiver)) {
      Clear();
      return;
    }
    goal = receiver->position() + wf::Vector3(0, 1, 0);
  } else if (acts == Acts::GroundBuff) {
    // Picked anew each frame, since whichever hero comes near first triggers a pickup lying on the
    // ground.
    _hero_main = CombatLink::Current().GetNearestHero(tf.position());
    if (!Living(_hero_main)) {
      Clear();
      return;
    }
    goal = _hero_main->position();
  }
  if (acts != Acts::GroundBuff)
    tf.set_position(tf.position() + (goal - tf.position()) * (dt * _enemyDropCfg->moveSpeed));
  if (wf::Distance(tf.position(), goal) >= dis) return;
  _isPlay = _isParabola = false;
  // Clear leaves the config row, the amount and the hero references in place, and AddValue still
  // reads them; resetting them in Clear would lose the reward.
  Clear();
  AddValue();
}

void EnemyDropItem::AddValue() {
  if (!_enemyDropCfg) return;
  switch (ActsAs(_enemyDropCfg->type)) {
    case Acts::Heal:
      if (Living(_hero_low_hp)) _hero_low_hp->AddHP(_num);
      break;
    case Acts::Rage:
      if (Living(_hero_main)) _hero_main->AddRage(_num);
      break;
    case Acts::GroundBuff: {
      if (_enemyDropCfg->addBuff == 0) break;
      auto& link = CombatLink::Current();
      // Reaches each hero of the team whose object still exists, not just the one who came near.
      for (auto& hero : link.PlayerHeroes()) {
        auto* h = hero.Alive();
        if (!h) continue;
        if (h->buffCtrl) h->buffCtrl->AddBuff(_enemyDropCfg->addBuff);
        link.PlayEffect(kGroundBuffEffect, *h, 0, {0, 0, 0}, {}, false, 1);
      }
      break;
    }
    default: break;
  }
}

// Works once per shown effect: the flag is lowered at the end, so a second call returns at once
// and does not hand the pickup back twice.
void EnemyDropItem::Clear() {
  if (!IsCreatEffectFinish) return;
  if (_delayPlayId != 0) BehaviourUtil::StopRoutine(_delayPlayId);
  _delayPlayId = 0;
  targetPos = {0, 0, 0};
  isFree = true;
  _isPlay = _isParabola = false;
  if (auto* effect = _effect_3d.Alive()) effect->SetActive(false);
  // Only the current reference is dropped; the hidden effect stays in _effectDic for the next use.
  _effect_3d.Reset();
  gameObject().SetActive(false);
  CombatLink::Current().RemoveDrop(*this);
  IsCreatEffectFinish = false;
}

void EnemyDropItem::OnDestroy() {
  if (CreateEffectDelayId != 0) BehaviourUtil::StopRoutine(CreateEffectDelayId);
  if (_delayPlayId != 0) BehaviourUtil::StopRoutine(_delayPlayId);
}

}  // namespace game
