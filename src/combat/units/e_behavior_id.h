// Behaviour ids of the unit behaviour machine and the shared game pattern.
#pragma once

#include <cstdint>

namespace game {

enum class EBehaviorID : std::uint8_t {
  None = 0,
  Normal = 1,
  Move = 2,
  ForceMove = 3,
  Follow = 4,
  Fight = 5,
  Death = 6,
  FollowHero = 7,
  Birth = 8,
  AIMove = 9,
  Dodge = 10,
  FightWait = 11,
  Pursuit = 12,
  AutoFight = 13,
  CheckTarget = 14,
  Revive = 15,
  Wander = 16,
  MarshalMove = 17,
  UnitState = 18,
  Win = 19,
  Sleep = 20,
};

// 0 (never set) counts as fighting: only Peace is ever tested.
enum class EGamePattern : std::int32_t { Fighting = 1, Peace = 2 };

const char* BehaviorName(EBehaviorID id);

}  // namespace game
