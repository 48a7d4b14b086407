// A portal: a still, untouchable spawner unit of a monster wave. Each of its casts brings out the next monster, or
// the next group, of its spawn list; it holds its wave open while it lives and dies by itself once the list is
// used up and its monsters are dead. Sources: portal.cpp (life and rounds), portal_spawn.cpp (the list and spawns).
#pragma once

#include <cstdint>
#include <vector>

#include "combat/units/monster.h"

namespace game {

class portalCfg;

class Portal : public Monster {
 public:
  std::vector<std::int32_t> _cacheList;  // pending monster ids in spawn order; -1 ends a group
  std::vector<wf::Ref<CombatEntity>> PortalEntityList;
  game::portalCfg* portalCfg = nullptr;  // the row whose id is the portal's unit id
  float parY = 0;

  wf::SceneObject* children() const { return children_.Alive(); }
  void set_children(wf::SceneObject* value) { children_ = value; }
  bool isPortalFinish() const { return isPortalFinish_; }
  void set_isPortalFinish(bool value) { isPortalFinish_ = value; }
  std::int32_t curRound() const { return curRound_; }
  void set_curRound(std::int32_t value) { curRound_ = value; }
  std::int32_t MonseterNum() const { return monseterNum_; }
  void set_MonseterNum(std::int32_t value) { monseterNum_ = value; }

  void Create(monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg) override;
  void Init() override;
  void UnitUpdate() override;
  void OnUseingSkill(std::int32_t skillID) override;
  void BeAttacked(std::int32_t, wf::Ref<CombatEntity>, EDamageType, std::int32_t) override {}
  void UpdateHpBar() override {}
  void Dead() override;
  void Clear() override {}
  void SetRunSpeed(float) override {}
  void OnTriggerBehaivir(wf::Ref<CombatEntity> main) override;

  void RemoveChile(Monster& chil);
  void SplitMonsterArr();
  std::int32_t TopMonsterId();
  std::vector<std::int32_t> TopMonsterIds();
  std::vector<wf::Vector3> GetPosition(std::int32_t size) const;
  void BrushMonsters(std::int32_t monsterId, const JSCLevelMonsterConfig& lmconfig);

 private:
  void EndRound();
  // A placement at the point, turned as the portal and at its level.
  JSCLevelMonsterConfig Placement(wf::Vector3 at) const;
  wf::Ref<wf::SceneObject> children_;
  bool isPortalFinish_ = false;
  std::int32_t curRound_ = 0;
  std::int32_t monseterNum_ = 0;
};

}  // namespace game
