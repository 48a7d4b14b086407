// The combat unit as scripts see it: its path agent, its data, properties and operations, its animation runner and
// the unit enumerations.
#include "bindings/bindings.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/units/ai_path.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/e_behavior_id.h"
#include "combat/units/hero.h"
#include "platform/base/type_info.h"

namespace game::bindings {

namespace {

// The first four enumerations are literal tables that nothing here compares with the native
// values, so a changed native number has to be changed here by hand. EBehaviorID and AniType take
// both names and numbers from native code and follow it without an edit.
void DescribeEnums() {
  // The braced list is a temporary that lives until the call returns, which is long enough because
  // the loop over it runs inside the call.
  auto entries = [](const char* name, std::initializer_list<std::pair<const char*, std::int32_t>> list) {
    wf::EnumBuilder b(name);
    for (auto [entry, value] : list) b.Entry(entry, value);
  };
  // The numbers run from 0 to 13 without a gap, and scripts compare them with what the unitType
  // property gives. A new kind goes at the end with 14, since moving an existing entry would
  // change what a stored or compared number stands for.
  entries("UnitType", {{"Captain", 0},
                       {"Hero", 1},
                       {"Monster", 2},
                       {"Boss", 3},
                       {"Portal", 4},
                       {"WorldBoss", 5},
                       {"GoldBox", 6},
                       {"BarrierGate", 7},
                       {"FriendNpc", 8},
                       {"Biaoche", 9},
                       {"HeroNPC", 10},
                       {"RobotNPC", 11},
                       {"Gad", 12},
                       {"Devil", 13}});
  // Hero is 0 here but 1 in UnitType, so a number from one enumeration must not be tested against
  // the other.
  entries("UnitTag", {{"Hero", 0}, {"Enemy", 1}});
  // The values are signed around zero: a camp left at 0 reads as NEUTRAL, and a test for a hostile
  // unit has to look for -1.
  entries("UnitCamp", {{"HOSTIL", -1}, {"NEUTRAL", 0}, {"FRIEND", 1}});
  entries("DeadType", {{"normal", 0}, {"suicide", 1}, {"win", 2}});
  wf::EnumBuilder behaviors("EBehaviorID");
  // The bound is inclusive and takes Sleep as the highest value. If Sleep were 3, the loop would
  // make four entries, 0 to 3. A behavior numbered above Sleep would get no entry, and a gap below
  // it would still be passed to BehaviorName, so the native enumeration has to stay contiguous
  // with Sleep last.
  for (std::int32_t v = 0; v <= static_cast<std::int32_t>(EBehaviorID::Sleep); ++v)
    behaviors.Entry(BehaviorName(static_cast<EBehaviorID>(v)), v);
  wf::EnumBuilder clips("AniType");
  // The runner's own table supplies the names, so scripts see the same clip names as the native
  // code that reads it. A type without a row in that table has no AniType entry.
  for (auto& [type, name] : AnimationRunner::AniTypeDic()) clips.Entry(name, static_cast<std::int32_t>(type));
}

// The name given to the builder is what DescribeUnit later looks up to make the path agent the
// base of a unit. Renaming it means changing that lookup too.
void DescribePath() {
  using P = AIPath;
  wf::TypeBuilder<P> b("AIPath");
  // Fields are bound by member pointer, so script access goes straight to the data and runs no
  // native accessor. A member that needs work done when it changes has to be a property with a
  // setter instead, as canMove is below.
  b.Field("AIId", &P::AIId).Field("repathRate", &P::repathRate).Field("canSearch", &P::canSearch);
  b.Field("canMoveNextWaypoint", &P::canMoveNextWaypoint).Field("speed", &P::speed);
  b.Field("turningSpeed", &P::turningSpeed).Field("slowdownDistance", &P::slowdownDistance);
  b.Field("pickNextWaypointDist", &P::pickNextWaypointDist).Field("forwardLook", &P::forwardLook);
  b.Field("endReachedDistance", &P::endReachedDistance).Field("closestOnPathCheck", &P::closestOnPathCheck);
  b.Field("minMoveScale", &P::minMoveScale).Field("currentWaypointIndex", &P::currentWaypointIndex);
  b.Field("IsSearchPathing", &P::IsSearchPathing).Field("targetPoint", &P::targetPoint);
  b.Field("targetDirection", &P::targetDirection).Field("target", &P::target);
  // The second template argument is the setter. TargetReached has none, so scripts can read
  // whether the agent has arrived but cannot declare it so.
  b.Property<&P::canMove, &P::set_canMove>("canMove").Property<&P::TargetReached>("TargetReached");
  b.Method<&P::TrySearchPath>("TrySearchPath").Method<&P::GetFeetPosition>("GetFeetPosition");
  b.Method<&P::CalculateVelocity>("CalculateVelocity").Method<&P::RotateTowards>("RotateTowards");
  b.Method<&P::XZSqrMagnitude>("XZSqrMagnitude");
}

// The builder comes in by reference and is the one DescribeUnit opened, so these members join the
// same CombatEntity description as the states and methods. It must not open a builder of its own.
void DescribeUnitFields(wf::TypeBuilder<CombatEntity>& b) {
  using U = CombatEntity;
  // Each Field call deduces its own member type, so members of different types can stand side by
  // side in these chains, unlike in the lists further down.
  b.Field("showname", &U::showname).Field("unitCamp", &U::unitCamp).Field("playerId", &U::playerId);
  b.Field("id", &U::id).Field("icon", &U::icon).Field("largeIcon", &U::largeIcon).Field("bossshow", &U::bossshow);
  b.Field("headicon", &U::headicon).Field("IntelligenceTip", &U::IntelligenceTip).Field("scale", &U::scale);
  b.Field("isSummonMonster", &U::isSummonMonster).Field("heromajor", &U::heromajor);
  b.Field("atkEffDelayTime", &U::atkEffDelayTime).Field("skills", &U::skills).Field("awakenLv", &U::awakenLv);
  b.Field("lucencyWait", &U::lucencyWait).Field("islucency", &U::islucency).Field("lucencytime", &U::lucencytime);
  b.Field("elite", &U::elite).Field("isAim", &U::isAim).Field("dutytype", &U::dutytype);
  b.Field("ifattacked", &U::ifattacked).Field("storyId", &U::storyId).Field("elementEff", &U::elementEff);
  b.Field("atkedEff", &U::atkedEff).Field("deathEffect", &U::deathEffect);
  b.Field("taixudeatheffect", &U::taixudeatheffect).Field("reviveEffectId", &U::reviveEffectId);
  b.Field("appeareffect", &U::appeareffect).Field("startPos", &U::startPos).Field("atkDis", &U::atkDis);
  b.Field("viewDis", &U::viewDis).Field("originSpeed", &U::originSpeed).Field("UINamePos", &U::UINamePos);
  b.Field("headBloodPos", &U::headBloodPos).Field("sexType", &U::sexType).Field("initBehavior", &U::initBehavior);
  b.Field("effect_leader", &U::effect_leader).Field("isRuneffect", &U::isRuneffect).Field("country", &U::country);
  b.Field("atkUnitTag", &U::atkUnitTag).Field("unitTag", &U::unitTag).Field("viewLevel", &U::viewLevel);
  b.Field("viewGrade", &U::viewGrade).Field("level", &U::level).Field("atkType", &U::atkType);
  b.Field("damageType", &U::damageType).Field("starLevel", &U::starLevel).Field("rageGrowth", &U::rageGrowth);
  b.Field("element", &U::element).Field("superArmor", &U::superArmor).Field("superArmorTime", &U::superArmorTime);
  b.Field("beHurtAnger", &U::beHurtAnger);
  // Only the first element spells out std::pair; the compiler takes the list's element type from
  // it and converts the plain braces that follow. All members in one list must therefore share one
  // type, and a member of another type stops the code from compiling. The literals decay to const
  // char pointers, so names of different lengths fit together.
  for (auto [name, field] : {std::pair{"atkPower", &U::atkPower},
                             {"atkPowerP", &U::atkPowerP},
                             {"atkPowerL", &U::atkPowerL},
                             {"PD", &U::PD},
                             {"MD", &U::MD},
                             {"defenseP", &U::defenseP},
                             {"defenseL", &U::defenseL},
                             {"maxHp", &U::maxHp},
                             {"HPSecDecPer", &U::HPSecDecPer},
                             {"HPSecDecNum", &U::HPSecDecNum},
                             {"HPRstNum", &U::HPRstNum},
                             {"HPRstPer", &U::HPRstPer},
                             {"hits", &U::hits},
                             {"dodge", &U::dodge},
                             {"wreck", &U::wreck},
                             {"withstand", &U::withstand},
                             {"crit", &U::crit},
                             {"tenacity", &U::tenacity},
                             {"hitsP", &U::hitsP},
                             {"dodgeP", &U::dodgeP},
                             {"wreckP", &U::wreckP},
                             {"withstandP", &U::withstandP},
                             {"critP", &U::critP},
                             {"tenacityP", &U::tenacityP},
                             {"critHurt", &U::critHurt},
                             {"rHurt", &U::rHurt},
                             {"cureP", &U::cureP},
                             {"hurtP", &U::hurtP},
                             {"hurtL", &U::hurtL},
                             {"finalHurt", &U::finalHurt},
                             {"atkSpeed", &U::atkSpeed},
                             {"runSpeed", &U::runSpeed},
                             {"atkRange", &U::atkRange},
                             {"maxRage", &U::maxRage},
                             {"findEnemyRange", &U::findEnemyRange},
                             {"rage", &U::rage},
                             {"modelScale", &U::modelScale},
                             {"vampire", &U::vampire},
                             {"tauntDistance", &U::tauntDistance},
                             {"totalDamage", &U::totalDamage},
                             {"starAttackTime", &U::starAttackTime}})
    b.Field(name, field);
  // This is a separate list because a list takes a single member type, set here by stable. If the
  // type of one of these members changes in CombatEntity, its row has to move to a matching list
  // or to a Field call of its own.
  for (auto [name, field] : {std::pair{"stable", &U::stable},
                             {"notInvade", &U::notInvade},
                             {"unyielding", &U::unyielding},
                             {"angerSecDecNum", &U::angerSecDecNum},
                             {"curAntiNum", &U::curAntiNum},
                             {"curShieldNum", &U::curShieldNum},
                             {"atkpoint", &U::atkpoint},
                             {"pointNum", &U::pointNum},
                             {"staticEffectUId", &U::staticEffectUId},
                             {"runeNum", &U::runeNum}})
    b.Field(name, field);
  // The same rule holds here with canAttack setting the type. These are plain writes as well: a
  // script that changes isDeath or isStun alters the stored value and nothing else, while Dead and
  // Revive are bound as methods in DescribeUnit.
  for (auto [name, field] : {std::pair{"canAttack", &U::canAttack},
                             {"isStun", &U::isStun},
                             {"isDeath", &U::isDeath},
                             {"isRevive", &U::isRevive},
                             {"isFend", &U::isFend},
                             {"isKnockingUp", &U::isKnockingUp},
                             {"isKnockingDown", &U::isKnockingDown},
                             {"isMovement", &U::isMovement},
                             {"isNotSelected", &U::isNotSelected},
                             {"IsCheckTarget", &U::IsCheckTarget},
                             {"IsAutoMove", &U::IsAutoMove},
                             {"IsMarshalMoving", &U::IsMarshalMoving},
                             {"IsBirthEffect", &U::IsBirthEffect},
                             {"isAttack", &U::isAttack},
                             {"canFight", &U::canFight},
                             {"isImmediateActive", &U::isImmediateActive},
                             {"isSummoning", &U::isSummoning},
                             {"IsShowRender", &U::IsShowRender},
                             {"bStartMove", &U::bStartMove},
                             {"isDoubleClick", &U::isDoubleClick},
                             {"isShowGhost", &U::isShowGhost}})
    b.Field(name, field);
  b.Field("characterAnim", &U::characterAnim).Field("pTarget", &U::pTarget).Field("atkpointEntity", &U::atkpointEntity);
}

// Each state here is bound with a getter alone, so scripts can observe it but not assign it, and
// each read runs the getter again. To make one writable, pass a setter as the second template
// argument, as DescribeUnit does for isFrozen.
void DescribeUnitStates(wf::TypeBuilder<CombatEntity>& b) {
  using U = CombatEntity;
  b.Property<&U::disMove>("disMove").Property<&U::disNormalattack>("disNormalattack");
  b.Property<&U::disUseskill>("disUseskill").Property<&U::dizzy>("dizzy").Property<&U::antiControl>("antiControl");
  b.Property<&U::antiHurt>("antiHurt").Property<&U::antiNum>("antiNum").Property<&U::shield>("shield");
  b.Property<&U::antiMove>("antiMove").Property<&U::antiBuff>("antiBuff").Property<&U::antiBreak>("antiBreak");
  b.Property<&U::countryRestraint>("countryRestraint").Property<&U::stateRestraint>("stateRestraint");
  b.Property<&U::AuraAddHP>("AuraAddHP").Property<&U::AuraReduceHP>("AuraReduceHP");
  b.Property<&U::NearDeathProtect>("NearDeathProtect").Property<&U::BeAttackedLater>("BeAttackedLater");
  b.Property<&U::DeathLater>("DeathLater").Property<&U::isHide>("isHide").Property<&U::isPauseUpdate>("isPauseUpdate");
  b.Property<&U::disUseActionSkill>("disUseActionSkill").Property<&U::isBerserker>("isBerserker");
  b.Property<&U::isHpLineState>("isHpLineState").Property<&U::runeState>("runeState");
  b.Property<&U::godDownState>("godDownState").Property<&U::antiDebuffDiscrete>("antiDebuffDiscrete");
  b.Property<&U::isPetrified>("isPetrified").Property<&U::isChangeSkill>("isChangeSkill");
  b.Property<&U::isWhenCritAddBuff>("isWhenCritAddBuff").Property<&U::isThumpState>("isThumpState");
  b.Property<&U::isReduceRageHp>("isReduceRageHp").Property<&U::runeStateAllSkill>("runeStateAllSkill");
  b.Property<&U::isDeathHarvest>("isDeathHarvest").Property<&U::isResistanceCountry>("isResistanceCountry");
  b.Property<&U::isTimeBomb>("isTimeBomb").Property<&U::isPlagueDust>("isPlagueDust");
  b.Property<&U::isInfection>("isInfection").Property<&U::isFierceWind>("isFierceWind");
}

// The unit's skill controller, which a player's skill button casts through; none for a unit without skills.
wf::Value FightCtrlOf(CombatEntity* unit) { return unit->fightCtrl ? wf::Value(unit->fightCtrl) : wf::Value(); }

// One builder collects the whole unit: the base first, then the fields and states from the two
// helpers, then the properties and methods, and at the end the looks. Hero is described last
// because it takes the finished unit description as its base.
void DescribeUnit() {
  using U = CombatEntity;
  wf::TypeBuilder<U> b("CombatEntity");
  // The result of Find is dereferenced at once, so AIPath must already be registered under exactly
  // this name. Through this base a script holding a unit also reaches path members such as speed
  // and TrySearchPath.
  b.Base(*wf::TypeRegistry::Instance().Find("AIPath"));
  DescribeUnitFields(b);
  DescribeUnitStates(b);
  // Assigning hp from a script runs set_hp, whereas maxHp is a plain field and is written
  // directly. Turning hp into a field would skip whatever the setter does.
  b.Property<&U::hp, &U::set_hp>("hp").Property<&U::unitType, &U::set_unitType>("unitType");
  b.Property<&U::halfwidth, &U::set_halfwidth>("halfwidth").Property<&U::PerHP>("PerHP");
  b.Property<&U::isSkillFrozen, &U::set_isSkillFrozen>("isSkillFrozen");
  b.Property<&U::isFrozen, &U::set_isFrozen>("isFrozen").Property<&U::forceShift, &U::set_forceShift>("forceShift");
  // A script can place a unit by assigning position, which goes through set_position, but Radius
  // can only be read.
  b.Property<&U::position, &U::set_position>("position").Property<&U::Radius>("Radius");
  b.Property<&U::atkTarget, &U::set_atkTarget>("atkTarget");
  // The getter is a free function taking the unit, bound with MethodOf, so that it can turn a
  // missing controller into an empty value. Scripts see it as a method named get_fightCtrl and
  // have to allow for that empty result.
  b.MethodOf<&FightCtrlOf>("get_fightCtrl");
  // Parameters and results are deduced from the member functions, so changing a signature in
  // CombatEntity changes what scripts must pass although no line here changes. Each name must also
  // refer to a single function: giving one of these methods an overload makes its line ambiguous
  // until a static_cast picks the version, as DescribeRunner does for Play.
  b.Method<&U::Init>("Init").Method<&U::OnTriggerFun>("OnTriggerFun").Method<&U::OnViewModel>("OnViewModel");
  b.Method<&U::SetViewModel>("SetViewModel").Method<&U::UnitUpdate>("UnitUpdate").Method<&U::Clear>("Clear");
  b.Method<&U::StopDelayedCalls>("StopDelayedCalls").Method<&U::FocusAttack>("FocusAttack");
  b.Method<&U::OneSecAddHP>("OneSecAddHP").Method<&U::OneSecReduceHP>("OneSecReduceHP");
  b.Method<&U::OneSecAuraAddHP>("OneSecAuraAddHP").Method<&U::OneSecAuraReduceHP>("OneSecAuraReduceHP");
  b.Method<&U::AddDelayId>("AddDelayId").Method<&U::TargetBuffCheck>("TargetBuffCheck");
  b.Method<&U::StopMove>("StopMove").Method<&U::SetRunSpeed>("SetRunSpeed").Method<&U::FendMove>("FendMove");
  b.Method<&U::LookAt>("LookAt").Method<&U::LookAtTarget>("LookAtTarget").Method<&U::Arrive>("Arrive");
  b.Method<&U::UpdateYPos>("UpdateYPos").Method<&U::getposid>("getposid").Method<&U::VectorAngle>("VectorAngle");
  b.Method<&U::SearchAtkTarget>("SearchAtkTarget").Method<&U::GetSlotValue>("GetSlotValue");
  b.Method<&U::AddRage>("AddRage").Method<&U::AddHP>("AddHP").Method<&U::ReduceHP>("ReduceHP");
  b.Method<&U::BeAttacked>("BeAttacked").Method<&U::Addhurt>("Addhurt").Method<&U::UpdateHpBar>("UpdateHpBar");
  b.Method<&U::BreakSuperArmor>("BreakSuperArmor").Method<&U::Dead>("Dead").Method<&U::ReplayDead>("ReplayDead");
  b.Method<&U::WinDead>("WinDead").Method<&U::Suicide>("Suicide").Method<&U::Revive>("Revive");
  b.Method<&U::SetAttr>("SetAttr")
      .Method<&U::ShootEffect>("ShootEffect")
      .Method<&U::RemoveAllStates>("RemoveAllStates");
  b.Method<&U::AddPowerBuff>("AddPowerBuff").Method<&U::AddPetBuff>("AddPetBuff");
  b.Method<&U::ShaderBuffDead>("ShaderBuffDead").Method<&U::SetModelScale>("SetModelScale");
  // The looks are added through the same builder and so become members of CombatEntity too. The
  // call stands ahead of the Hero description, which is based on b.info().
  DescribeUnitLooks(b);
  // A hero is a unit to scripts: the hero team's lists give heroes, whose unit members a HUD reads.
  wf::TypeBuilder<Hero>("Hero").Base(b.info());
}

// The runner is described by itself, with no base, so the unit it animates is reached through its
// unit field and not by inheritance.
void DescribeRunner() {
  using R = AnimationRunner;
  wf::TypeBuilder<R> b("AnimationRunner");
  // These are direct writes: setting runSpeed here does not call SetRunSpeed, which is bound
  // separately below. Likewise isSkillFrozen is a bare field on the runner but a property with a
  // setter on the unit, so assigning the runner's copy does not run the unit's setter.
  b.Field("aniName", &R::aniName).Field("curAniName", &R::curAniName).Field("unit", &R::unit);
  b.Field("runSpeed", &R::runSpeed).Field("isHaveAni", &R::isHaveAni).Field("isSkillFrozen", &R::isSkillFrozen);
  b.Property<&R::aniState, &R::set_aniState>("aniState").Property<&R::PlayTime, &R::set_PlayTime>("PlayTime");
  // Play is overloaded, and the cast chooses the version taking a name, a float and a bool. It is
  // the one Play that scripts can call; another overload would need a line of its own.
  b.Method<static_cast<void (R::*)(const std::string&, float, bool)>(&R::Play)>("Play");
  b.Method<&R::SetRunSpeed>("SetRunSpeed").Method<&R::HasExistAni>("HasExistAni");
  // The two GetActionTime overloads share one script name and differ in their arguments: a call
  // with an action name goes to this one, a call with none to the next. Each cast has to match its
  // overload exactly, const included, or it does not compile.
  b.Method<static_cast<float (R::*)(const std::string&) const>(&R::GetActionTime)>("GetActionTime");
  b.Method<static_cast<float (R::*)() const>(&R::GetActionTime)>("GetActionTime");
  b.Method<&R::SetActionTime>("SetActionTime").Method<&R::IsPlay>("IsPlay");
  b.Method<&R::GetActionNormalizedTime>("GetActionNormalizedTime").Method<&R::Clear>("Clear");
  b.Method<&R::playOver>("playOver");
}

}  // namespace

// This is the one entry point to the descriptions above, which are otherwise local to this source.
// A new Describe function has no effect until it is called from here.
void RegisterCombatUnits() {
  DescribeEnums();
  // This has to come before DescribeUnit, which looks up AIPath by name and uses the result
  // without a test.
  DescribePath();
  DescribeUnit();
  DescribeRunner();
}

}  // namespace game::bindings
