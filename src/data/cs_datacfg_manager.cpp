#include "data/cs_datacfg_manager.h"

#include "data/checkpoint_cfg.h"
#include "data/combat_cfg.h"
#include "data/js_db_mgr.h"
#include "data/misc_cfg.h"
#include "data/skill_cfg.h"
#include "data/story_cfg.h"
#include "data/unit_cfg.h"
#include "platform/base/application.h"

namespace game {

CSDatacfgManager& CSDatacfgManager::Instance() { return wf::Lazy<CSDatacfgManager>(); }

template <class T>
std::shared_ptr<T> CSDatacfgManager::LoadCfg(const std::string& tabName, std::int32_t id) {
  CfgFieldMap* info = JsDBMgr::GetCsInfo(tabName, id);
  if (!info) return nullptr;
  auto row = std::make_shared<T>();
  row->Init(*info);  // copies every cell now: the store refills the same map on its next call
  return row;
}

template <class T>
void CSDatacfgManager::LoadTab(const std::string& tabName, CfgDic<T>& cfgDic) {
  const std::vector<std::int32_t>* keys = JsDBMgr::GetKeys(tabName);
  if (!keys) return;
  for (std::int32_t key : *keys) {
    if (cfgDic.ContainsKey(key)) continue;
    // Added under its key without comparing the row's own id: the map getter trusts the table's keys.
    if (auto row = LoadCfg<T>(tabName, key)) cfgDic.Add(key, std::move(row));
  }
}

template <class T>
T* CSDatacfgManager::GetRow(CfgDic<T>& dic, std::int32_t id) {
  if (T* row = dic.Find(id)) return row;
  auto row = LoadCfg<T>(T::kTableName, id);
  if (!row || row->id != id) return nullptr;
  T* raw = row.get();
  dic.Add(id, std::move(row));
  return raw;
}

template <class T>
CfgDic<T>& CSDatacfgManager::GetDic(CfgDic<T>& dic) {
  if (static_cast<std::int32_t>(dic.size()) < JsDBMgr::GetCount(T::kTableName)) LoadTab<T>(T::kTableName, dic);
  return dic;
}

// The argument is pasted into names, never used as an expression.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define WF_CFG_GETTERS(table)                                                                            \
  table##Cfg* CSDatacfgManager::Build##table##Cfg(std::int32_t id) { return GetRow(table##CfgDic, id); } \
  CfgDic<table##Cfg>& CSDatacfgManager::Get##table##Cfg##Dic() { return GetDic(table##CfgDic); }
// NOLINTEND(bugprone-macro-parentheses)
WF_CFG_TABLES(WF_CFG_GETTERS)
#undef WF_CFG_GETTERS

std::span<const CfgTableEntry> CfgTables() {
#define WF_CFG_ENTRY(table) {table##Cfg::kTableName, &table##Cfg::Type},
  static constexpr CfgTableEntry kTables[] = {WF_CFG_TABLES(WF_CFG_ENTRY)};
#undef WF_CFG_ENTRY
  return kTables;
}

}  // namespace game
