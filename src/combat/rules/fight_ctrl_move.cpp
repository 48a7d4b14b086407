// Forced movement of a skill (charge, push, knock-up, flash) and summons around an anchor point.
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/unit_state_base.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/skill_cfg.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {

constexpr float kSummonHatred = 100000;
const wf::Vector3 kUp{0, 1, 0};

wf::Vector3 Turned(wf::Vector3 v, float degrees) { return wf::AngleAxis(degrees, kUp) * v; }

bool IsGoldBox(const CombatEntity& u) { return u.unitType() == UnitType::GoldBox; }

void WarnNoDistance(const skillCfg& row) {
  if (row.movehight <= 0) EDebug::LogError("冲锋距离不能为0");
}

// A push or knock-up moves a unit only when the skill's rate beats the unit's stability.
bool MoveRoll(const skillCfg& row, const CombatEntity& unit) {
  // With hitrate 300 and stable 100 the unit is moved about three times in four: 300 / 400 = 0.75.
  // When both are 0 the sum test answers no and keeps zero out of the division.
  float h = static_cast<float>(row.hitrate), s = static_cast<float>(unit.stable);
  float r = wf::Random::Instance().Range(0.0f, 1.0f);
  return h + s > 0 && r <= h / (h + s);
}

std::int32_t MoveParaOf(const skillCfg& row) {
  std::int32_t v = 0;
  // Text that is not a number gives 0, and with 0 Repel moves nobody.
  return wf::TryParseInt(wf::Trim(row.movepara), v) ? v : 0;
}

// Each kind of forced movement, on the caster or on the hit units.
struct ShiftCtx {
  // SkillShift builds this on its stack, with units a local list there, so a rule must not keep
  // these references past its call.
  FightCtrl& ctrl;
  CombatEntity& caster;
  const skillCfg& row;
  const FightCtrl::UnitList& units;
};
using ShiftRule = void (*)(ShiftCtx&);

void Sprint(ShiftCtx& c) {
  if (c.caster.forceShift()) return;
  WarnNoDistance(c.row);
  CombatLink::Current().StartUnitState(c.caster, UnitStateID::Movement,
                                       {c.row.movetime, c.row.movespeed, c.row.movehight, c.row.move_start_time});
}

void Repel(ShiftCtx& c) {
  const std::int32_t para = MoveParaOf(c.row);
  for (const auto& ref : c.units) {
    CombatEntity* unit = ref.Alive();
    if (!unit || unit->forceShift()) continue;
    // The roll is drawn before the gold box and antiMove tests, so an immune unit also uses up a
    // random number; HitFly tests antiMove first. Changing either order shifts the random results
    // that follow.
    if (!MoveRoll(c.row, *unit)) continue;
    if (IsGoldBox(*unit) || unit->antiMove()) continue;
    // Any other push kind has no destination: the unit stays where it is.
    if (para != 1 && para != 2) continue;
    CombatEntity* caster = &c.caster;
    wf::Vector3 to = FightCtrl::RepelDestination(para, caster->position(), caster->transform().right(),
                                                 unit->position(), c.row.movehight);
    WarnNoDistance(c.row);
    CombatLink::Current().StartUnitState(
        *unit, UnitStateID::Fend, {c.row.movetime, c.row.moveaction, c.row.movespeed, to, c.row.move_start_time});
  }
}

void HitFly(ShiftCtx& c) {
  for (const auto& ref : c.units) {
    CombatEntity* unit = ref.Alive();
    if (!unit || unit->antiMove() || unit->forceShift()) continue;
    if (!MoveRoll(c.row, *unit)) continue;
    if (IsGoldBox(*unit)) continue;
    WarnNoDistance(c.row);
    CombatLink::Current().StartUnitState(
        *unit, UnitStateID::KnockingUp,
        {c.row.movetime, c.row.moveaction, c.row.movespeed, c.row.movehight, c.row.move_start_time});
  }
}

void Flash(ShiftCtx& c) {
  if (c.caster.forceShift()) return;
  CombatEntity* target = c.row.if_target ? c.caster.atkTarget().Alive() : nullptr;
  if (!target) {
    EDebug::LogError(EString::EFormat("闪现必须有目标，技能ID{0}", c.row.id));
    return;
  }
  CombatLink::Current().StartUnitState(
      c.caster, UnitStateID::Flash,
      {c.row.movetime, wf::Value(&target->transform()), c.row.movehight, c.row.move_start_time});
}

// The low byte of movetype is the index, so the order is fixed: 1 Sprint, 2 no movement, 3 Repel,
// 4 HitFly, 5 Flash. A new kind belongs at the end.
const ShiftRule kShiftRules[] = {nullptr, Sprint, [](ShiftCtx&) {}, Repel, HitFly, Flash};

}  // namespace

// movepara 1 pushes straight away from the caster: a caster at (0, 0, 0), a unit at (3, 0, 4) and
// distance 5 give (6, 0, 8). movepara 2 pushes along the caster's right or its opposite, chosen by
// world x alone; an equal x takes the opposite. Any other value returns the unit's own position.
wf::Vector3 FightCtrl::RepelDestination(std::int32_t movepara, wf::Vector3 casterPos, wf::Vector3 casterRight,
                                        wf::Vector3 unitPos, float distance) {
  if (movepara == 2) {
    wf::Vector3 side = unitPos.x > casterPos.x ? casterRight : -casterRight;
    return unitPos + side * distance;
  }
  if (movepara == 1) return unitPos + wf::Normalized(unitPos - casterPos) * distance;
  return unitPos;
}

void FightCtrl::SkillShift(skillCfg* skillInfo, FightEnum::EMoveEvent moveEvent, const UnitList* hitEntitys) {
  CombatEntity* caster = Unit();
  if (!caster || !skillInfo) return;
  const skillCfg& row = *skillInfo;
  // A move_event of 0 counts as moment 2. Calls for another moment leave on the next line, before
  // anything is recorded.
  const std::int32_t moment = row.move_event == 0 ? 2 : row.move_event;
  if (moment != static_cast<std::int32_t>(moveEvent)) return;
  // A copy, because SkillClear empties hitList and may run while the units are being moved.
  const UnitList units = hitEntitys ? *hitEntitys : hitList;
  wf::ValueArray listed;
  for (auto& u : units) listed.push_back(wf::Value(u));
  // Recorded before the movetype test, so a skill without movement enters the replay data too.
  CombatLink::Current().AddData(
      ReplayExecuteType::UnitState, *caster,
      {row.id, caster->transform().eulerAngles(), wf::Value(std::move(listed)), caster->position()});
  if (row.movetype < 1) return;
  // Higher bits are ignored: 259 & 0xFF = 3 selects Repel. A kind past the end of the table does
  // nothing.
  const auto kind = static_cast<std::size_t>(row.movetype & 0xFF);
  if (kind >= std::size(kShiftRules)) return;
  ShiftCtx ctx{*this, *caster, row, units};
  kShiftRules[kind](ctx);
}

std::vector<wf::Vector3> FightCtrl::SummonPositions(skillCfg& row, std::size_t spawns, std::size_t kinds,
                                                    wf::Vector3 anchor, wf::Vector3 casterPos, wf::Vector3 f,
                                                    wf::Vector3 r, bool& isFindPos) {
  // spawns sets how many points come out, kinds how they are spaced. On the ring with 3 kinds and
  // 4 spawns the angles are 0, 120, 240 and 360, so the fourth summon stands on the first one's
  // point.
  std::vector<wf::Vector3> out;
  auto& random = wf::Random::Instance();
  // The patterns are laid out for the number of summon kinds, whatever the number of delays.
  const auto count = static_cast<std::int32_t>(kinds);
  // The patterns spread the summons, so the spawner must find walkable points for them.
  isFindPos = row.region_type == 101 || row.region_type == 102 || row.region_type == 104 || row.region_type == 105;
  if (count == 0) return out;
  for (std::int32_t j = 0; j < static_cast<std::int32_t>(spawns); ++j) {
    switch (row.region_type) {
      // Seven kinds give a step of 360 / 7 = 51, so the seventh summon stands at 306 degrees.
      case 101:
        // The ring's step is a whole number of degrees.
        // NOLINTNEXTLINE(bugprone-integer-division)
        out.push_back(anchor + Turned(f, static_cast<float>((360 / count) * j)) * row.region_radius);
        break;
      case 102: {
        float angle = static_cast<float>(random.Range(0, 360));
        out.push_back(anchor + Turned(f, angle) * random.Range(0.0f, row.region_radius));
        break;
      }
      case 103: out.push_back(casterPos); break;
      case 104:
        // The arc lies behind the anchor: with region_angle 90 and three summons the angles are
        // 135, 180 and 225. A single summon goes straight behind, which also avoids dividing by
        // count - 1 = 0.
        if (count == 1)
          out.push_back(anchor - f * row.region_radius);
        else
          out.push_back(anchor +
                        Turned(f, -row.region_angle / 2 + 180 +
                                      static_cast<float>(j) * row.region_angle / static_cast<float>(count - 1)) *
                            row.region_radius);
        break;
      case 105: {
        // The summons stand in a line behind the anchor, and region_angle turns the whole line.
        // With region_width 2, three summons get the offsets 2, 0 and -2 along R (c = 1), and four
        // get 3, 1, -1 and -3 (c = 1.5).
        wf::Vector3 F = Turned(f, row.region_angle), R = Turned(r, row.region_angle);
        wf::Vector3 middle = anchor - F * row.region_length;
        // An odd count centres on its middle summon: count / 2 is (count - 1) / 2 exactly.
        // NOLINTNEXTLINE(bugprone-integer-division)
        float c = count % 2 == 1 ? static_cast<float>(count / 2) : static_cast<float>(count) / 2 - 0.5f;
        out.push_back(middle + R * ((c - static_cast<float>(j)) * row.region_width));
        break;
      }
      default: out.push_back(anchor); break;
    }
  }
  return out;
}

void FightCtrl::SummonMonsterAction() {
  CombatEntity* caster = Unit();
  SkillPtr skill = curUseSkill;
  skillCfg* rowPtr = skill ? skill->mpJson() : nullptr;
  if (!caster || !rowPtr || !skill->summonid || skill->summonid->empty()) return;
  skillCfg& row = *rowPtr;
  auto& link = CombatLink::Current();

  SummontPos.clear();
  summonindex = 0;
  // Without a captain the anchors that name it stand at the caster, and so does a first anchor on a missing target.
  wf::Ref<CombatEntity> captain = link.captain();
  if ((row.target == 101 || row.target == 102) && !captain.Alive())
    EDebug::LogError(EString::EFormat("技能ID{0}的召唤需要队长", row.id));
  switch (row.target) {
    // When the target is gone, the anchor of an earlier summon is kept; the caster's position
    // serves only when there has been none.
    case 2:
      if (CombatEntity* t = caster->atkTarget().Alive())
        SummontargetPos = t->position();
      else if (!hasSummonAnchor_)
        SummontargetPos = caster->position();
      break;
    case 101: SummontargetPos = captain.Alive() ? captain.Alive()->position() : caster->position(); break;
    case 102:
      if (CombatEntity* c = captain.Alive()) {
        CombatEntity* t = c->atkTarget().Alive();
        SummontargetPos = t ? t->position() : c->position();
      } else {
        SummontargetPos = caster->position();
      }
      break;
    default: SummontargetPos = caster->position(); break;
  }
  hasSummonAnchor_ = true;

  skill->isFingdPos = false;
  // The number of summons follows summonTime, not summonid: without times nothing is summoned.
  const std::size_t spawns = skill->summonTime ? skill->summonTime->size() : 0;
  bool findPos = false;
  SummontPos = SummonPositions(row, spawns, skill->summonid->size(), SummontargetPos, caster->position(),
                               caster->transform().forward(), caster->transform().right(), findPos);
  skill->isFingdPos = findPos;
  auto weak = weak_from_this();
  for (std::size_t u = 0; u < SummontPos.size(); ++u) {
    const wf::Vector3 pos = SummontPos[u];
    center = pos;
    SkillEffect(FightEnum::ESkillStateEvent::ESKILL_EVENT_AFTER, skill);  // at this position, now the centre
    // The effect may have ended the cast or removed the unit, and then no further summons are
    // scheduled.
    if (curUseSkill != skill || !Unit()) return;
    const auto facing = static_cast<std::int32_t>(GetSummonMonsterRot(row.summonid_target, pos));
    std::vector<std::int32_t> args = {Skill::At(skill->summonid, u), Skill::At(skill->summonAttackper, u), facing};
    // The controller is held weakly, so a pending summon does not keep it alive. The skill is held
    // firmly, because a normal end drops curUseSkill while this call may still be to come.
    auto id = BehaviourUtil::DelayCall(Skill::At(skill->summonTime, u), [weak, skill, pos, args] {
      if (auto ctrl = weak.lock()) ctrl->SummonMonster(skill, pos, args);
    });
    allDelayID.push_back(id);
    Unit()->AddDelayId(id);
  }
}

float FightCtrl::VectorAngle(wf::Vector3 from, wf::Vector3 to) {
  float angle = wf::Angle(from, to);
  // The side of the turn widens the angle from 0 to 180 into a full circle. For to = (0, 0, 1),
  // from = (1, 0, 0) has a cross y of -1 and gives 90, while from = (-1, 0, 0) has +1 and gives
  // 360 - 90 = 270.
  return glm::cross(from, to).y > 0 ? 360 - angle : angle;
}

float FightCtrl::GetSummonMonsterRot(std::int32_t summonidTarget, wf::Vector3 targetPos) {
  CombatEntity* caster = Unit();
  if (!caster) return 0;
  const wf::Vector3 forward{0, 0, 1};
  switch (summonidTarget) {
    case 1: return VectorAngle(caster->position() - targetPos, forward);
    case 2:
      if (CombatEntity* t = caster->atkTarget().Alive()) return VectorAngle(t->position() - targetPos, forward);
      break;
    // Measured against the reversed axis, which adds half a turn: where case 1 gives 90 this gives
    // 270.
    case 3: return VectorAngle(caster->position() - targetPos, -forward);
    default: break;
  }
  return caster->transform().localEulerAngles().y;
}

void FightCtrl::SummonMonster(const SkillPtr& skill, wf::Vector3 targetPos, std::vector<std::int32_t> args) {
  CombatEntity* caster = Unit();
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  if (!caster || !row) return;
  // Short argument lists are filled up with 0, so the reads of args[0] to args[2] stay in range.
  args.resize(3, 0);
  auto& link = CombatLink::Current();
  const UnitType type = caster->unitType();
  const bool heroCaster = type == UnitType::Hero || type == UnitType::Captain;
  SummonOrder order;
  order.id = args[0];
  order.x = targetPos.x;
  order.z = targetPos.z;
  order.rot = args[2];
  order.lv = heroCaster ? static_cast<std::int32_t>(skill->skillLevel) : caster->level;
  order.kind = caster->unitCamp == UnitCamp::HOSTIL && link.IsOthersPlaced(*caster) ? 1 : 0;
  order.isFindPos = skill->isFingdPos;
  wf::Ref<CombatEntity> made = link.CreatSummon(order, *caster);
  CombatEntity* summon = made.Alive();
  if (!summon) {
    EDebug::LogError(EString::EFormat("召唤怪{0}创建失败", order.id));
    return;
  }
  if (row->effect_kick != 0) link.SetSummonEffect(*summon, row->effect_kick);
  // The share is in ten-thousandths: args[1] 5000 with atkPower 200 gives an attack of 100. With 0
  // this call is left out.
  if (args[1] != 0) link.SetMosterAttribute(*summon, "attack", static_cast<float>(args[1]) * caster->atkPower / 10000);
  link.SetMosterAttribute(*summon, skill->callAttributeKey1, static_cast<float>(skill->callAttributeValue1));
  link.SetMosterAttribute(*summon, skill->callAttributeKey2, static_cast<float>(skill->callAttributeValue2));
  // Both units are looked up again, since the calls above may have removed either of them.
  caster = Unit();
  summon = made.Alive();
  if (!caster || !summon || !summon->hatredCtrl) return;
  auto aggro = summon->hatredCtrl;
  // summonid_target also chose the facing in GetSummonMonsterRot. Here 1 puts the hatred on the
  // caster and 2 on the caster's living target; 3 adds none.
  if (row->summonid_target == 1) aggro->AddHatred(caster, kSummonHatred);
  if (row->summonid_target == 2)
    if (CombatEntity* t = caster->atkTarget().Alive()) aggro->AddHatred(t, kSummonHatred);
}

}  // namespace game
