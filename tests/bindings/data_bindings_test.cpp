#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/mode_data.h"
#include "data/model_fixture.h"
#include "data/skill_cfg.h"
#include "data/unit_cfg.h"
#include "platform/base/type_info.h"

namespace game::testing {
namespace {

using DataBindings = ModelTest;

wf::Value Call(const char* type, const char* method, void* self, wf::ValueArray args = {}) {
  const wf::TypeInfo* info = wf::TypeRegistry::Instance().Find(type);
  if (!info) throw std::runtime_error(std::string("no type ") + type);
  const wf::MethodInfo* m = info->FindMethod(method, static_cast<int>(args.size()));
  if (!m) throw std::runtime_error(std::string("no method ") + method);
  return m->invoke(self, args);
}

TEST_F(DataBindings, ScriptsFillModelsAndReadRowsByName) {
  bindings::RegisterData();
  bindings::RegisterDataModels();
  Json list;
  list["heroList"] = {HeroJson(102)};
  auto* heroes = Call("CSGameDataMgr", "heroData", nullptr).As<CSHeroData>();
  ASSERT_NE(heroes, nullptr);
  Call("CSHeroData", "LoadData", heroes, {wf::Value(list.dump())});
  auto* unit = Call("CSGameDataMgr", "GetHeroUnit", nullptr, {wf::Value(std::uint32_t{102})}).As<CSHeroUnit>();
  ASSERT_NE(unit, nullptr);
  const wf::FieldInfo* name = wf::TypeRegistry::Instance().Find("CSHeroUnit")->FindField("name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->get(unit).AsText(), "诸葛亮");

  auto* row = Call("CSDatacfgManager", "GetskillCfg", nullptr, {wf::Value(std::int32_t{1005})}).As<skillCfg>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(wf::TypeRegistry::Instance().Find("skillCfg")->FindField("leader_skill_att")->get(row).AsText(), "attack");
  EXPECT_EQ(Call("JsDBMgr", "GetCount", nullptr, {wf::Value("element")}).AsInt(), 8);
  EXPECT_EQ(Call("Formula", "ComputStarUpGrowUp", nullptr,
                 {wf::Value(std::uint32_t{3}), wf::Value(std::int32_t{10}), wf::Value(std::int32_t{7})})
                .AsInt(),
            -42);
}

wf::Value Read(const char* type, const char* field, const void* self) {
  const wf::FieldInfo* f = wf::TypeRegistry::Instance().Find(type)->FindField(field);
  if (!f) throw std::runtime_error(std::string("no field ") + type + "." + field);
  return f->get(self);
}

// The script layer reads the models field by field, nested models and lists included, and may put a model of the
// same type in the holder's place; anything else leaves the holder's model where it is.
TEST_F(DataBindings, ScriptsReadTheModelsFieldByFieldAndMayReplaceThem) {
  bindings::RegisterData();
  bindings::RegisterDataModels();
  Json heroes;
  heroes["heroList"] = {WithSkills(HeroJson(102, 1), {1005})};
  CSGameDataMgr::Instance().heroData->LoadData(heroes.dump());
  Json player = {{"ID", 7},    {"name", "玩家"}, {"icon", nullptr},          {"rank", 3}, {"lv", 4}, {"exp", 5},
                 {"power", 6}, {"uPower", 8},    {"devilSkillData", nullptr}};
  player["Fighting"] = Json::array({{{"location", 1}, {"heroID", 102}}, {{"location", 2}, {"heroID", 0}}});
  player["currentOtherPlayer"] = {{"roleId", 9},
                                  {"name", "对手"},
                                  {"icon", ""},
                                  {"rank", 2},
                                  {"lv", 2},
                                  {"exp", 2},
                                  {"power", 2},
                                  {"uPower", 2},
                                  {"type", 1},
                                  {"devilSkillData", {{"skills", "7"}, {"atkPower", 1.5}}},
                                  {"heroInfoList", nullptr},
                                  {"robotNpcs", Json::array({{{"npcId", 3001}, {"level", 12}}})}};
  auto* model = Call("CSGameDataMgr", "playerData", nullptr).As<CSPlayerData>();
  ASSERT_NE(model, nullptr);
  Call("CSPlayerData", "LoadData", model, {wf::Value(player.dump())});

  EXPECT_EQ(Read("CSPlayerData", "uPower", model).AsUInt(), 8u);
  EXPECT_TRUE(Read("CSPlayerData", "icon", model).AsText().empty());
  const wf::ValueArray slots = Read("CSPlayerData", "Fighting", model).AsArray();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(Read("FightingPos", "heroID", slots[0].As<wf::Object>()).AsInt(), 102);
  EXPECT_EQ(Read("FightingPos", "location", slots[1].As<wf::Object>()).AsUInt(), 2u);
  EXPECT_TRUE(Read("CSDevilSkillData", "skills", model->devilSkillData.get()).IsNone());  // never sent
  auto* other = Read("CSPlayerData", "currentOtherPlayer", model).As<CSOtherPlayer>();
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(Read("CSOtherPlayer", "heroInfoList", other).IsNone());
  const wf::ValueArray robots = Read("CSOtherPlayer", "robotNpcs", other).AsArray();
  ASSERT_EQ(robots.size(), 1u);
  EXPECT_EQ(Read("CSPVPRobotNPC", "level", robots[0].As<wf::Object>()).AsInt(), 12);
  auto* devil = Read("CSOtherPlayer", "devilSkillData", other).As<CSDevilSkillData>();
  ASSERT_NE(devil, nullptr);
  EXPECT_EQ(Read("CSDevilSkillData", "skills", devil).AsText(), "7");
  EXPECT_FLOAT_EQ(Read("CSDevilSkillData", "atkPower", devil).AsFloat(), 1.5f);

  auto* unit = Call("CSGameDataMgr", "GetHeroUnit", nullptr, {wf::Value(std::uint32_t{102})}).As<CSHeroUnit>();
  ASSERT_NE(unit, nullptr);
  const wf::ValueArray skills = Read("CSHeroUnit", "skillList", unit).AsArray();
  ASSERT_EQ(skills.size(), 1u);
  EXPECT_EQ(Read("CSSkillData", "id", skills[0].As<wf::Object>()).AsUInt(), 1005u);
  EXPECT_NE(Call("CSHeroUnit", "get_config", unit).As<herosCfg>(), nullptr);

  // A script writes a field through the same description: the fight then reads the script's slots.
  const wf::FieldInfo* fighting = wf::TypeRegistry::Instance().Find("CSPlayerData")->FindField("Fighting");
  fighting->set(model, wf::Value(wf::ValueArray{slots[1]}));
  ASSERT_TRUE(model->Fighting.has_value());
  ASSERT_EQ(model->Fighting->size(), 1u);
  EXPECT_EQ((*model->Fighting)[0]->location, 2u);
  fighting->set(model, wf::Value());
  EXPECT_FALSE(model->Fighting.has_value());

  // Replacing: a model of the holder's type takes the place; a wrong type or none leaves the old one.
  auto replacement = std::make_shared<CSBossData>();
  CSBossData* before = CSGameDataMgr::Instance().bossData.get();
  Call("CSGameDataMgr", "set_bossData", nullptr, {wf::Value(std::make_shared<CSGuideData>())});
  Call("CSGameDataMgr", "set_bossData", nullptr, {wf::Value()});
  EXPECT_EQ(CSGameDataMgr::Instance().bossData.get(), before);
  Call("CSGameDataMgr", "set_bossData", nullptr, {wf::Value(replacement)});
  EXPECT_EQ(CSGameDataMgr::Instance().bossData, replacement);
  EXPECT_EQ(Call("CSGameDataMgr", "bossData", nullptr).As<CSBossData>(), replacement.get());
  EXPECT_NE(Call("CSGameDataMgr", "dailyData", nullptr).As<CSDailyTurntableData>(), nullptr);
}

}  // namespace
}  // namespace game::testing
