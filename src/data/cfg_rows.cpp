/*
 * Fills typed config rows from text cells and writes rows back out as JSON, both by walking the
 * field list of the row's type description, so neither loop knows a table by name. The macros near
 * the end expand each row list a second time, into the function that registers its fields and into
 * the Init that hands the row to the filling loop.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "data/cell_parse.h"
#include "data/checkpoint_cfg.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/misc_cfg.h"
#include "data/skill_cfg.h"
#include "data/story_cfg.h"
#include "data/unit_cfg.h"

namespace game {

namespace {
struct CsCfgBaseDescription {
  const wf::TypeInfo* info;
  CsCfgBaseDescription() : info(&wf::TypeBuilder<CsCfgBase>("CsCfgBase").info()) {}
};

// Text is the default kind and passes through unparsed. A CfgRowError from one of the parsers is
// left for FillCfgRow, which knows the row and column.
wf::Value ParseCell(wf::ValueKind kind, const std::string& text) {
  switch (kind) {
    case wf::ValueKind::Int: return wf::Value(ParseCellInt(text));
    case wf::ValueKind::UInt: return wf::Value(ParseCellUInt(text));
    case wf::ValueKind::Float: return wf::Value(ParseCellFloat(text));
    case wf::ValueKind::Bool: return wf::Value(ParseCellBool(text));
    default: return wf::Value(text);
  }
}
}  // namespace

const wf::TypeInfo& CsCfgBase::Type() { return *wf::Lazy<CsCfgBaseDescription>().info; }

// The void pointer carries no type, so row must be the very object that type describes, as Init
// ensures by passing its own this and Type(). Fields are set one by one: a throw at the third
// leaves the first two already written.
void FillCfgRow(void* row, const wf::TypeInfo& type, const CfgFieldMap& info) {
  auto idCell = info.find("id");
  for (const wf::FieldInfo& field : type.fields()) {
    auto cell = info.find(field.name);
    // With id cell 7, a buff row lacking range reports "buffCfg id 7: no column 'range'". Without
    // an id cell the id reads as "?".
    std::string where = type.name() + " id " + (idCell == info.end() ? std::string("?") : idCell->second);
    if (cell == info.end()) throw CfgRowError(where + ": no column '" + field.name + "'");
    try {
      field.set(row, ParseCell(field.kind, cell->second));
    } catch (const CfgRowError& e) {
      throw CfgRowError(where + ", column '" + field.name + "': " + e.what());
    }
  }
}

std::string CfgRowJson(const CsCfgBase& row) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  const wf::TypeInfo* type = row.GetTypeInfo();
  for (const wf::FieldInfo& field : type->fields()) {
    wf::Value v = field.get(dynamic_cast<const void*>(&row));  // the most derived object, as the field expects
    switch (v.kind()) {
      case wf::ValueKind::Int: out[field.name] = v.AsInt(); break;
      case wf::ValueKind::UInt: out[field.name] = v.AsUInt(); break;
      case wf::ValueKind::Float: out[field.name] = v.AsFloat(); break;
      case wf::ValueKind::Bool: out[field.name] = v.AsBool(); break;
      default: out[field.name] = v.ToText(); break;
    }
  }
  return out.dump();
}

void DescribeCfgRows() {
  // Asking for the type is what registers it, so the result is dropped.
  for (const CfgTableEntry& table : CfgTables()) (void)table.type();
}

#define WF_CFG_REGISTER(type, name) builder.Field(#name, &Row::name);
// The Row alias lets WF_CFG_REGISTER name the class without being told the table.
#define WF_CFG_DEFINE(table)                                               \
  template <>                                                              \
  void DescribeCfgRow<table##Cfg>(wf::TypeBuilder<table##Cfg> & builder) { \
    using Row = table##Cfg;                                                \
    WF_CFG_##table(WF_CFG_REGISTER)                                        \
  }                                                                        \
  void table##Cfg::Init(const CfgFieldMap& info) { FillCfgRow(this, Type(), info); }

WF_CFG_DEFINE(all_config)
WF_CFG_DEFINE(asset_shared)
WF_CFG_DEFINE(barrierGate)
WF_CFG_DEFINE(buff)
WF_CFG_DEFINE(cameraShot)
WF_CFG_DEFINE(ChannelConfig)
WF_CFG_DEFINE(checkpoint)
WF_CFG_DEFINE(demoStory)
WF_CFG_DEFINE(effect)
WF_CFG_DEFINE(element)
WF_CFG_DEFINE(enemy_drop)
WF_CFG_DEFINE(friendNpc)
WF_CFG_DEFINE(guide)
WF_CFG_DEFINE(HeroEmbattle)
WF_CFG_DEFINE(heros)
WF_CFG_DEFINE(JJCCoefficient)
WF_CFG_DEFINE(monsters)
WF_CFG_DEFINE(npcAI)
WF_CFG_DEFINE(npcAIBehavior)
WF_CFG_DEFINE(npcAICondition)
WF_CFG_DEFINE(Pets)
WF_CFG_DEFINE(portal)
WF_CFG_DEFINE(skill)
WF_CFG_DEFINE(skill_upgrade)
WF_CFG_DEFINE(Sound)
WF_CFG_DEFINE(Story)
WF_CFG_DEFINE(superskill)
WF_CFG_DEFINE(taixuTip)
WF_CFG_DEFINE(TextString)
WF_CFG_DEFINE(towerbuff)
WF_CFG_DEFINE(UIEffect)

}  // namespace game
