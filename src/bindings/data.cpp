// The game data scripts call: the table store, the typed rows and their cache, the formulas and enumerations.
#include "bindings/bindings.h"
#include "bindings/locator_manager.h"
#include "data/checkpoint_cfg.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/formula.h"
#include "data/game_enums.h"
#include "data/js_db_mgr.h"
#include "data/misc_cfg.h"
#include "data/skill_cfg.h"
#include "data/story_cfg.h"
#include "data/unit_cfg.h"
#include "platform/base/type_info.h"

namespace game::bindings {

namespace {

bool Inited() { return JsDBMgr::inited(); }
float Progress() { return JsDBMgr::progress(); }
std::int32_t GetCount(std::string tabName) { return JsDBMgr::GetCount(tabName); }
std::string GetInfo(std::string tabName, std::int32_t id) { return JsDBMgr::GetInfo(tabName, id); }
void Clear() { JsDBMgr::Clear(); }
wf::ValueArray GetCsList() { return {}; }
void Load(wf::ValueArray tabList) { (void)tabList; }

// An unknown table gives an empty list here: a script array cannot be told apart from none.
wf::ValueArray GetKeys(std::string tabName) {
  const std::vector<std::int32_t>* keys = JsDBMgr::GetKeys(tabName);
  if (!keys) return {};
  return wf::ValueArray(keys->begin(), keys->end());
}

// The row as [name, text, name, text, ...]: the store's column map, in no fixed order.
wf::ValueArray GetCsInfo(std::string tabName, std::int32_t id) {
  CfgFieldMap* info = JsDBMgr::GetCsInfo(tabName, id);
  wf::ValueArray out;
  if (!info) return out;
  for (const auto& [name, text] : *info) {
    out.emplace_back(name);
    out.emplace_back(text);
  }
  return out;
}

// The cache's getters are instance methods on the script side (`KRN.CfgDataMgr.GetskillCfg(id)`); the cache is one
// instance, which its stand-in stands for.
using CfgCache = LocatorManager<CSDatacfgManager>;

template <class T, T* (CSDatacfgManager::*Get)(std::int32_t)>
wf::Ref<T> Row(CfgCache*, std::int32_t id) {
  return wf::Ref<T>((CSDatacfgManager::Instance().*Get)(id));
}

// The rows in the order they were cached.
template <class T, CfgDic<T>& (CSDatacfgManager::*Get)()>
wf::ValueArray Rows(CfgCache*) {
  wf::ValueArray out;
  for (auto [id, row] : (CSDatacfgManager::Instance().*Get)()) out.emplace_back(row);
  return out;
}

// hp, attack, phy_def, mag_def.
wf::ValueArray ComputReinPlusAtt(std::uint32_t hp, std::uint32_t attack, std::uint32_t phy, std::uint32_t mag,
                                 std::int32_t ratio) {
  Formula::PlusAtt p = Formula::ComputReinPlusAtt(hp, attack, phy, mag, ratio);
  return {wf::Value(p.hp), wf::Value(p.attack), wf::Value(p.phy_def), wf::Value(p.mag_def)};
}

}  // namespace

void RegisterData() {
  DescribeGameEnums();
  DescribeCfgRows();
  wf::TypeBuilder<JsDBMgr>("JsDBMgr", wf::TypeKind::Static)
      .Method<&Inited>("inited")
      .Method<&Progress>("progress")
      .Method<&GetCount>("GetCount")
      .Method<&GetKeys>("GetKeys")
      .Method<&GetInfo>("GetInfo")
      .Method<&GetCsInfo>("GetCsInfo")
      .Method<&Clear>("Clear")
      .Method<&GetCsList>("GetCsList")
      .Method<&Load>("Load");
  wf::TypeBuilder<CfgCache> cache("CSDatacfgManager");
#define WF_CFG_BIND(table)                                                                  \
  cache.MethodOf<&Row<table##Cfg, &CSDatacfgManager::Get##table##Cfg>>("Get" #table "Cfg"); \
  cache.MethodOf<&Rows<table##Cfg, &CSDatacfgManager::Get##table##Cfg##Dic>>("Get" #table "CfgDic");
  WF_CFG_TABLES(WF_CFG_BIND)
#undef WF_CFG_BIND
  wf::TypeBuilder<Formula>("Formula", wf::TypeKind::Static)
      .Method<&ComputReinPlusAtt>("ComputReinPlusAtt")
      .Method<&Formula::ComputStarUpGrowUp>("ComputStarUpGrowUp")
      .Method<&Formula::ComputStarUpGrowUpAdd>("ComputStarUpGrowUpAdd")
      .Method<&Formula::ComputStarUpCurAtt>("ComputStarUpCurAtt")
      .Method<&Formula::ComputHeroTrainUpperlimit>("ComputHeroTrainUpperlimit");
}

}  // namespace game::bindings
