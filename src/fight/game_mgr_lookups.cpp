// Where units ask for other units, and the group controls of plots, camera shots and freezing skills. Every list
// is built fresh from the hero team and the monster side; callers may keep or change it.
#include "combat/rules/buff_ctrl.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/i_behavior_ctrl.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "platform/base/maths.h"
#include "platform/render/effects.h"
#include "presentation/camera_shot_mgr.h"

namespace game {

namespace {
constexpr std::int32_t kFreezeBuff = 152;

bool CameraShotRuns() { return CameraShotMgr::Instance().isCameraShotRunning; }
bool Living(const CombatEntity* u) { return u && !u->isDeath && !u->isNotSelected; }

void Append(EntityList& to, const EntityList& from) { to.insert(to.end(), from.begin(), from.end()); }

// Portals, unselectable units and, for enemies, gold boxes are no targets.
EntityList Filtered(EntityList units, bool dropGoldBoxes) {
  std::erase_if(units, [dropGoldBoxes](const EntityRef& ref) {
    CombatEntity* u = ref.Alive();
    if (!u) return false;
    const UnitType type = u->unitType();
    return type == UnitType::Portal || (dropGoldBoxes && type == UnitType::GoldBox) || u->isNotSelected;
  });
  return units;
}

// The nearest of the candidates within the unit's search range (none or less: unlimited); the first of equals.
EntityRef Nearest(CombatEntity& unit, const EntityList& candidates, bool (*skip)(CombatEntity&, CombatEntity&)) {
  EntityRef best;
  float bestDistance = 0;
  const wf::Vector3 at = unit.position();
  for (const auto& ref : candidates) {
    CombatEntity* c = ref.Alive();
    if (!Living(c) || c == &unit || skip(unit, *c)) continue;
    const float d = wf::Distance(at, c->position());
    if (unit.findEnemyRange > 0 && d > unit.findEnemyRange) continue;
    if (!best || d < bestDistance) best = ref, bestDistance = d;
  }
  return best;
}

bool SkipNone(CombatEntity&, CombatEntity&) { return false; }

void StopRunEffect(CombatEntity& u) {
  if (auto* ps = u.runEffPS.Alive()) ps->Stop();
}

void PlayIdle(CombatEntity& u) {
  if (auto* anim = u.characterAnim.Alive()) anim->Play(AnimationRunner::AniType::idle, 0, false);
}
}  // namespace

EntityList GameMgr::GetAllHostilEntity() const { return NpcMgr::instance().GetAllMonsters(); }

EntityList GameMgr::GetAllFriendsEntity() const {
  EntityList units;
  if (!CameraShotRuns()) units = HeroMgr::instance().GetAllHero();
  Append(units, NpcMgr::instance().GetAllFriendNpc());
  return units;
}

EntityList GameMgr::GetAllEnemy(const EntityRef& entity) const {
  CombatEntity* u = entity.Alive();
  return u && u->unitCamp == UnitCamp::FRIEND ? GetAllHostilEntity() : GetAllFriendsEntity();
}

EntityList GameMgr::GetAllEnemy(const EntityRef& entity, bool isshaix) const {
  EntityList units = GetAllEnemy(entity);
  return isshaix ? Filtered(std::move(units), true) : units;
}

EntityList GameMgr::GetAllAlly(const EntityRef& entity) const {
  CombatEntity* u = entity.Alive();
  return u && u->unitCamp == UnitCamp::FRIEND ? GetAllFriendsEntity() : GetAllHostilEntity();
}

EntityList GameMgr::GetAllAlly(const EntityRef& entity, bool isshaix) const {
  EntityList units = GetAllAlly(entity);
  return isshaix ? Filtered(std::move(units), false) : units;
}

EntityRef GameMgr::GetNearestEnemy(const EntityRef& unit) const {
  CombatEntity* u = unit.Alive();
  if (!u) return {};
  auto& npcs = NpcMgr::instance();
  if (u->unitCamp == UnitCamp::FRIEND)
    return GetNearestEnemy(unit, CameraShotRuns() ? npcs.GetCameraShotMonsters() : GetAllHostilEntity());
  return GetNearestEnemy(unit, CameraShotRuns() ? npcs.GetCameraShotFriends() : GetAllFriendsEntity());
}

EntityRef GameMgr::GetCameraShotNearestEnemy(const EntityRef& unit) const {
  CombatEntity* u = unit.Alive();
  if (!u) return {};
  auto& npcs = NpcMgr::instance();
  return GetNearestEnemy(unit,
                         u->unitCamp == UnitCamp::FRIEND ? npcs.GetCameraShotMonsters() : npcs.GetCameraShotFriends());
}

// Aggro first: only the most hated enemies are candidates, and of those the nearest within range wins. So the most
// hated enemy out of range gives none even when others are near.
EntityRef GameMgr::GetNearestEnemy(const EntityRef& unit, const EntityList& enemies) const {
  CombatEntity* u = unit.Alive();
  if (!u) return {};
  EntityList candidates;
  if (HatredCtrl* table = u->hatredCtrl.get()) {
    float top = 0;
    for (const auto& ref : enemies)
      if (CombatEntity* e = ref.Alive(); Living(e)) top = std::max(top, table->GetAimHatred(e));
    for (const auto& ref : enemies)
      if (table->GetAimHatred(ref.Alive()) == top) candidates.push_back(ref);
  } else {
    candidates = enemies;
  }
  return Nearest(*u, candidates, &SkipNone);
}

EntityRef GameMgr::GetNearestAtkRangedEnemy(const EntityRef& unit, float range) const {
  CombatEntity* u = unit.Alive();
  EntityRef nearest = GetNearestEnemy(unit);
  CombatEntity* e = nearest.Alive();
  if (!u || !e || wf::Distance(u->position(), e->position()) > range) return {};
  return nearest;
}

EntityRef GameMgr::GetNearestAtkRangedEnemy(const EntityRef& unit) const {
  CombatEntity* u = unit.Alive();
  return u ? GetNearestAtkRangedEnemy(unit, u->atkRange) : EntityRef{};
}

EntityRef GameMgr::GetNearestEntity(const EntityRef& unit, bool isCanMove) const {
  CombatEntity* u = unit.Alive();
  if (!u) return {};
  auto& npcs = NpcMgr::instance();
  EntityList all = npcs.GetAllMonsters();
  Append(all, npcs.GetAllFriendNpc());
  Append(all, npcs.GetAllNeutral());
  Append(all, HeroMgr::instance().GetAllHero());
  Append(all, npcs.GetAllAniList());
  if (isCanMove) return Nearest(*u, all, &SkipNone);
  return Nearest(*u, all, [](CombatEntity&, CombatEntity& c) { return c.canMove(); });
}

EntityRef GameMgr::GetEntityByID(bool isHero, std::int32_t id) const {
  return isHero ? HeroMgr::instance().GetHeroByID(id) : NpcMgr::instance().GetNpc(id);
}

void GameMgr::SetFightCtrlUpdateState(bool isState) {
  EntityList units = GetAllFriendsEntity();
  Append(units, GetAllHostilEntity());
  IBehaviorCtrl::ChangeGamePatern(isState ? EGamePattern::Peace : EGamePattern::Fighting);
  for (const auto& ref : units)
    if (CombatEntity* u = ref.Alive(); u && u->bvrCtrl())
      u->bvrCtrl()->TranBehavior(isState ? EBehaviorID::Normal : EBehaviorID::Fight);
}

namespace {
// During a camera shot its own actors are the ones held.
EntityList LockedUnits(const GameMgr& mgr) {
  EntityList units;
  if (CameraShotRuns()) {
    units = NpcMgr::instance().GetFriendsList();
    Append(units, NpcMgr::instance().GetMonsters());
  } else {
    units = mgr.GetAllFriendsEntity();
    Append(units, mgr.GetAllHostilEntity());
  }
  return units;
}
}  // namespace

void GameMgr::LockNpcBehaviour() {
  isFrozen = true;
  IsPlayPloting = true;
  for (const auto& ref : LockedUnits(*this)) {
    CombatEntity* u = ref.Alive();
    if (!u) continue;
    if (IsHeroSide(u->unitType()))
      PlayIdle(*u);  // heroes stand and wait; the rest are frozen
    else
      u->set_isFrozen(true);
    StopRunEffect(*u);
  }
}

void GameMgr::UnLockNpcBehaviour() {
  IsPlayPloting = false;
  isFrozen = false;
  for (const auto& ref : LockedUnits(*this))
    if (CombatEntity* u = ref.Alive()) u->set_isFrozen(false);
}

void GameMgr::LockNpcBehaviourIdle() {
  isFrozenIdle = true;
  EntityList units = GetAllFriendsEntity();
  Append(units, GetAllHostilEntity());
  for (const auto& ref : units) {
    CombatEntity* u = ref.Alive();
    if (!u) continue;
    PlayIdle(*u);
    StopRunEffect(*u);
    u->set_isFrozen(true);
  }
}

void GameMgr::UnLockNpcBehaviourIdle() {
  isFrozenIdle = false;
  EntityList units = GetAllFriendsEntity();
  Append(units, GetAllHostilEntity());
  for (const auto& ref : units)
    if (CombatEntity* u = ref.Alive()) u->set_isFrozen(false);
}

// Everyone but the caster stops: the other friends by the skill-frozen flag and the buff, the hostiles by the buff
// alone. A hostile caster is itself left out, so that it goes on acting.
void GameMgr::FreezeSkill(const EntityRef& src, bool bFreeze) {
  if (isQuited) return;
  auto apply = [bFreeze](CombatEntity& u) {
    if (!u.buffCtrl) return;
    if (bFreeze)
      u.buffCtrl->AddBuff(kFreezeBuff);
    else
      u.buffCtrl->RemoveBuffByID(kFreezeBuff);
  };
  for (const auto& ref : GetAllHostilEntity())
    if (CombatEntity* u = ref.Alive(); u && !(ref == src)) apply(*u);
  for (const auto& ref : GetAllFriendsEntity()) {
    CombatEntity* u = ref.Alive();
    if (!u || ref == src) continue;
    u->set_isSkillFrozen(bFreeze);
    apply(*u);
  }
}

}  // namespace game
