// The final-attribute recomputation shared by heroes, hero NPCs and monsters: after every buff change a unit's
// combat attributes are worked out again from its base values and its buff controller's aggregates. The kinds
// differ only in where the bases come from and in a few rules, which their base describes.
#pragma once

#include <cstdint>
#include <memory>

#include "combat/units/combat_att_plus.h"

namespace game {

class CombatEntity;
class CSHeroUnit;
class monstersCfg;

// Where a kind's base values come from.
class FinalPropBase {
 public:
  enum class Kind { Hero, HeroNpc, Monster };
  explicit FinalPropBase(Kind k) : kind(k) {}
  virtual ~FinalPropBase() = default;
  Kind kind;
  // A(k): the base value of attribute k, bonuses included.
  virtual float Attr(HERO_ATT_KEY key) const = 0;
  // The base max HP before the buffs.
  virtual float BaseMaxHp() const { return Attr(HERO_ATT_KEY::hp); }
};

// A hero's record through its bonus set: the player's tables for heroes, the opponent's for hero NPCs.
class HeroPropBase : public FinalPropBase {
 public:
  HeroPropBase(Kind k, const CSHeroUnit& record, const CombatAttPlus& plus)
      : FinalPropBase(k), tpl(record), att(plus) {}
  float Attr(HERO_ATT_KEY key) const override;
  static std::uint32_t RecordValue(const CSHeroUnit& record, HERO_ATT_KEY key);
  const CSHeroUnit& tpl;
  const CombatAttPlus& att;
};

// A monster's row grown by level, and the bases its creation set.
class MonsterPropBase : public FinalPropBase {
 public:
  MonsterPropBase(const monstersCfg& r, std::int32_t lv, float atk, float pd, float md, float hp)
      : FinalPropBase(Kind::Monster), row(r), level(lv), baseAtk(atk), basePd(pd), baseMd(md), baseHp(hp) {}
  float Attr(HERO_ATT_KEY key) const override;
  float BaseMaxHp() const override { return baseHp; }
  const monstersCfg& row;
  std::int32_t level;
  float baseAtk, basePd, baseMd, baseHp;
};

namespace FinalProp {

// Whole fifths of HP lost: 0 at full HP, 5 at none.
float BuffInHp(const CombatEntity& unit);
// The recomputation on a living unit with its buff controller; nothing for a dead one.
void Calcu(CombatEntity& unit, const FinalPropBase& base);
// The three kinds' own entries. A hero without a record looks it up in the team by id and keeps it.
void Hero(CombatEntity& unit, std::shared_ptr<CSHeroUnit>& tpl, const CombatAttPlus& plus);
void HeroNpc(CombatEntity& unit, const std::shared_ptr<CSHeroUnit>& tpl, const CombatAttPlus& plus);
// Rereads the row by the unit's id and recomputes `baseHp` first (boss records in the boss modes).
void Monster(CombatEntity& unit, float baseAtk, float basePd, float baseMd, float& baseHp);
// The devil-mode multipliers of hero NPCs.
void GadOtherProp(CombatEntity& unit);
// The bonus set by play mode, at creation.
void AssinHeroPlusAtt(CombatEntity& unit, CombatAttPlus& plus);
void AssinHeroNpcPlusAtt(CombatEntity& unit, CombatAttPlus& plus);

}  // namespace FinalProp

}  // namespace game
