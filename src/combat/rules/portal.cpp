/*
 * Runs a portal from set-up through its spawning rounds to its death. UnitUpdate ticks the skills,
 * and a cast arrives in OnUseingSkill, which takes ids from _cacheList and spawns them. The end of
 * a group marks the round finished, which halts the skill ticks. Once PortalEntityList is empty
 * again, UnitUpdate either starts the next round or, with nothing left to spawn, calls Dead.
 */
#include "combat/rules/portal.h"

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/units/behavior_ctrls.h"
#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "core/event_bus.h"
#include "core/scene_node.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "data/combat_cfg.h"
#include "data/map_data.pb.h"
#include "platform/render/renderer.h"

namespace game {

void Portal::Create(monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg) {
  Monster::Create(mcfg, lmcfg);
  // Has to come before the visual is switched, since it looks up portalCfg.
  SplitMonsterArr();
  wf::Transform& tf = transform();
  set_children(tf.childCount() > 0 ? &tf.GetChild(0)->gameObject() : nullptr);
  if (auto* visual = children()) visual->SetActive(portalCfg && portalCfg->active == 1);
  isNotSelected = true;
  // Kept for the spawns, which use it as the starting height when they look up the ground.
  parY = lmcfg.y();
}

// Replaces the unit's set-up whole: a portal has no aggro table, HP bar or fight talk.
void Portal::Init() {
  auto& link = CombatLink::Current();
  gameMgr = link.gameMgr();
  fightCtrl = std::make_shared<FightCtrl>(this);
  if (!skills.empty())
    if (auto ids = Util::SplitStr(skills, ",")) fightCtrl->Init(*ids);
  auto* moveTarget = wf::SceneObject::Create(gameObject().name() + "_moveTarget");
  moveTarget->AddComponent<wf::MeshRenderer>();
  moveTarget->SetActive(false);
  SceneNodeHierarchy::ChangeParent(moveTarget, moveTargetRoot(), true);
  pTarget = moveTarget;
  target = &moveTarget->transform();
  set_bvrCtrl(std::make_shared<PortalBehaviorCtrl>(this));
  bvrCtrl()->Init();
  buffCtrl = std::make_shared<BuffCtrl>(this);
  set_isPortalFinish(false);
  unitCamp = UnitCamp::NEUTRAL;
}

void Portal::OnTriggerBehaivir(wf::Ref<CombatEntity> main) {
  (void)main;
  RequestBehavior(this, EBehaviorID::FightWait, {wf::Value(0.0f)});
}

void Portal::UnitUpdate() {
  if (isDeath) return;
  // Between rounds the skills stand still, but the behaviour machine below keeps ticking.
  if (!isPortalFinish() && fightCtrl) fightCtrl->TickSkills();
  if (auto machine = bvrCtrl()) machine->Tick();
  if (isDeath) return;  // a cast can end the fight, and a spawn can kill
  // An empty list also holds before the first spawn; pending ids then keep the portal alive, and
  // the unfinished round keeps Fight from being requested again.
  if (PortalEntityList.empty()) {
    if (_cacheList.empty()) {
      Dead();
    } else if (isPortalFinish()) {
      set_isPortalFinish(false);
      RequestBehavior(this, EBehaviorID::Fight);
    }
  }
  auto& link = CombatLink::Current();
  auto* checkpoint = link.checkpoint();
  if (link.passType() == PassType::PT_alive_boshu && checkpoint && curRound() >= checkpoint->passValue) {
    Dead();
    ZEventCenter::DispatchEvent(ZEvent("COMBAT_WIN"));
  }
}

void Portal::OnUseingSkill(std::int32_t skillID) {
  if (CombatLink::Current().isBattleEnd() || isDeath) return;
  Monster::OnUseingSkill(skillID);
  if (!portalCfg) return;
  if (portalCfg->brushType == 2) {
    std::vector<std::int32_t> ids = TopMonsterIds();
    while (ids.empty() && !_cacheList.empty()) ids = TopMonsterIds();  // a group without a count is no round
    if (ids.empty()) {
      RequestBehavior(this, EBehaviorID::None);
      return;
    }
    std::vector<wf::Vector3> points = GetPosition(static_cast<std::int32_t>(ids.size()));
    for (std::size_t k = 0; k < ids.size() && k < points.size(); ++k) BrushMonsters(ids[k], Placement(points[k]));
    return EndRound();
  }
  if (portalCfg->brushType != 1) return;
  const std::int32_t id = TopMonsterId();
  // TopMonsterId gives 0 for a used-up list and -1 for the end of a group. With 101, 101, -1, 102
  // pending, the casts spawn 101 twice, then close the round, then spawn 102.
  if (id == 0) {
    RequestBehavior(this, EBehaviorID::None);
    return;
  }
  if (id != -1) return BrushMonsters(id, Placement(position()));
  // Here the portal waits for bigTime after the group, and the round is closed without EndRound.
  if (portalCfg->theWay == 1) {
    RequestBehavior(this, EBehaviorID::FightWait, {wf::Value(portalCfg->bigTime)});
    set_isPortalFinish(true);
    set_curRound(curRound() + 1);
    return;
  }
  EndRound();
}

void Portal::EndRound() {
  if (portalCfg && portalCfg->theWay == 2) RequestBehavior(this, EBehaviorID::None);
  set_isPortalFinish(true);
  set_curRound(curRound() + 1);
}

// Both rules of a step can ask for it (the list used up, the round count reached): it happens once.
void Portal::Dead() {
  if (isDeath) return;
  // Set before the clean-up, so a call to Dead made during it returns at once.
  isDeath = true;
  auto& link = CombatLink::Current();
  link.OnEntityDead(TransformId());
  link.MonsterDead(*this);
  RemoveAllStates();
  if (fightCtrl) fightCtrl->Clear();
  PortalEntityList.clear();
  Clear();
  wf::Destroy(&gameObject());
}

void Portal::RemoveChile(Monster& chil) {
  // Emptying this list is what lets UnitUpdate open the next round or end the portal.
  std::erase_if(PortalEntityList, [&chil](const wf::Ref<CombatEntity>& r) { return r.Raw() == &chil; });
}

}  // namespace game
