// The typed config cache: one id-to-row map per table, rows parsed once from the table store on first ask and
// kept for the run. Reached as CSDatacfgManager::Instance() until the service locator hands it out.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wf {
class TypeInfo;
}

namespace game {

#define WF_CFG_TABLES(X) \
  X(all_config)          \
  X(asset_shared)        \
  X(barrierGate)         \
  X(buff)                \
  X(cameraShot)          \
  X(ChannelConfig)       \
  X(checkpoint)          \
  X(demoStory)           \
  X(effect)              \
  X(element)             \
  X(enemy_drop)          \
  X(friendNpc)           \
  X(guide)               \
  X(HeroEmbattle)        \
  X(heros)               \
  X(JJCCoefficient)      \
  X(monsters)            \
  X(npcAI)               \
  X(npcAIBehavior)       \
  X(npcAICondition)      \
  X(Pets)                \
  X(portal)              \
  X(skill)               \
  X(skill_upgrade)       \
  X(Sound)               \
  X(Story)               \
  X(superskill)          \
  X(taixuTip)            \
  X(TextString)          \
  X(towerbuff)           \
  X(UIEffect)

#define WF_CFG_FORWARD(table) class table##Cfg;
WF_CFG_TABLES(WF_CFG_FORWARD)
#undef WF_CFG_FORWARD

// Every typed table: its name in the store and its row type's description (for tools that write the store).
struct CfgTableEntry {
  const char* name;
  const wf::TypeInfo& (*type)();
};
std::span<const CfgTableEntry> CfgTables();

// Rows by id; enumerates in the order the rows were cached (the combo skill list takes its order from it).
template <class T>
class CfgDic {
 public:
  using Entry = std::pair<std::int32_t, T*>;
  T* Find(std::int32_t id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : it->second.get();
  }
  bool ContainsKey(std::int32_t id) const { return rows_.count(id) != 0; }
  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  auto begin() const { return order_.begin(); }
  auto end() const { return order_.end(); }
  void Add(std::int32_t id, std::shared_ptr<T> row) {
    T* raw = row.get();
    if (rows_.emplace(id, std::move(row)).second) order_.emplace_back(id, raw);
  }
  // Forgets every row; a later map read builds them again from the store.
  void Clear() {
    rows_.clear();
    order_.clear();
  }
  std::shared_ptr<T> Shared(std::int32_t id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<std::int32_t, std::shared_ptr<T>> rows_;
  std::vector<Entry> order_;
};

class CSDatacfgManager {
 public:
  // The single cache of this game, made on first use.
  static CSDatacfgManager& Instance();

#define WF_CFG_GETTERS(table)                                               \
  /* A cached row is one look-up; a missing one is built from the store. */ \
  table##Cfg* Get##table##Cfg(std::int32_t id) {                            \
    if (table##Cfg* row = table##CfgDic.Find(id)) return row;               \
    return Build##table##Cfg(id);                                           \
  }                                                                         \
  CfgDic<table##Cfg>& Get##table##Cfg##Dic();                               \
  table##Cfg* Build##table##Cfg(std::int32_t id);
  WF_CFG_TABLES(WF_CFG_GETTERS)
#undef WF_CFG_GETTERS

#define WF_CFG_MAPS(table) CfgDic<table##Cfg> table##CfgDic;
  WF_CFG_TABLES(WF_CFG_MAPS)
#undef WF_CFG_MAPS

 private:
  template <class T>
  static std::shared_ptr<T> LoadCfg(const std::string& tabName, std::int32_t id);
  template <class T>
  static void LoadTab(const std::string& tabName, CfgDic<T>& cfgDic);
  template <class T>
  static T* GetRow(CfgDic<T>& dic, std::int32_t id);
  template <class T>
  static CfgDic<T>& GetDic(CfgDic<T>& dic);
};

}  // namespace game
