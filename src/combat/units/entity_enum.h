// The unit enumerations, shared by units, rules, the fight flow, cinematics and the HUD.
#pragma once

#include <cstdint>

namespace game {

namespace EntityEnum {

enum class UnitType : std::int32_t {
  Captain = 0,  // the first hero of the player's line-up, whom the camera follows
  Hero = 1,
  Monster = 2,
  Boss = 3,
  Portal = 4,
  WorldBoss = 5,
  GoldBox = 6,
  BarrierGate = 7,
  FriendNpc = 8,
  Biaoche = 9,
  HeroNPC = 10,
  RobotNPC = 11,
  Gad = 12,
  Devil = 13,
};

// The member name is also the scene-object tag text.
enum class UnitTag : std::int32_t { Hero = 0, Enemy = 1 };

enum class UnitCamp : std::int32_t { HOSTIL = -1, NEUTRAL = 0, FRIEND = 1 };

enum class DeadType : std::int32_t { normal = 0, suicide = 1, win = 2 };

enum class ModelScaleTween : std::int32_t { None = 0, Larger = 1, Small = 2 };

enum class PetrifiedTween : std::int32_t { None = 0, Larger = 1, Small = 2 };

}  // namespace EntityEnum

using EntityEnum::DeadType;
using EntityEnum::ModelScaleTween;
using EntityEnum::PetrifiedTween;
using EntityEnum::UnitCamp;
using EntityEnum::UnitTag;
using EntityEnum::UnitType;

// The tag text of a unit tag ("Hero", "Enemy").
const char* UnitTagName(UnitTag tag);

// The side of the player's heroes: the types Captain and Hero.
inline bool IsHeroSide(UnitType type) { return type == UnitType::Captain || type == UnitType::Hero; }

}  // namespace game
