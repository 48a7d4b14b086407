// The level's allied units that are not heroes: the friendly NPC, which keeps beside the captain, guards its post
// or hunts by its row, and the escort cart, which walks its route between battles and wins an escort level at its
// last point.
#pragma once

#include <cstdint>
#include <vector>

#include "combat/units/monster.h"

namespace game {

class friendNpcCfg;

class FriendNpc : public Monster {
 public:
  friendNpcCfg* FriendNpcCfg = nullptr;
  bool IsTrigger = false;

  void Init() override;
  using Monster::OnTriggerFun;
  void OnTriggerFun(std::int32_t effectId) override;
  void OnTriggerBehaivir(wf::Ref<CombatEntity> main) override;
  void SearchAtkTarget() override;
  void UpdateMove() override;
  void Update() override;
  void Clear() override;
  void OnDestroy() override;

  void RefreshState(ZEvent& ev);
  void RefreshState();
  void RangeMovetoBehacior();
  void InitPos(wf::Vector3 position, wf::Quaternion rotation);
};

class Biaoche : public Monster {
 public:
  static constexpr const char* MOVE_TO_END = "MOVE_TO_END";
  friendNpcCfg* _friendNpcCfg = nullptr;
  std::vector<wf::Vector3> targetPointArr;
  float _curTime = 0;
  float _waitTime = 0;
  bool _isStartMove = false;
  float _maxDis = 0;
  std::int32_t _aimCount = 0;
  std::vector<float> _sumWay;

  float MoveJindu() const { return moveJindu_; }

  void Create(monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg) override;
  void Init() override;
  using Monster::OnTriggerFun;
  void OnTriggerBehaivir(wf::Ref<CombatEntity>) override {}
  void Update() override;
  void Dead() override;
  void Clear() override;
  void OnDestroy() override;

  void BattleStart(ZEvent& ev);
  void BattleWin(ZEvent& ev);
  void MoveCallback(ZEvent& ev);

 private:
  bool HasPoint() const { return _aimCount >= 0 && _aimCount < static_cast<std::int32_t>(targetPointArr.size()); }
  void RemoveListeners();
  float moveJindu_ = 0;
};

}  // namespace game
