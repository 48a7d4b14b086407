// The player data models scripts fill and read: the holder's models, their loaders and the hero unit.
#include "bindings/bindings.h"
#include "bindings/locator_manager.h"
#include "data/checkpoint_cfg.h"
#include "data/game_data_mgr.h"
#include "data/mode_data.h"
#include "data/skill_cfg.h"
#include "data/story_cfg.h"
#include "data/unit_cfg.h"
#include "platform/base/type_info.h"
#include "platform/script/script_collections.h"

namespace game::bindings {

namespace {

// Field is a template argument, so each holder field gets its own plain function with nothing to
// capture. The holder is read afresh on each call, so a getter called after ReplaceModel gives the
// new model, not one remembered from registration.
template <class M, std::shared_ptr<M> CSGameDataMgr::*Field>
wf::Ref<M> Model() {
  // The Ref is built from the bare pointer, not from the shared_ptr, so the holder's share of
  // ownership is not passed on here. If the field is empty, get() gives null and the Ref is built
  // from that.
  return wf::Ref<M>((CSGameDataMgr::Instance().*Field).get());
}

// A script may put another model of the same type in the holder's place; anything else leaves the model there.
template <class M, std::shared_ptr<M> CSGameDataMgr::*Field>
void ReplaceModel(wf::Value model) {
  // The cast gives null for an empty pointer as well as for one to another type, so a script
  // cannot clear a holder field by assigning nothing to it. On success the move assignment drops
  // the holder's share in the previous model, which is destroyed if that was the last one.
  if (auto replacement = std::dynamic_pointer_cast<M>(model.AsShared()))
    CSGameDataMgr::Instance().*Field = std::move(replacement);
}

// Each holder field reads on the script side as a property (get_X, set_X) that a script may assign.
template <class M, std::shared_ptr<M> CSGameDataMgr::*Field>
void DescribeHolderField(wf::TypeBuilder<LocatorManager<CSGameDataMgr>>& b, const std::string& name) {
  // Both are bound with Method, not MethodOf, because Model and ReplaceModel take no object: they
  // reach the holder through Instance(). A name of "levelData" gives the pair "get_levelData" and
  // "set_levelData".
  b.template Method<&Model<M, Field>>("get_" + name);
  b.template Method<&ReplaceModel<M, Field>>("set_" + name);
}

// These five hand out the row the object already points to, with no lookup by id. Each one
// dereferences its argument at once, so the object must not be null. HeroRow goes through
// config(), a function, while the others read a member.
wf::Ref<checkpointCfg> CheckpointRow(CSCheckPointUnit* unit) { return wf::Ref<checkpointCfg>(unit->cfg); }
wf::Ref<herosCfg> HeroRow(CSHeroUnit* unit) { return wf::Ref<herosCfg>(unit->config()); }
wf::Ref<skillCfg> SkillRow(CSSkillData* skill) { return wf::Ref<skillCfg>(skill->cfg); }
wf::Ref<guideCfg> GuideRow(CSGuideVO* guide) { return wf::Ref<guideCfg>(guide->cfg); }
wf::Ref<monstersCfg> RobotRow(CSPVPRobotNPC* robot) { return wf::Ref<monstersCfg>(robot->monsterCfg); }

// Gives one Value per entry in the list's own order and filters nothing, so the script array is as
// long as the list. The array is new on each call, so adding to it or removing from it in a script
// leaves the model's list as it was.
wf::ValueArray PlusAtts(const PlusAttList& list) {
  wf::ValueArray out;
  for (const auto& entry : list) out.push_back(wf::Value(entry));
  return out;
}
// Copies the entries into a new map on each call, so a key that a script adds or removes does not
// show up in the model. The map is shared and its pointer is moved into the Value, which then
// keeps it alive after this function returns.
wf::Value BuffAttrDic(CSKruunuData* self) {
  auto dict = std::make_shared<wf::ValueMap>();
  for (const auto& [key, value] : self->GetBuffAttrDic()) dict->entries[key] = wf::Value(value);
  return wf::Value(std::move(dict));
}
// One body serves each CSFightforData query of this shape: const, without arguments, returning a
// PlusAttList by value. The returned list is a temporary, which lives until PlusAtts has built the
// array from it.
template <PlusAttList (CSFightforData::*List)() const>
wf::ValueArray FightforPlusAtts(CSFightforData* self) {
  return PlusAtts((self->*List)());
}
// The same wrapper for CSCampfightData. It is separate because a pointer to member names its
// class, so the template above cannot accept this class's queries.
template <PlusAttList (CSCampfightData::*List)() const>
wf::ValueArray CampfightPlusAtts(CSCampfightData* self) {
  return PlusAtts((self->*List)());
}
wf::ValueArray KruunuPlusAtts(CSKruunuData* self) { return PlusAtts(self->GetPlusAttList()); }

// A null unit becomes an empty Value and is not skipped, so positions survive: a list of A, null,
// B gives three elements with the second one empty. A script that goes by slot number depends on
// this.
wf::ValueArray HeroList(const HeroUnitList& units) {
  wf::ValueArray out;
  for (const auto& unit : units) out.push_back(unit ? wf::Value(wf::Ref<CSHeroUnit>(unit.get())) : wf::Value());
  return out;
}
// For lookups that may find nothing: a null result turns into an empty Value, so a script can test
// the result itself and never gets a Ref around a null unit. HeroUnit and ProvingGroundHero both
// end here.
wf::Value OneHero(const HeroUnitPtr& unit) { return unit ? wf::Value(wf::Ref<CSHeroUnit>(unit.get())) : wf::Value(); }
// The same rule for a bonus entry, except that the pointer itself goes into the Value, where
// OneHero puts in a Ref made from the bare pointer.
wf::Value OnePlusAtt(const PlusAttPtr& entry) { return entry ? wf::Value(entry) : wf::Value(); }

// The player's side (CSHeroData) and the opponent's (CSPlayerData) answer the same bonus queries.
template <class M>
wf::ValueArray LeaderPlusAtts(M* self) {
  return PlusAtts(self->GetLeaderPlusAtt());
}
template <class M>
wf::ValueArray ReinPlusAtts(M* self) {
  return PlusAtts(self->GetReinPlusAtts());
}
// The key is passed to the model unchanged. When the model answers with null, OnePlusAtt turns
// that into an empty Value, so a script should test the result before it reads a field from it.
template <class M>
wf::Value LeaderAttUnit(M* self, std::string key) {
  // GetLearerAttUnit is spelled this way in the model and in the name registered for scripts.
  // Correcting only one of the two would break either the build or the scripts that call it.
  return OnePlusAtt(self->GetLearerAttUnit(key));
}
template <class M>
wf::Value ReinAttUnit(M* self, std::string key) {
  return OnePlusAtt(self->GetReinAttUnit(key));
}
// The wrappers are resolved separately for each M, so the two models need no common base class,
// only members with these four names. A model that lacks one of them fails to compile here and not
// when a script calls it.
template <class M>
void DescribeBonusQueries(wf::TypeBuilder<M>& b) {
  // These are bound with MethodOf because they are free functions whose first parameter is the
  // object. A member function that needs no conversion is given to Method directly, as LoadData is
  // below.
  b.template MethodOf<&LeaderPlusAtts<M>>("GetLeaderPlusAtt")
      .template MethodOf<&ReinPlusAtts<M>>("GetReinPlusAtts")
      .template MethodOf<&LeaderAttUnit<M>>("GetLearerAttUnit")
      .template MethodOf<&ReinAttUnit<M>>("GetReinAttUnit");
}

// The functions from here to ProvingGroundHero only adapt results: lists go through HeroList and
// single units through OneHero, so null units reach scripts in the same form whichever model was
// asked. The mode is passed on without a range check.
wf::ValueArray FightingHeroUntis(CSHeroData* self, std::int32_t mode) {
  return HeroList(self->GetFightingHeroUntis(mode));
}
wf::ValueArray FightingHeroUntis2(CSHeroData* self) { return HeroList(self->GetFightingHeroUntis2()); }
wf::ValueArray HeroInfos(CSHeroData* self) { return HeroList(self->GetHeroInfos()); }
wf::Value HeroUnit(CSHeroData* self, std::uint32_t id) { return OneHero(self->GetHeroUnit(id)); }
wf::ValueArray MonsterUnits(CSPlayerData* self) { return HeroList(self->GetMonsterUnits()); }
wf::Value ProvingGroundHero(CSProvingGroundData* self, std::uint32_t id) { return OneHero(self->GetHeroUnit(id)); }

void DescribeHeroModel() {
  using HD = CSHeroData;
  // The builder is a named local because DescribeBonusQueries takes it by non-const reference,
  // which a temporary could not bind to.
  wf::TypeBuilder<HD> b("CSHeroData");
  b.Method<&HD::LoadData>("LoadData").Method<&HD::UnLoadData>("UnLoadData");
  b.MethodOf<&HeroUnit>("GetHeroUnit").MethodOf<&HeroInfos>("GetHeroInfos");
  b.MethodOf<&FightingHeroUntis>("GetFightingHeroUntis").MethodOf<&FightingHeroUntis2>("GetFightingHeroUntis2");
  DescribeBonusQueries(b);
}

void DescribeHeroUnit() {
  using U = CSHeroUnit;
  wf::TypeBuilder<U> b("CSHeroUnit");
  b.Field("uuid", &U::uuid).Field("NameQty", &U::NameQty).Field("state", &U::state).Field("lineup", &U::lineup);
  b.Field("quatily", &U::quatily).Field("atkrange", &U::atkrange).Field("movespeed", &U::movespeed);
  // Reads and writes of id go through the two accessors, so an assignment from a script runs
  // set_id and does not store straight into a member, as the fields around it do.
  b.Property<&U::id, &U::set_id>("id");
  // The first pair is spelled out to fix the element type of the whole list; the braces after it
  // only convert to that type. A field can therefore join the loop only if its member type is the
  // same as that of lv. One of another type has to be registered by its own Field call, and the
  // same holds for the other loops of this kind below.
  for (auto [name, field] : {std::pair{"lv", &U::lv},
                             {"exp", &U::exp},
                             {"starLevel", &U::starLevel},
                             {"soulLevel", &U::soulLevel},
                             {"soulValue", &U::soulValue},
                             {"power", &U::power},
                             {"location", &U::location},
                             {"attack", &U::attack},
                             {"hp", &U::hp},
                             {"hitrate", &U::hitrate},
                             {"dodge", &U::dodge},
                             {"destroy", &U::destroy},
                             {"block", &U::block},
                             {"crit", &U::crit},
                             {"anticrit", &U::anticrit},
                             {"crit_hurt", &U::crit_hurt},
                             {"firm", &U::firm},
                             {"pure", &U::pure},
                             {"stubborn", &U::stubborn},
                             {"hitrate_per", &U::hitrate_per},
                             {"dodge_per", &U::dodge_per},
                             {"block_per", &U::block_per},
                             {"crit_per", &U::crit_per},
                             {"anticrit_per", &U::anticrit_per}})
    b.Field(name, field);
  b.Field("awakenLv", &U::awakenLv).Field("beHurtAnger", &U::beHurtAnger);
  b.Method<&U::Init>("Init");
  // From here on each property names a getter alone, so no setter is registered for it. To make
  // one assignable, give it a second accessor as id has.
  b.Property<&U::name>("name").Property<&U::unAdd>("unAdd").Property<&U::ResourcesName>("ResourcesName");
  b.Property<&U::sexType>("sexType").Property<&U::Icon>("Icon").Property<&U::HeadIcon>("HeadIcon");
  b.Property<&U::Intelligence>("Intelligence").Property<&U::AttackNature>("AttackNature");
  b.Property<&U::HalfWidth>("HalfWidth").Property<&U::AttackType>("AttackType").Property<&U::Country>("Country");
  b.Property<&U::HeroType>("HeroType").Property<&U::HeroElement>("HeroElement");
  b.Property<&U::AtkEffectDelay>("AtkEffectDelay").Property<&U::IsLucency>("IsLucency");
  b.Property<&U::ifattacked>("ifattacked").Property<&U::LucencyTime>("LucencyTime").Property<&U::AiId>("AiId");
  b.Property<&U::NextPiece>("NextPiece").Property<&U::PieceCall>("PieceCall").Property<&U::PieceChange>("PieceChange");
  b.Property<&U::Resume>("Resume").Property<&U::SoundIdleId>("SoundIdleId").Property<&U::SoundWinId>("SoundWinId");
  b.Property<&U::SoundAttackId>("SoundAttackId").Property<&U::SoundTackId>("SoundTackId");
  b.Property<&U::storyID>("storyID").Property<&U::skills>("skills").Property<&U::WithEage>("WithEage");
  // Only the getter is registered, so a script can read the unit's row as config but is given no
  // way to point the unit at another row.
  b.MethodOf<&HeroRow>("get_config");
  b.Field("skillList", &U::skillList)
      .Field("godEquipAwakenSkillIDs", &U::godEquipAwakenSkillIDs)
      .Field("godEquipAwakenSkillGradeIDs", &U::godEquipAwakenSkillGradeIDs);
  // The row is reached through SkillRow under get_cfg, while the other members are bound as plain
  // fields. As with the hero's config, there is no matching set_cfg.
  wf::TypeBuilder<CSSkillData>("CSSkillData")
      .Field("id", &CSSkillData::id)
      .Field("level", &CSSkillData::level)
      .Field("state", &CSSkillData::state)
      .Field("upLvID", &CSSkillData::upLvID)
      .Field("noUpgrade", &CSSkillData::noUpgrade)
      .MethodOf<&SkillRow>("get_cfg")
      .Field("isAwaken", &CSSkillData::isAwaken)
      .Field("awakenSkillID", &CSSkillData::awakenSkillID);
}

// The player, the opponents and the cross-server and proving-ground sides, field by field.
void DescribePlayerModels() {
  // This is the element type of the arrays that PlusAtts builds and of the single entries that
  // OnePlusAtt returns. Without these three fields a script could hold such an entry but read
  // nothing from it.
  wf::TypeBuilder<CSPlusAtt>("CSPlusAtt")
      .Field("key", &CSPlusAtt::key)
      .Field("valuePer", &CSPlusAtt::valuePer)
      .Field("value", &CSPlusAtt::value);
  using D = CSDevilSkillData;
  wf::TypeBuilder<D>("CSDevilSkillData")
      .Field("skills", &D::skills)
      .Field("skillLvs", &D::skillLvs)
      .Field("ais", &D::ais)
      .Field("atkPower", &D::atkPower)
      .Field("hp", &D::hp)
      .Field("PD", &D::PD)
      .Field("MD", &D::MD);
  using R = CSPVPRobotNPC;
  // Named so that the loop can keep adding to the same description; the chained form used for
  // CSPlusAtt has no variable to come back to.
  wf::TypeBuilder<R> robot("CSPVPRobotNPC");
  for (auto [name, field] : {std::pair{"npcId", &R::npcId},
                             {"level", &R::level},
                             {"viewLevel", &R::viewLevel},
                             {"viewGrade", &R::viewGrade},
                             {"star", &R::star},
                             {"evolve", &R::evolve},
                             {"nuqi", &R::nuqi},
                             {"intelligence", &R::intelligence},
                             {"residualHp", &R::residualHp},
                             {"residualMp", &R::residualMp}})
    robot.Field(name, field);
  robot.MethodOf<&RobotRow>("get_monsterCfg");
  using O = CSOtherPlayer;
  wf::TypeBuilder<O> other("CSOtherPlayer");
  other.Field("roleId", &O::roleId).Field("name", &O::name).Field("icon", &O::icon);
  for (auto [name, field] : {std::pair{"rank", &O::rank},
                             {"lv", &O::lv},
                             {"exp", &O::exp},
                             {"power", &O::power},
                             {"uPower", &O::uPower},
                             {"type", &O::type}})
    other.Field(name, field);
  other.Field("heroInfoList", &O::heroInfoList)
      .Field("robotNpcs", &O::robotNpcs)
      .Field("devilSkillData", &O::devilSkillData);
  using F = CSPlayerData::FightingPos;
  // The type is nested in CSPlayerData in C++ but is registered under its short name without the
  // outer class, so that name has to stay unique among the registered types.
  wf::TypeBuilder<F>("FightingPos").Field("location", &F::location).Field("heroID", &F::heroID);
  using P = CSPlayerData;
  wf::TypeBuilder<P> player("CSPlayerData");
  player.Method<&P::LoadData>("LoadData").Method<&P::UnLoadData>("UnLoadData");
  player.Method<&P::IsPVPRobat>("IsPVPRobat").MethodOf<&MonsterUnits>("GetMonsterUnits");
  // Adds the same four script names that CSHeroData gets, so one script routine can query either
  // side's bonuses without knowing which model it holds.
  DescribeBonusQueries(player);
  player.Field("ID", &P::ID).Field("name", &P::name).Field("icon", &P::icon);
  for (auto [name, field] :
       {std::pair{"rank", &P::rank}, {"lv", &P::lv}, {"exp", &P::exp}, {"power", &P::power}, {"uPower", &P::uPower}})
    player.Field(name, field);
  player.Field("Fighting", &P::Fighting)
      .Field("currentOtherPlayer", &P::currentOtherPlayer)
      .Field("devilSkillData", &P::devilSkillData);
  using A = CSAISPlayerData;
  wf::TypeBuilder<A> arena("CSAISPlayerData");
  arena.Field("roleId", &A::roleId).Field("name", &A::name).Field("unionName", &A::unionName).Field("icon", &A::icon);
  for (auto [name, field] : {std::pair{"rank", &A::rank},
                             {"lv", &A::lv},
                             {"vipLv", &A::vipLv},
                             {"exp", &A::exp},
                             {"power", &A::power},
                             {"serviceId", &A::serviceId}})
    arena.Field(name, field);
  arena.Field("serviceName", &A::serviceName).Field("heroGroups", &A::heroGroups);
  // Scripts get LoadData here but no UnLoadData, unlike most of the models around it. Both sides
  // of the match are exposed as plain fields.
  wf::TypeBuilder<CSArenaInterServiceData>("CSArenaInterServiceData")
      .Method<&CSArenaInterServiceData::LoadData>("LoadData")
      .Field("enemyPlayerData", &CSArenaInterServiceData::enemyPlayerData)
      .Field("ourPlayerData", &CSArenaInterServiceData::ourPlayerData);
  using G = CSProvingGroundsHeroData;
  wf::TypeBuilder<G>("CSProvingGroundsHeroData")
      .Field("heroUnit", &G::heroUnit)
      .Field("hp", &G::hp)
      .Field("anger", &G::anger);
  // GetHeroUnit goes through a wrapper because its result may be null and has to become an empty
  // Value. The level lookup is bound directly, since its signature needs no conversion.
  wf::TypeBuilder<CSProvingGroundData>("CSProvingGroundData")
      .Method<&CSProvingGroundData::LoadData>("LoadData")
      .Method<&CSProvingGroundData::UnLoadData>("UnLoadData")
      .MethodOf<&ProvingGroundHero>("GetHeroUnit")
      .Method<&CSProvingGroundData::GetCSPVPRobotNPCLevelById>("GetCSPVPRobotNPCLevelById")
      .Field("heroRealInfos", &CSProvingGroundData::heroRealInfos)
      .Field("robotNpcs", &CSProvingGroundData::robotNpcs);
}

// The play modes' models: every field the script layer reads, and their queries.
void DescribeModeModels() {
  wf::TypeBuilder<CSLevelDate>("CSLevelDate")
      .Method<&CSLevelDate::LoadData>("LoadData")
      .Method<&CSLevelDate::UnLoadData>("UnLoadData")
      .Field("checkpointUnit", &CSLevelDate::checkpointUnit);
  using RO = CSRobOtherPlayer;
  wf::TypeBuilder<RO> rob("CSRobOtherPlayer");
  rob.Field("roleId", &RO::roleId).Field("name", &RO::name).Field("icon", &RO::icon);
  for (auto [name, field] : {std::pair{"rank", &RO::rank},
                             {"lv", &RO::lv},
                             {"exp", &RO::exp},
                             {"power", &RO::power},
                             {"uPower", &RO::uPower}})
    rob.Field(name, field);
  rob.Field("heroInfoList", &RO::heroInfoList);
  wf::TypeBuilder<CSRobData>("CSRobData")
      .Method<&CSRobData::LoadData>("LoadData")
      .Method<&CSRobData::UnLoadData>("UnLoadData")
      .Field("robOtherPlayer", &CSRobData::robOtherPlayer);
  // Only the type's name is registered, with no members. The model can still be fetched and
  // replaced through the holder's storyData, but a script finds no field or method on it.
  wf::TypeBuilder<CSStoryData>("CSStoryData");
  wf::TypeBuilder<CSAttrBuffData>("CSAttrBuffData")
      .Field("buffID", &CSAttrBuffData::buffID)
      .Field("buffCount", &CSAttrBuffData::buffCount);
  // Both queries that return a collection go through wrappers that copy it into script values,
  // while attrBuffs is bound as the member itself. Changing a returned collection is therefore not
  // a way to change the model.
  wf::TypeBuilder<CSKruunuData>("CSKruunuData")
      .Method<&CSKruunuData::LoadData>("LoadData")
      .MethodOf<&BuffAttrDic>("GetBuffAttrDic")
      .MethodOf<&KruunuPlusAtts>("GetPlusAttList")
      .Field("attrBuffs", &CSKruunuData::attrBuffs);
  wf::TypeBuilder<CSGuideVO>("CSGuideVO")
      .MethodOf<&GuideRow>("get_cfg")
      .Field("guideId", &CSGuideVO::guideId)
      .Field("isFinished", &CSGuideVO::isFinished);
  wf::TypeBuilder<CSGuideData>("CSGuideData")
      .Method<&CSGuideData::LoadData>("LoadData")
      .Method<&CSGuideData::UnLoadData>("UnLoadData")
      .Method<&CSGuideData::AssinGuideVOListByNpcId>("AssinGuideVOListByNpcId")
      .Method<&CSGuideData::CanTriggerNpcHpGuide>("CanTriggerNpcHpGuide")
      .Field("guideList", &CSGuideData::guideList)
      .Field("finishList", &CSGuideData::finishList);
  using BU = CSBossUnit;
  wf::TypeBuilder<BU> boss("CSBossUnit");
  // The boss id stays outside the loop, which takes only members that share one type.
  boss.Field("bossId", &BU::bossId);
  for (auto [name, field] : {std::pair{"type", &BU::type},
                             {"progress", &BU::progress},
                             {"isOwner", &BU::isOwner},
                             {"invited", &BU::invited},
                             {"lv", &BU::lv},
                             {"hp", &BU::hp},
                             {"monsterID", &BU::monsterID},
                             {"survivalTime", &BU::survivalTime},
                             {"maxHp", &BU::maxHp}})
    boss.Field(name, field);
  wf::TypeBuilder<CSBossData>("CSBossData")
      .Method<&CSBossData::LoadData>("LoadData")
      .Method<&CSBossData::UnLoadData>("UnLoadData")
      .Field("CurBossUnit", &CSBossData::CurBossUnit);
  using SU = CSShiliBossUnit;
  wf::TypeBuilder<SU> faction("CSShiliBossUnit");
  faction.Field("bossId", &SU::bossId);
  for (auto [name, field] : {std::pair{"progress", &SU::progress},
                             {"hp", &SU::hp},
                             {"monsterID", &SU::monsterID},
                             {"maxHp", &SU::maxHp},
                             {"buffID", &SU::buffID}})
    faction.Field(name, field);
  wf::TypeBuilder<CSShiliBossData>("CSShiliBossData")
      .Method<&CSShiliBossData::LoadData>("LoadData")
      .Method<&CSShiliBossData::UnLoadData>("UnLoadData")
      .Field("CurShiliBossUnit", &CSShiliBossData::CurShiliBossUnit);
  using FF = CSFightforData;
  // The own and the opposing side's bonuses use the same wrapper, instantiated with a different
  // query each time. A further query of that shape needs one more MethodOf line and no new
  // function.
  wf::TypeBuilder<FF>("CSFightforData")
      .Method<&FF::LoadData>("LoadData")
      .Method<&FF::UnLoadData>("UnLoadData")
      .Method<&FF::Clear>("Clear")
      .Method<&FF::GetCountryName>("GetCountryName")
      .MethodOf<&FightforPlusAtts<&FF::GetFightForPlusAtt>>("GetFightForPlusAtt")
      .MethodOf<&FightforPlusAtts<&FF::GetFightForOtherPlusAtt>>("GetFightForOtherPlusAtt")
      .Field("isRealMan", &FF::isRealMan)
      .Field("playerName", &FF::playerName)
      .Field("power", &FF::power)
      .Field("monsterIdArr", &FF::monsterIdArr)
      .Field("level", &FF::level)
      .Field("country", &FF::country)
      .Field("ownCountry", &FF::ownCountry);
  wf::TypeBuilder<CSDailyTurntableData>("CSDailyTurntableData")
      .Field("npcType", &CSDailyTurntableData::npcType)
      .Field("NumIndex", &CSDailyTurntableData::NumIndex)
      .Field("SurpCount", &CSDailyTurntableData::SurpCount);
  using CF = CSCampfightData;
  // The four bonus queries differ only in the member given to CampfightPlusAtts. GetMonsterIds and
  // GetMonsterLevel are bound straight to the model, so their results are converted by the binding
  // layer and not by a helper from this file.
  wf::TypeBuilder<CF>("CSCampfightData")
      .Method<&CF::LoadData>("LoadData")
      .Method<&CF::UnLoadData>("UnLoadData")
      .Method<&CF::Clear>("Clear")
      .Method<&CF::GetMonsterIds>("GetMonsterIds")
      .Method<&CF::GetMonsterLevel>("GetMonsterLevel")
      .MethodOf<&CampfightPlusAtts<&CF::GetAttPlus>>("GetAttPlus")
      .MethodOf<&CampfightPlusAtts<&CF::GetEnemyAttPlus>>("GetEnemyAttPlus")
      .MethodOf<&CampfightPlusAtts<&CF::GetAttPlus_fightfor>>("GetAttPlus_fightfor")
      .MethodOf<&CampfightPlusAtts<&CF::GetEnemyAttPlus_fightfor>>("GetEnemyAttPlus_fightfor")
      .Field("isRealMan", &CF::isRealMan)
      .Field("country", &CF::country)
      .Field("enemyCountry", &CF::enemyCountry);
}

}  // namespace

// This only describes types. No model is created or read here: the holder is first touched when a
// script calls one of the registered getters or setters, so its fields may still be empty at this
// point.
void RegisterDataModels() {
  DescribeHeroUnit();
  DescribePlayerModels();
  DescribeModeModels();
  DescribeHeroModel();
  wf::TypeBuilder<CSCheckFinishData>("CSCheckFinishData")
      .Field("stars", &CSCheckFinishData::stars)
      .Field("starStatus", &CSCheckFinishData::starStatus)
      .Field("bossHp", &CSCheckFinishData::bossHp)
      .Field("bossHpPer", &CSCheckFinishData::bossHpPer);
  // The checkpoint's row is read through get_cfg, while the player's progress on it, such as stars
  // and remaining entries, is bound as fields that sit beside it.
  wf::TypeBuilder<CSCheckPointUnit>("CSCheckPointUnit")
      .MethodOf<&CheckpointRow>("get_cfg")
      .Field("id", &CSCheckPointUnit::id)
      .Field("stars", &CSCheckPointUnit::stars)
      .Field("surpEnterCount", &CSCheckPointUnit::surpEnterCount)
      .Field("state", &CSCheckPointUnit::state);
  using H = CSGameDataMgr;
  // The description belongs to the LocatorManager type but carries the holder's name, so scripts
  // write CSGameDataMgr. The accessors added below ignore any object and always work on
  // CSGameDataMgr::Instance().
  wf::TypeBuilder<LocatorManager<H>> holder("CSGameDataMgr");
  // The compiler checks that the model type matches the member's shared_ptr, but nothing checks
  // the string against the member. When a field is renamed or a line is copied, the string must be
  // changed by hand, or scripts reach the wrong model under that name.
  DescribeHolderField<CSLevelDate, &H::levelData>(holder, "levelData");
  DescribeHolderField<CSPlayerData, &H::playerData>(holder, "playerData");
  DescribeHolderField<CSHeroData, &H::heroData>(holder, "heroData");
  DescribeHolderField<CSRobData, &H::robData>(holder, "robData");
  DescribeHolderField<CSStoryData, &H::storyData>(holder, "storyData");
  DescribeHolderField<CSKruunuData, &H::kruunuData>(holder, "kruunuData");
  DescribeHolderField<CSGuideData, &H::guideData>(holder, "guideData");
  DescribeHolderField<CSBossData, &H::bossData>(holder, "bossData");
  DescribeHolderField<CSShiliBossData, &H::shiliBossData>(holder, "shiliBossData");
  DescribeHolderField<CSFightforData, &H::fightforData>(holder, "fightforData");
  DescribeHolderField<CSDailyTurntableData, &H::dailyData>(holder, "dailyData");
  DescribeHolderField<CSCampfightData, &H::campfightData>(holder, "campfightData");
  DescribeHolderField<CSProvingGroundData, &H::provingGroundData>(holder, "provingGroundData");
  DescribeHolderField<CSArenaInterServiceData, &H::arenaInterServiceData>(holder, "arenaInterServiceData");
}

}  // namespace game::bindings
