// The attack target at cast start, and whom a resolution reaches: one small rule per hit target and per area.
#include <functional>
#include <map>

#include "combat/rules/fight_ctrl.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/rules/range_hit.h"
#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "data/skill_cfg.h"
#include "platform/base/random.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {

using UnitList = FightCtrl::UnitList;

bool IsPortal(const CombatEntity& u) { return u.unitType() == UnitType::Portal; }
bool IsGoldBox(const CombatEntity& u) { return u.unitType() == UnitType::GoldBox; }

// A side as the hit rules take it: the units that exist, filtered.
template <class Keep>
UnitList Filtered(const UnitList& side, Keep keep) {
  // Units that no longer exist are dropped before the predicate sees them, which is why it can
  // take a reference. The order of the side is kept, and Best relies on order to settle ties.
  UnitList out;
  for (auto& ref : side)
    if (CombatEntity* u = ref.Alive(); u && keep(*u)) out.push_back(ref);
  return out;
}
UnitList Opponents(CombatEntity& unit) {
  return Filtered(CombatLink::Current().GetAllEnemy(unit, true),
                  [](CombatEntity& u) { return !IsPortal(u) && !IsGoldBox(u) && !u.isNotSelected; });
}
// Unlike Opponents, this keeps gold boxes. Both leave out units marked isNotSelected.
UnitList Allies(CombatEntity& unit) {
  return Filtered(CombatLink::Current().GetAllAlly(unit, true),
                  [](CombatEntity& u) { return !IsPortal(u) && !u.isNotSelected; });
}

// The first unit of the list whose score beats every earlier one; none when nothing qualifies.
template <class Score, class Better>
wf::Ref<CombatEntity> Best(const UnitList& list, Score score, Better better) {
  wf::Ref<CombatEntity> best;
  float bestScore = 0;
  for (auto& ref : list) {
    CombatEntity* u = ref.Alive();
    if (!u) continue;
    float s = score(*u);
    // Until something is chosen, the predicate gets the unit's own score and first = true, so it
    // can still refuse that unit. Later scores must beat the best strictly, so ties keep the
    // earlier unit: scores 0, 5, 5 under HighestAboveZero give the second unit.
    if (!best ? better(s, s, true) : better(s, bestScore, false)) best = ref, bestScore = s;
  }
  return best;
}
wf::Ref<CombatEntity> LowestHp(const UnitList& list) {
  return Best(
      list, [](CombatEntity& u) { return static_cast<float>(u.PerHP()); },
      [](float s, float best, bool first) { return first || s < best; });
}
// The highest score above 0.
template <class Score>
wf::Ref<CombatEntity> HighestAboveZero(const UnitList& list, Score score) {
  return Best(list, score, [](float s, float best, bool first) { return s > 0 && (first || s > best); });
}

// A random point on the ground around a base: a whole angle turned on the world forward axis, a distance within reach.
wf::Vector3 RandomAround(wf::Vector3 base, float angle, float reach) {
  auto& random = wf::Random::Instance();
  wf::Vector3 dir = wf::AngleAxis(angle, {0, 1, 0}) * wf::Vector3{0, 0, 1};
  return base + dir * random.Range(0.0f, reach);
}
// Gives 0 to 359: the integer Range leaves out its upper end, which the index draw in ChangeTarget
// relies on as well.
float WholeAngle() { return static_cast<float>(wf::Random::Instance().Range(0, 360)); }

// What one hit-list build works on: the lists, the points and the target of the controller or of a record.
struct HitBuild {
  FightCtrl& ctrl;
  CombatEntity& caster;
  Skill& skill;
  skillCfg& row;
  // The two lists are references, so a rule writes straight into the controller's or the record's
  // list. The points and the target below are copies, and GetSkillHitList decides at its end which
  // points are stored.
  UnitList& hits;
  UnitList& splashes;
  wf::Vector3 center, lastCenter, beforPos;
  wf::Ref<CombatEntity> target;
  bool ownPoints;  // a record of a skill that takes its list late keeps its own points

  CombatEntity* Target() const { return target.Alive(); }
  // The attack target alone, with the repeated-attack hook.
  void AddTarget() {
    CombatEntity* t = Target();
    if (!t) return;
    hits.push_back(target);
    // The comparison must come before lastEntity is overwritten, or every pick would count as a
    // repeat.
    if (caster.lastEntity == target) caster.AGAINATTACK();
    caster.lastEntity = target;
  }
};

using TargetRule = void (*)(HitBuild&);
using AreaRule = void (*)(HitBuild&, bool ally);

void CircleAround(HitBuild& b, wf::Vector3 centre, bool ally) {
  RangeHit::CircleHit(centre, b.row.region_radius, b.caster, b.hits, ally);
}

// Maps region_type to the search that fills the hits, for target 3 only. With ally true the search
// is for the caster's own side. A region_type with no entry leaves the list empty, just as the
// empty rule 5 does.
const std::map<std::int32_t, AreaRule>& AreaRules() {
  static const std::map<std::int32_t, AreaRule> rules = {
      {1, [](HitBuild& b, bool ally) { CircleAround(b, b.caster.position(), ally); }},
      {2,
       [](HitBuild& b, bool ally) {
         if (CombatEntity* t = b.Target()) CircleAround(b, t->position(), ally);
       }},
      {3, [](HitBuild& b,
             bool ally) { RangeHit::SectorHit(b.row.region_radius, b.row.region_angle, b.caster, b.hits, ally); }},
      {4, [](HitBuild& b,
             bool ally) { RangeHit::RectHit(b.row.region_length, b.row.region_width, b.caster, b.hits, ally); }},
      {5, [](HitBuild&, bool) {}},
      {6,
       [](HitBuild& b, bool ally) {
         RangeHit::CrossHit(b.row.region_angle, b.row.region_length, b.row.region_width, b.caster, b.hits, ally);
       }},
      {7,
       [](HitBuild& b, bool ally) {
         const std::int32_t n = b.row.target_num;
         if (n <= 0) return;  // no bars
         // Only an even count is shifted, and then n - 1 is at least 1. Four bars with a
         // region_angle of 90 get an offset of 15 and stand at 15, 105, 195 and 285 degrees; three
         // stand at 0, 120 and 240.
         float offset = n % 2 == 1 ? 0 : b.row.region_angle / static_cast<float>(n - 1) / 2;
         for (std::int32_t i = 0; i < n; ++i) {
           // The bars stand a whole number of degrees apart: the step is a whole-number division.
           // NOLINTNEXTLINE(bugprone-integer-division)
           float angle = offset + static_cast<float>(360 * i / n);
           RangeHit::EquantHit(angle, b.row.region_length, b.row.region_width, b.caster, b.hits, ally);
         }
       }},
      {8, [](HitBuild& b, bool ally) { CircleAround(b, b.beforPos, ally); }},
      {9,
       [](HitBuild& b, bool ally) {
         if (CombatEntity* t = b.Target())
           RangeHit::CrossHit(*t, b.row.region_angle, b.row.region_length, b.row.region_width, b.caster, b.hits, ally);
       }},
      {10,
       [](HitBuild& b, bool ally) {
         // The circle's centre lies region_length away from the caster, region_angle degrees off
         // its facing; an angle of 0 and a length of 4 put it 4 straight ahead. A record with its
         // own points keeps the centre stored when the damage was deferred, even if the caster has
         // moved or turned since.
         if (!b.ownPoints) {
           wf::Vector3 dir = wf::AngleAxis(b.row.region_angle, {0, 1, 0}) * b.caster.transform().forward();
           b.center = b.caster.position() + dir * b.row.region_length;
         }
         CircleAround(b, b.center, ally);
       }},
  };
  return rules;
}

// A circle of region_radius around a random point; a record that takes its list late reuses its stored one and
// draws nothing.
template <class Angle>
void CircleAtRandom(HitBuild& b, wf::Vector3 base, Angle angle) {
  if (!b.ownPoints) {
    // The base is kept as lastCenter along with the drawn centre, so effects and a deferred record
    // can use the same point that the hits were searched around.
    b.lastCenter = base;
    b.center = RandomAround(base, angle(), b.row.radiusrage);
  }
  RangeHit::CircleHit(b.center, b.row.region_radius, b.caster, b.hits, false);
}

void TargetWithSplash(HitBuild& b) {
  CombatEntity* t = b.Target();
  if (!t) return;
  b.AddTarget();
  if (!b.skill.isSputter) return;
  RangeHit::CircleHit(t->position(), b.skill.sputter_radius, b.caster, b.splashes, false);
  // The circle is drawn around the target itself, so the target has to be taken out or it would
  // take both the main and the splash damage. The list may exceed sputter_num, as DealDamage
  // applies that limit.
  std::erase(b.splashes, b.target);
}

void OwnSideAll(HitBuild& b) {
  b.hits = Filtered(CombatLink::Current().GetAllAlly(b.caster, false),
                    [](CombatEntity& u) { return !IsPortal(u) && !IsGoldBox(u); });
  if (!b.ownPoints) b.lastCenter = b.caster.position();
}

// Fills no units, only the point that a ground shot is sent to. It must run before the cast's
// effects are played, since they read the centre drawn here.
void RandomPointOnly(HitBuild& b) {
  if (b.row.region_type != 5 || b.ownPoints) return;
  wf::Vector3 base = b.caster.position();
  // When the attack target is gone, the point is drawn around the last base instead of jumping
  // back to the caster.
  if (b.row.if_target) base = b.Target() ? b.Target()->position() : b.lastCenter;
  float angle = WholeAngle();
  b.lastCenter = base;
  b.center = RandomAround(base, angle, b.row.radiusrage);
}

// For this target rule region_type holds a hero id, not an area. The captain stands in when that
// hero is not there, but a hero who is there and marked isNotSelected leaves the list empty.
void HeroById(HitBuild& b) {
  auto& link = CombatLink::Current();
  wf::Ref<CombatEntity> hero = link.GetHeroByID(b.row.region_type);
  if (!hero.Alive()) hero = link.captain();
  if (CombatEntity* h = hero.Alive(); h && !h->isNotSelected) b.hits.push_back(hero);
}

// Maps the row's target to the rule that fills the list. 12, 13, 15 and 16 share the rule of 2
// because they differ only in how ChangeTarget chose the attack target at cast start.
const std::map<std::int32_t, TargetRule>& TargetRules() {
  static const std::map<std::int32_t, TargetRule> rules = {
      {1, [](HitBuild& b) { b.hits.push_back(wf::Ref<CombatEntity>(&b.caster)); }},
      {2, TargetWithSplash},
      {12, TargetWithSplash},
      {13, TargetWithSplash},
      {15, TargetWithSplash},
      {16, TargetWithSplash},
      {3,
       [](HitBuild& b) {
         // A healing row (fun_type 1) searches the caster's own side, and any other row its
         // enemies.
         auto& rules = AreaRules();
         if (auto it = rules.find(b.row.region_type); it != rules.end()) it->second(b, b.row.fun_type == 1);
       }},
      {4, OwnSideAll},
      {5,
       [](HitBuild& b) {
         b.hits = Filtered(CombatLink::Current().GetAllEnemy(b.caster, true),
                           [](CombatEntity& u) { return !IsPortal(u) && !IsGoldBox(u) && !u.isNotSelected; });
       }},
      {6, RandomPointOnly},
      {7,
       [](HitBuild& b) {
         if (auto u = LowestHp(Allies(b.caster))) b.hits.push_back(u);
       }},
      {8, [](HitBuild& b) { CircleAtRandom(b, b.caster.position(), WholeAngle); }},
      {9,
       [](HitBuild& b) {
         if (auto u = HighestAboveZero(Allies(b.caster), [](CombatEntity& c) { return c.PD; })) b.hits.push_back(u);
       }},
      {10,
       [](HitBuild& b) {
         // The angle is drawn twice, which favours small angles: with a region_angle of 60 the
         // first draw lies between -30 and 30, and if it gives -20 the result lies between -20 and
         // 0.
         CircleAtRandom(b, b.caster.position(), [&b] {
           auto& random = wf::Random::Instance();
           float half = b.row.region_angle / 2;
           return random.Range(0.0f, random.Range(-half, half));
         });
       }},
      {11, HeroById},
      {14, [](HitBuild& b) { CircleAtRandom(b, b.beforPos, WholeAngle); }},
  };
  return rules;
}

}  // namespace

// Chooses a new attack target for rows 12, 13, 15 and 16; the others keep the one the unit has. It
// also stores the position that later area rules and effects use, so it must run before the cast
// resolves.
void FightCtrl::ChangeTarget(const SkillPtr& skill) {
  CombatEntity* unit = Unit();
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  if (!unit || !row) return;
  UnitList candidates = Opponents(*unit);
  wf::Ref<CombatEntity> choice;
  switch (row->target) {
    case 12: choice = LowestHp(candidates); break;
    case 13:
      if (auto aggro = unit->hatredCtrl) choice = aggro->GetMinHatredEntity(*skill);
      break;
    case 15: choice = HighestAboveZero(candidates, [](CombatEntity& u) { return u.atkPower; }); break;
    // The index is drawn below the list's size, and the emptiness check keeps an empty list from
    // being indexed.
    case 16:
      if (!candidates.empty())
        choice = candidates[static_cast<std::size_t>(
            wf::Random::Instance().Range(0, static_cast<std::int32_t>(candidates.size())))];
      break;
    default: break;
  }
  // A search that found nobody leaves the unit's current target in place. The controller's copy is
  // then read back from the unit, so the two agree.
  if (choice.Alive()) unit->set_atkTarget(choice);
  atkTarget = unit->atkTarget();
  if (CombatEntity* t = atkTarget.Alive()) {
    // Without a live target the position of an earlier cast stays in place.
    BeforPlaySkillPos = t->position();
    unit->LookAt(t->position());
  }
  SkillShift(row, FightEnum::EMoveEvent::START_USE_SKILL, nullptr);
}

// Fills the controller's lists, or those of a record when one is given. With damage_separation 1
// the record's list is built when the damage is deferred, from the controller's points; with 2 it
// is built when the damage lands, from the points the record kept.
void FightCtrl::GetSkillHitList(const std::shared_ptr<DamageSeparationSkill>& record) {
  CombatEntity* caster = Unit();
  SkillPtr skill = record ? SkillAt(record->skillIndex) : curUseSkill;
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  if (!caster || !row) return;
  const bool ownPoints = record && row->damage_separation == 2;
  UnitList& hits = record ? record->shootHitList : hitList;
  UnitList& splashes = record ? record->shootSputterList : sputterList;
  HitBuild b{*this,
             *caster,
             *skill,
             *row,
             hits,
             splashes,
             ownPoints ? record->center : center,
             ownPoints ? record->lastCenter : lastCenter,
             ownPoints ? record->BeforPlaySkillPos : BeforPlaySkillPos,
             ownPoints ? record->atkTarget : atkTarget,
             ownPoints};
  // Clearing comes before the rule lookup, so a target with no rule ends with empty lists rather
  // than those of the previous resolution.
  hits.clear();
  splashes.clear();
  skill->isThump = false;

  auto& rules = TargetRules();
  if (auto it = rules.find(row->target); it != rules.end()) it->second(b);

  // While the caster is in the thump state with this skill, every hit but the last reaches the
  // attack target alone. The last keeps the full list and marks the skill with the added value.
  // isLastHurt must therefore be set before the list is built.
  if (caster->isThumpState() && caster->thumpSkillID == skill->mTplID) {
    if (isLastHurt) {
      skill->isThump = true;
      skill->thumpAddValue = caster->thumpAddValue;
    } else {
      hits.clear();
      b.AddTarget();
    }
  }

  // Points changed by a rule go back to where the list belongs. A record with damage_separation 2
  // is left alone, since its rules read the stored points and draw no new ones.
  if (!record) {
    center = b.center;
    lastCenter = b.lastCenter;
  } else if (row->damage_separation == 1) {
    record->center = b.center;
    record->lastCenter = b.lastCenter;
  }
}

}  // namespace game
