#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/model_fixture.h"
#include "data/skill_cfg.h"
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

}  // namespace
}  // namespace game::testing
