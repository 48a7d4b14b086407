// The player data models scripts fill and read: the holder's models, their loaders and the hero unit.
#include "bindings/bindings.h"
#include "data/checkpoint_cfg.h"
#include "data/game_data_mgr.h"
#include "data/mode_data.h"
#include "platform/base/type_info.h"

namespace game::bindings {

namespace {

template <class M, std::shared_ptr<M> CSGameDataMgr::*Field>
wf::Ref<M> Model() {
  return wf::Ref<M>((CSGameDataMgr::Instance().*Field).get());
}

wf::Ref<checkpointCfg> CheckpointRow(CSCheckPointUnit* unit) { return wf::Ref<checkpointCfg>(unit->cfg); }

wf::ValueArray HeroList(const HeroUnitList& units) {
  wf::ValueArray out;
  for (const auto& unit : units) out.push_back(unit ? wf::Value(wf::Ref<CSHeroUnit>(unit.get())) : wf::Value());
  return out;
}

wf::ValueArray GetFightingHeroUntis(std::int32_t mode) {
  return HeroList(CSGameDataMgr::Instance().heroData->GetFightingHeroUntis(mode));
}
wf::ValueArray GetFightingHeroUntis2() { return HeroList(CSGameDataMgr::Instance().heroData->GetFightingHeroUntis2()); }
wf::ValueArray GetHeroInfos() { return HeroList(CSGameDataMgr::Instance().heroData->GetHeroInfos()); }
wf::Ref<CSHeroUnit> GetHeroUnit(std::uint32_t id) {
  return wf::Ref<CSHeroUnit>(CSGameDataMgr::Instance().heroData->GetHeroUnit(id).get());
}
wf::ValueArray GetMonsterUnits() { return HeroList(CSGameDataMgr::Instance().playerData->GetMonsterUnits()); }
bool IsPVPRobat() { return CSGameDataMgr::Instance().playerData->IsPVPRobat(); }

void DescribeHeroUnit() {
  using U = CSHeroUnit;
  wf::TypeBuilder<U> b("CSHeroUnit");
  b.Field("uuid", &U::uuid).Field("NameQty", &U::NameQty).Field("state", &U::state).Field("lineup", &U::lineup);
  b.Field("quatily", &U::quatily).Field("atkrange", &U::atkrange).Field("movespeed", &U::movespeed);
  b.Property<&U::id, &U::set_id>("id");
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
  b.Property<&U::storyID>("storyID").Property<&U::skills>("skills");
}

template <class M>
void DescribeLoader(const char* name) {
  wf::TypeBuilder<M>(name).template Method<&M::LoadData>("LoadData").template Method<&M::UnLoadData>("UnLoadData");
}

}  // namespace

void RegisterDataModels() {
  DescribeHeroUnit();
  DescribeLoader<CSLevelDate>("CSLevelDate");
  DescribeLoader<CSPlayerData>("CSPlayerData");
  DescribeLoader<CSHeroData>("CSHeroData");
  DescribeLoader<CSRobData>("CSRobData");
  DescribeLoader<CSGuideData>("CSGuideData");
  DescribeLoader<CSBossData>("CSBossData");
  DescribeLoader<CSShiliBossData>("CSShiliBossData");
  DescribeLoader<CSFightforData>("CSFightforData");
  DescribeLoader<CSCampfightData>("CSCampfightData");
  DescribeLoader<CSProvingGroundData>("CSProvingGroundData");
  wf::TypeBuilder<CSCheckFinishData>("CSCheckFinishData")
      .Field("stars", &CSCheckFinishData::stars)
      .Field("starStatus", &CSCheckFinishData::starStatus)
      .Field("bossHp", &CSCheckFinishData::bossHp)
      .Field("bossHpPer", &CSCheckFinishData::bossHpPer);
  wf::TypeBuilder<CSCheckPointUnit>("CSCheckPointUnit")
      .MethodOf<&CheckpointRow>("get_cfg")
      .Field("id", &CSCheckPointUnit::id)
      .Field("stars", &CSCheckPointUnit::stars)
      .Field("surpEnterCount", &CSCheckPointUnit::surpEnterCount);
  wf::TypeBuilder<CSKruunuData>("CSKruunuData").Method<&CSKruunuData::LoadData>("LoadData");
  wf::TypeBuilder<CSArenaInterServiceData>("CSArenaInterServiceData")
      .Method<&CSArenaInterServiceData::LoadData>("LoadData");
  wf::TypeBuilder<CSGameDataMgr>("CSGameDataMgr", wf::TypeKind::Static)
      .Method<&Model<CSLevelDate, &CSGameDataMgr::levelData>>("levelData")
      .Method<&Model<CSPlayerData, &CSGameDataMgr::playerData>>("playerData")
      .Method<&Model<CSHeroData, &CSGameDataMgr::heroData>>("heroData")
      .Method<&Model<CSRobData, &CSGameDataMgr::robData>>("robData")
      .Method<&Model<CSKruunuData, &CSGameDataMgr::kruunuData>>("kruunuData")
      .Method<&Model<CSGuideData, &CSGameDataMgr::guideData>>("guideData")
      .Method<&Model<CSBossData, &CSGameDataMgr::bossData>>("bossData")
      .Method<&Model<CSShiliBossData, &CSGameDataMgr::shiliBossData>>("shiliBossData")
      .Method<&Model<CSFightforData, &CSGameDataMgr::fightforData>>("fightforData")
      .Method<&Model<CSCampfightData, &CSGameDataMgr::campfightData>>("campfightData")
      .Method<&Model<CSProvingGroundData, &CSGameDataMgr::provingGroundData>>("provingGroundData")
      .Method<&Model<CSArenaInterServiceData, &CSGameDataMgr::arenaInterServiceData>>("arenaInterServiceData")
      .Method<&GetFightingHeroUntis>("GetFightingHeroUntis")
      .Method<&GetFightingHeroUntis2>("GetFightingHeroUntis2")
      .Method<&GetHeroInfos>("GetHeroInfos")
      .Method<&GetHeroUnit>("GetHeroUnit")
      .Method<&GetMonsterUnits>("GetMonsterUnits")
      .Method<&IsPVPRobat>("IsPVPRobat");
}

}  // namespace game::bindings
