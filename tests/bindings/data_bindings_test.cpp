/*
 * Checks the data models and config tables as scripts see them. Models are filled from JSON
 * through LoadData, reached through the holder CSGameDataMgr, and read back field by field with
 * Read or by operation with Call. Further tests cover the boundary itself: which members are
 * visible, which are read-only, and how a model in the holder is replaced. The holder is a
 * singleton, so native checks and script calls work on the same models, and each test registers
 * both sets of bindings before its first lookup.
 */
#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/mode_data.h"
#include "data/model_fixture.h"
#include "data/skill_cfg.h"
#include "data/unit_cfg.h"
#include "platform/base/type_info.h"
#include "platform/script/script_api_writer.h"

#include <sstream>

namespace game::testing {
namespace {

using DataBindings = ModelTest;

// self travels as an untyped pointer, so it has to point at an object of the named type. Static
// methods and the holder's accessors get nullptr. The argument count is part of the lookup, and an
// unknown name throws with that name.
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
  auto* heroes = Call("CSGameDataMgr", "get_heroData", nullptr).As<CSHeroData>();
  ASSERT_NE(heroes, nullptr);
  // LoadData takes JSON as text, so the tree is dumped before it crosses the boundary.
  Call("CSHeroData", "LoadData", heroes, {wf::Value(list.dump())});
  // The returned value is gone at the end of this statement while the raw pointer is used after
  // it, so this relies on the model keeping the unit alive.
  auto* unit = Call("CSHeroData", "GetHeroUnit", heroes, {wf::Value(std::uint32_t{102})}).As<CSHeroUnit>();
  ASSERT_NE(unit, nullptr);
  const wf::FieldInfo* name = wf::TypeRegistry::Instance().Find("CSHeroUnit")->FindField("name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->get(unit).AsText(), "诸葛亮");

  // GetskillCfg gives the row with id 1005, and the row's columns are then read as fields of the
  // registered type skillCfg.
  auto* row = Call("CSDatacfgManager", "GetskillCfg", nullptr, {wf::Value(std::int32_t{1005})}).As<skillCfg>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(wf::TypeRegistry::Instance().Find("skillCfg")->FindField("leader_skill_att")->get(row).AsText(), "attack");
  EXPECT_EQ(Call("JsDBMgr", "GetCount", nullptr, {wf::Value("element")}).AsInt(), 8);
  // The arguments keep their own integer kinds, unsigned for the first and signed for the others,
  // and the result can be negative.
  EXPECT_EQ(Call("Formula", "ComputStarUpGrowUp", nullptr,
                 {wf::Value(std::uint32_t{3}), wf::Value(std::int32_t{10}), wf::Value(std::int32_t{7})})
                .AsInt(),
            -42);
}

// Field counterpart of Call. The type has to be registered already, and a missing field throws
// with type and name. self is untyped here too, so the name in type must match the object behind
// the pointer.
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
  // Hero 102 carries skill 1005, so that its nested skill list can be read further down.
  heroes["heroList"] = {WithSkills(HeroJson(102, 1), {1005})};
  CSGameDataMgr::Instance().heroData->LoadData(heroes.dump());
  // Null input is part of the case: icon and devilSkillData are null here, while the nested
  // opponent below has a devilSkillData of its own.
  Json player = {{"ID", 7},    {"name", "玩家"}, {"icon", nullptr},          {"rank", 3}, {"lv", 4}, {"exp", 5},
                 {"power", 6}, {"uPower", 8},    {"devilSkillData", nullptr}};
  // Two slots are sent, the second with hero 0, and it must still come back as a slot.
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
  auto* model = Call("CSGameDataMgr", "get_playerData", nullptr).As<CSPlayerData>();
  ASSERT_NE(model, nullptr);
  Call("CSPlayerData", "LoadData", model, {wf::Value(player.dump())});

  EXPECT_EQ(Read("CSPlayerData", "uPower", model).AsUInt(), 8u);
  EXPECT_TRUE(Read("CSPlayerData", "icon", model).AsText().empty());
  // This array is separate from the model's own list, so its slots can be reused after that list
  // is changed below.
  const wf::ValueArray slots = Read("CSPlayerData", "Fighting", model).AsArray();
  ASSERT_EQ(slots.size(), 2u);
  // An array element comes out as the base Object; the type name given to Read decides how it is
  // read.
  EXPECT_EQ(Read("FightingPos", "heroID", slots[0].As<wf::Object>()).AsInt(), 102);
  EXPECT_EQ(Read("FightingPos", "location", slots[1].As<wf::Object>()).AsUInt(), 2u);
  EXPECT_TRUE(Read("CSDevilSkillData", "skills", model->devilSkillData.get()).IsNone());  // never sent
  auto* other = Read("CSPlayerData", "currentOtherPlayer", model).As<CSOtherPlayer>();
  ASSERT_NE(other, nullptr);
  // A list sent as null reads as none, while robotNpcs, sent with one entry, reads as an array of
  // one.
  EXPECT_TRUE(Read("CSOtherPlayer", "heroInfoList", other).IsNone());
  const wf::ValueArray robots = Read("CSOtherPlayer", "robotNpcs", other).AsArray();
  ASSERT_EQ(robots.size(), 1u);
  EXPECT_EQ(Read("CSPVPRobotNPC", "level", robots[0].As<wf::Object>()).AsInt(), 12);
  // This is the opponent's record, filled from the nested JSON, not the player's own, which was
  // null.
  auto* devil = Read("CSOtherPlayer", "devilSkillData", other).As<CSDevilSkillData>();
  ASSERT_NE(devil, nullptr);
  EXPECT_EQ(Read("CSDevilSkillData", "skills", devil).AsText(), "7");
  EXPECT_FLOAT_EQ(Read("CSDevilSkillData", "atkPower", devil).AsFloat(), 1.5f);

  auto* unit =
      Call("CSHeroData", "GetHeroUnit", CSGameDataMgr::Instance().heroData.get(), {wf::Value(std::uint32_t{102})})
          .As<CSHeroUnit>();
  ASSERT_NE(unit, nullptr);
  const wf::ValueArray skills = Read("CSHeroUnit", "skillList", unit).AsArray();
  ASSERT_EQ(skills.size(), 1u);
  EXPECT_EQ(Read("CSSkillData", "id", skills[0].As<wf::Object>()).AsUInt(), 1005u);
  EXPECT_NE(Call("CSHeroUnit", "get_config", unit).As<herosCfg>(), nullptr);

  // A script writes a field through the same description: the fight then reads the script's slots.
  const wf::FieldInfo* fighting = wf::TypeRegistry::Instance().Find("CSPlayerData")->FindField("Fighting");
  // Passing only the second slot shortens the list from two to one, and the element must unwrap to
  // the slot with location 2.
  fighting->set(model, wf::Value(wf::ValueArray{slots[1]}));
  ASSERT_TRUE(model->Fighting.has_value());
  ASSERT_EQ(model->Fighting->size(), 1u);
  EXPECT_EQ((*model->Fighting)[0]->location, 2u);
  // None empties the optional itself, which differs from storing an empty list.
  fighting->set(model, wf::Value());
  EXPECT_FALSE(model->Fighting.has_value());

  // Replacing: a model of the holder's type takes the place; a wrong type or none leaves the old one.
  auto replacement = std::make_shared<CSBossData>();
  // A raw pointer is enough to compare with while the two refused assignments run; it keeps
  // nothing alive, so it is not used after the real replacement.
  CSBossData* before = CSGameDataMgr::Instance().bossData.get();
  // A CSGuideData is a model too, but not a boss model. Both this and the none below are ignored
  // without an error.
  Call("CSGameDataMgr", "set_bossData", nullptr, {wf::Value(std::make_shared<CSGuideData>())});
  Call("CSGameDataMgr", "set_bossData", nullptr, {wf::Value()});
  EXPECT_EQ(CSGameDataMgr::Instance().bossData.get(), before);
  Call("CSGameDataMgr", "set_bossData", nullptr, {wf::Value(replacement)});
  // Comparing the shared pointers shows that the holder takes the script's object itself instead
  // of copying its contents.
  EXPECT_EQ(CSGameDataMgr::Instance().bossData, replacement);
  EXPECT_EQ(Call("CSGameDataMgr", "get_bossData", nullptr).As<CSBossData>(), replacement.get());
  EXPECT_NE(Call("CSGameDataMgr", "get_dailyData", nullptr).As<CSDailyTurntableData>(), nullptr);
}

// What the script layer may use of the models, by exact name and argument count, and what stays native: a field
// that scripts may write, a config-derived property they only read, an operation on the model that owns it.
TEST_F(DataBindings, ScriptsSeeTheModelMembersTheyUseAndNoOthers) {
  bindings::RegisterData();
  bindings::RegisterDataModels();
  const auto& registry = wf::TypeRegistry::Instance();
  struct Field {
    const char* type;
    const char* name;
    bool writable;
  };
  // Lookups go by name, so the spellings here must follow the registered ones exactly, odd or not.
  // A further script-facing field is held in place by this test only once it has a row.
  for (const Field& f : std::initializer_list<Field>{{"CSHeroUnit", "uuid", true},
                                                     {"CSHeroUnit", "id", true},
                                                     {"CSHeroUnit", "quatily", true},
                                                     {"CSHeroUnit", "godEquipAwakenSkillGradeIDs", true},
                                                     {"CSHeroUnit", "destroy", true},
                                                     {"CSHeroUnit", "crit_hurt", true},
                                                     {"CSHeroUnit", "beHurtAnger", true},
                                                     {"CSHeroUnit", "awakenLv", true},
                                                     {"CSHeroUnit", "ResourcesName", false},
                                                     {"CSHeroUnit", "WithEage", false},
                                                     {"CSHeroUnit", "SoundTackId", false},
                                                     {"CSHeroUnit", "storyID", false},
                                                     {"CSPlayerData", "uPower", true},
                                                     {"CSPlayerData", "currentOtherPlayer", true},
                                                     {"CSAISPlayerData", "unionName", true},
                                                     {"CSAISPlayerData", "vipLv", true},
                                                     {"CSAISPlayerData", "serviceName", true},
                                                     {"CSProvingGroundData", "heroRealInfos", true},
                                                     {"CSCheckPointUnit", "surpEnterCount", true},
                                                     {"CSCheckFinishData", "bossHpPer", true},
                                                     {"CSKruunuData", "attrBuffs", true},
                                                     {"CSGuideData", "finishList", true},
                                                     {"CSShiliBossData", "CurShiliBossUnit", true},
                                                     {"CSFightforData", "monsterIdArr", true},
                                                     {"CSFightforData", "ownCountry", true},
                                                     {"CSCampfightData", "enemyCountry", true}}) {
    const wf::FieldInfo* field = registry.Find(f.type)->FindField(f.name);
    // A missing field ends the test here, because the next line reads through the pointer; a wrong
    // readOnly flag is only recorded, and the loop goes on.
    ASSERT_NE(field, nullptr) << f.type << "." << f.name;
    EXPECT_EQ(!field->readOnly, f.writable) << f.type << "." << f.name;
  }
  // A method is identified by name and argument count together, so changing a parameter list
  // breaks its row even when the name stays.
  struct Operation {
    const char* type;
    const char* name;
    int arity;
  };
  // LoadData and GetHeroUnit appear under more than one type, so a row pins down which model
  // offers the operation as well as its name.
  for (const Operation& op : std::initializer_list<Operation>{{"CSHeroUnit", "get_config", 0},
                                                              {"CSHeroUnit", "Init", 0},
                                                              {"CSPlayerData", "IsPVPRobat", 0},
                                                              {"CSPlayerData", "GetMonsterUnits", 0},
                                                              {"CSPlayerData", "GetLeaderPlusAtt", 0},
                                                              {"CSPlayerData", "GetReinPlusAtts", 0},
                                                              {"CSPlayerData", "GetLearerAttUnit", 1},
                                                              {"CSPlayerData", "GetReinAttUnit", 1},
                                                              {"CSHeroData", "LoadData", 1},
                                                              {"CSHeroData", "UnLoadData", 0},
                                                              {"CSHeroData", "GetHeroUnit", 1},
                                                              {"CSHeroData", "GetHeroInfos", 0},
                                                              {"CSHeroData", "GetFightingHeroUntis", 1},
                                                              {"CSHeroData", "GetFightingHeroUntis2", 0},
                                                              {"CSHeroData", "GetLeaderPlusAtt", 0},
                                                              {"CSHeroData", "GetReinPlusAtts", 0},
                                                              {"CSHeroData", "GetLearerAttUnit", 1},
                                                              {"CSHeroData", "GetReinAttUnit", 1},
                                                              {"CSProvingGroundData", "GetHeroUnit", 1},
                                                              {"CSProvingGroundData", "GetCSPVPRobotNPCLevelById", 1},
                                                              {"CSArenaInterServiceData", "LoadData", 1},
                                                              {"CSKruunuData", "GetBuffAttrDic", 0},
                                                              {"CSGuideData", "CanTriggerNpcHpGuide", 2},
                                                              {"CSFightforData", "GetFightForOtherPlusAtt", 0},
                                                              {"CSCampfightData", "GetMonsterLevel", 2},
                                                              {"CSCampfightData", "GetEnemyAttPlus_fightfor", 0}})
    EXPECT_NE(registry.Find(op.type)->FindMethod(op.name, op.arity), nullptr) << op.type << "." << op.name;

  // Native only: the hero's combat values and shadow columns, the bonus containers, the modes' bonus fields, and the
  // queries that belong to the models rather than to the holder.
  for (auto [type, name] :
       std::initializer_list<std::pair<const char*, const char*>>{{"CSHeroUnit", "phy_def"},
                                                                  {"CSHeroUnit", "mag_def"},
                                                                  {"CSHeroUnit", "residual_hp"},
                                                                  {"CSHeroUnit", "residual_mpPer"},
                                                                  {"CSHeroUnit", "damage_reflect"},
                                                                  {"CSHeroUnit", "real_damage"},
                                                                  {"CSHeroUnit", "destory_per"},
                                                                  {"CSHeroUnit", "anger_initial"},
                                                                  {"CSHeroUnit", "anger_growth"},
                                                                  {"CSHeroUnit", "Shadow_hover"},
                                                                  {"CSHeroUnit", "Shadow_size"},
                                                                  {"CSHeroUnit", "effect_leader"},
                                                                  {"CSPlayerData", "leaderPlusAttList"},
                                                                  {"CSPlayerData", "reinPlusAttDic"},
                                                                  {"CSHeroData", "_heroList"},
                                                                  {"CSHeroData", "leaderPlusAttList"},
                                                                  {"CSFightforData", "addAttributeKey"},
                                                                  {"CSFightforData", "ownAddAttributeValue"},
                                                                  {"CSCampfightData", "monsterList"},
                                                                  {"CSCampfightData", "plusAtt"},
                                                                  {"CSGameDataMgr", "GetHeroUnit"},
                                                                  {"CSGameDataMgr", "GetMonsterUnits"},
                                                                  {"CSGameDataMgr", "IsPVPRobat"}}) {
    const wf::TypeInfo* info = registry.Find(type);
    // Each name is looked up both as a field and as a method, so a native member exposed in either
    // form fails the test. GetHeroUnit is thus barred on CSGameDataMgr although CSHeroData offers
    // it.
    EXPECT_EQ(info->FindField(name), nullptr) << type << "." << name;
    EXPECT_EQ(info->FindMethod(name), nullptr) << type << "." << name;
  }
}

// Every holder field reads as a property that a script may assign a model of the same type; the generated script
// API spells it as one.
TEST_F(DataBindings, EveryHolderFieldIsAScriptPropertyThatTakesAModelOfItsType) {
  bindings::RegisterData();
  bindings::RegisterDataModels();
  auto& holder = CSGameDataMgr::Instance();
  // field is taken by reference, so after the setter runs it shows what the holder now has. M is
  // the model type behind the shared pointer, which lets one lambda serve fields of different
  // model types.
  auto check = [&](const char* name, auto& field) {
    using M = typename std::remove_reference_t<decltype(field)>::element_type;
    // The temporary string lives until the end of the full expression, so its c_str stays valid
    // during the call. The getter must return the holder's own object, not a copy.
    EXPECT_EQ(Call("CSGameDataMgr", (std::string("get_") + name).c_str(), nullptr).template As<M>(), field.get())
        << name;
    auto replacement = std::make_shared<M>();
    Call("CSGameDataMgr", (std::string("set_") + name).c_str(), nullptr, {wf::Value(replacement)});
    EXPECT_EQ(field, replacement) << name;
  };
  // The list is written out by hand: a field added to the holder is covered only once it has a
  // line here, and the text must match the name after get_ and set_.
  check("levelData", holder.levelData);
  check("playerData", holder.playerData);
  check("heroData", holder.heroData);
  check("robData", holder.robData);
  check("storyData", holder.storyData);
  check("kruunuData", holder.kruunuData);
  check("guideData", holder.guideData);
  check("bossData", holder.bossData);
  check("shiliBossData", holder.shiliBossData);
  check("fightforData", holder.fightforData);
  check("dailyData", holder.dailyData);
  check("campfightData", holder.campfightData);
  check("provingGroundData", holder.provingGroundData);
  check("arenaInterServiceData", holder.arenaInterServiceData);

  std::ostringstream api;
  wf::WriteScriptApi(wf::TypeRegistry::Instance(), api);
  const std::string text = api.str();
  const auto holderAt = text.find("public partial class CSGameDataMgr : NativeObject {");
  ASSERT_NE(holderAt, std::string::npos);
  // The text is cut at the first closing brace that stands alone on a line, so that a property of
  // a later class cannot match.
  const std::string holderApi = text.substr(holderAt, text.find("\n}\n", holderAt) - holderAt);
  // The leading space keeps a longer name that merely ends in campfightData from matching.
  const auto property = holderApi.find(" campfightData {");
  ASSERT_NE(property, std::string::npos) << holderApi;
  // The search for a setter starts at the property, so one that stands earlier in the class does
  // not count.
  EXPECT_NE(holderApi.find("set {", property), std::string::npos) << holderApi;
}

// The player's side answers its bonus and line-up queries on its own model; an unknown key gives an empty bonus.
TEST_F(DataBindings, TheHeroModelAnswersItsQueriesForScripts) {
  bindings::RegisterData();
  bindings::RegisterDataModels();
  Json heroes;
  // Heroes 102 and 103 are the whole content of this model, which makes 999 below an unknown id.
  heroes["heroList"] = {HeroJson(102, 1), HeroJson(103, 2)};
  auto* model = CSGameDataMgr::Instance().heroData.get();
  model->LoadData(heroes.dump());
  EXPECT_EQ(Call("CSHeroData", "GetHeroInfos", model).AsArray().size(), 2u);
  EXPECT_TRUE(Call("CSHeroData", "GetHeroUnit", model, {wf::Value(std::uint32_t{999})}).IsNone());
  // The answer is kept in a variable because the pointer taken from it next owns nothing; calling
  // As on the temporary could leave that pointer dangling.
  const wf::Value answer = Call("CSHeroData", "GetLearerAttUnit", model, {wf::Value("attack")});  // owns the bonus
  auto* none = answer.As<CSPlusAtt>();
  ASSERT_NE(none, nullptr);
  // Unlike the missing hero above, a missing bonus is still an object, and it carries the key that
  // was asked for.
  EXPECT_EQ(none->key, "attack");
  EXPECT_EQ(none->value + none->valuePer, 0u);
  // Hero 102 was loaded into heroData only; the proving ground model does not look there and
  // answers none.
  EXPECT_TRUE(Call("CSProvingGroundData", "GetHeroUnit", CSGameDataMgr::Instance().provingGroundData.get(),
                   {wf::Value(std::uint32_t{102})})
                  .IsNone());
  // The level is a plain number, so a robot id that was not loaded gives 0 where the hero lookups
  // give none.
  EXPECT_EQ(Call("CSProvingGroundData", "GetCSPVPRobotNPCLevelById", CSGameDataMgr::Instance().provingGroundData.get(),
                 {wf::Value(std::int32_t{3001})})
                .AsInt(),
            0);
}

}  // namespace
}  // namespace game::testing
