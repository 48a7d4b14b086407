/*
 * Gives three monster kinds their own conduct on top of Monster. Monster::Create calls the virtual
 * Init midway, so the gate hooks the round events and the box builds its parts while creation is
 * still running. The gate then looks up its own row, and the round events are matched against the
 * numbers in it; SetBarrierGateState changes object, collider and navigation graph together. The
 * box swaps the machine that creation gave it for its own and has no frame work beyond ticking it.
 */
#include "combat/units/level_units.h"

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/units/animation_runner.h"
#include "combat/units/behavior_ctrls.h"
#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/cs_datacfg_manager.h"
#include "data/misc_cfg.h"
#include "data/unit_cfg.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/render/effects.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace game {

namespace {

void SetLayerTree(wf::Transform& t, int layer) {
  t.gameObject().set_layer(layer);
  for (int i = 0; i < t.childCount(); ++i) SetLayerTree(*t.GetChild(i), layer);
}

}  // namespace

// ---- Boss. ----

void Boss::AfterAttack() {
  if (baseTime < CheckDamageTime) return Monster::AfterAttack();
  set_atkTarget(CombatLink::Current().GetTotalDamageHero());
  baseTime = 0;
  canAttack = false;
}

void Boss::Dead() {
  // Tested ahead of Monster::Dead, so it sees the state from before this call and a repeated death
  // brings no second blur.
  if (!isDeath) CombatLink::Current().MotionBlur(*this);
  Monster::Dead();
}

// ---- Barrier gate. ----

void BarrierGat::Create(monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg) {
  Monster::Create(mcfg, lmcfg);
  // Must follow Monster::Create, which sets the camp to HOSTIL.
  unitCamp = UnitCamp::NEUTRAL;
  SetLayerTree(transform(), wf::Layers::NameToLayer("Default"));
  row_ = CSDatacfgManager::Instance().GetbarrierGateCfg(mcfg.id);
  if (!row_) {
    EDebug::Log(EString::EFormat("barrierGat配表中找不到ID:{0}的信息", mcfg.id));
    return;
  }
  particles_ = gameObject().GetComponentInChildren<wf::ParticleSystem>(true);
  box_ = gameObject().GetComponent<wf::BoxCollider>();
  SetNotSelected(true);
  UpdateYPos();
  SetBarrierGateState(row_->initState == 1);
}

void BarrierGat::Init() {
  // Runs inside Monster::Create, before row_ is looked up. A gate whose row is missing stays
  // subscribed, which is why both handlers test row_ first.
  ZEventCenter::AddEventListener("BATTLE_START", EventFunc<ZEvent>::Bind<&BarrierGat::OnBattleStart>(this));
  ZEventCenter::AddEventListener("BATTLE_ENDED", EventFunc<ZEvent>::Bind<&BarrierGat::OnBattleEnded>(this));
}

void BarrierGat::RemoveRoundListeners() {
  ZEventCenter::RemoveEventListener("BATTLE_START", EventFunc<ZEvent>::Bind<&BarrierGat::OnBattleStart>(this));
  ZEventCenter::RemoveEventListener("BATTLE_ENDED", EventFunc<ZEvent>::Bind<&BarrierGat::OnBattleEnded>(this));
}

void BarrierGat::Clear() { RemoveRoundListeners(); }

void BarrierGat::OnDestroy() {
  RemoveRoundListeners();
  Monster::OnDestroy();
}

void BarrierGat::SetBarrierGateState(bool active) {
  // Going down, the graph is updated over the bounds read here, before the object and collider are
  // switched off; going up, they are read again once the collider is enabled.
  auto* box = box_.Alive();
  wf::Bounds bounds = box ? box->bounds() : wf::Bounds{};
  gameObject().SetActive(active);
  if (box) box->set_enabled(active);
  if (active) {
    if (auto* ps = particles_.Alive()) ps->Play(true);
    if (box) bounds = box->bounds();
  }
  IsState = active;
  if (box) wf::NavGraph::Instance().UpdateGraphs(bounds);
}

void BarrierGat::OnBattleStart(ZEvent& ev) {
  if (!row_ || ev.arg.kind() != wf::ValueKind::Int) return;
  // The table counts rounds one higher than the event does: openParameter 3 matches an event value
  // of 2.
  if (row_->openWay == 1 && row_->openParameter == ev.arg.AsInt() + 1) SetBarrierGateState(true);
}

void BarrierGat::OnBattleEnded(ZEvent& ev) {
  if (!row_ || ev.arg.kind() != wf::ValueKind::Int) return;
  if (row_->closeWay != 1 || row_->closeParameter != ev.arg.AsInt() + 1) return;
  auto& link = CombatLink::Current();
  if (link.curRound() + 1 == link.totalRounds())
    gameObject().SetActive(false);  // the last round: it goes for good, and the graph no longer matters
  else
    SetBarrierGateState(false);
}

// ---- Gold box. ----

void GoldBox::Init() {
  auto& link = CombatLink::Current();
  auto& go = gameObject();
  gameMgr = link.gameMgr();
  // Takes the place of the NpcBehaviorCtrl that Monster::Create set just before calling Init.
  set_bvrCtrl(std::make_shared<GoldBoxBehaviorCtrl>(this));
  bvrCtrl()->Init();
  skinMeshRender = go.GetComponentInChildren<wf::SkinnedMeshRenderer>(true);
  if (auto* r = skinMeshRender.Alive())
    if (auto* m = r->material()) colorchange = m->color();
  lucencyps = go.GetComponentInChildren<wf::ParticleSystem>(true);
  fightCtrl = std::make_shared<FightCtrl>(this);
  buffCtrl = std::make_shared<BuffCtrl>(this);
  blood = link.AddBlood(*this);
  if (blood) link.ShowBlood(blood, false);
  shadow = go.GetComponent<wf::BlobShadow>();
  characterAnim = go.GetComponentInChildren<AnimationRunner>(true);
  PlayClip(this, AnimationRunner::AniType::idle);
  for (auto& slot : atkedEffPS) {
    auto* hit = link.InstantiateLoaded("Effect/shouji.prefab");
    if (!hit) {
      EDebug::LogWarning(EString::EFormat("{0}: Effect/shouji.prefab is not loaded", go.name()));
      // The slots share one prefab, so when it is missing the remaining ones would fail too.
      break;
    }
    hit->transform().SetParent(&transform(), false);
    hit->SetActive(false);
    slot = hit->GetComponentInChildren<wf::ParticleSystem>(true);
  }
  IsShowRender = true;
}

void GoldBox::Update() {
  if (auto machine = bvrCtrl()) machine->Tick();
}

// Replaces the monster's activation step: no Follow or Fight is requested and no activation
// listeners are added.
void GoldBox::OnTriggerBehaivir(wf::Ref<CombatEntity>) {
  if (auto machine = bvrCtrl()) machine->TranBehavior(EBehaviorID::None);
}

}  // namespace game
