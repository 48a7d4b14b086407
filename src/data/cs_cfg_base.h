// The base of every typed config row, and the frame the row lists of *_cfg.h expand into. A row type is declared
// by one list of (type, column) pairs; that list makes its fields and registers them with the type description,
// and Init fills a row from the table store's column-to-text map through that description.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/base/application.h"
#include "platform/base/object.h"
#include "platform/base/type_info.h"

namespace game {

// Column name to cell text, as the table store hands a row out.
using CfgFieldMap = std::unordered_map<std::string, std::string>;

// A cell that does not parse as its field's type, or a declared column the row lacks.
class CfgRowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using cfg_int = std::int32_t;
using cfg_uint = std::uint32_t;
using cfg_float = float;
using cfg_bool = bool;
using cfg_text = std::string;

class CsCfgBase : public wf::Object {
 public:
  CsCfgBase() = default;
  ~CsCfgBase() override = default;
  virtual void Init(const CfgFieldMap& info) { (void)info; }
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
};

// Sets every field that `type` lists from the cell of the same name. Throws CfgRowError naming the row and column.
void FillCfgRow(void* row, const wf::TypeInfo& type, const CfgFieldMap& info);

// The row as a JSON object of its declared fields, in declaration order (for the script layer and tools).
std::string CfgRowJson(const CsCfgBase& row);

// Registers every typed row's description (tools that list all types call it; rows register on first use anyway).
void DescribeCfgRows();

// Specialised once per row type by the row lists (see cfg_rows.cpp).
template <class T>
void DescribeCfgRow(wf::TypeBuilder<T>& builder);

// A row type's description, registered once per game on first use.
template <class T>
struct CfgRowDescription {
  const wf::TypeInfo* info;
  CfgRowDescription() {
    wf::TypeBuilder<T> builder(T::kTypeName);
    builder.Base(CsCfgBase::Type());
    DescribeCfgRow<T>(builder);
    info = &builder.info();
  }
};

template <class T>
const wf::TypeInfo& CfgRowType() {
  return *wf::Lazy<CfgRowDescription<T>>().info;
}

#define WF_CFG_DECLARE(type, name) cfg_##type name{};
#define WF_CFG_ROW(table)                                                       \
  class table##Cfg : public CsCfgBase {                                         \
   public:                                                                      \
    static constexpr const char* kTableName = #table;                           \
    static constexpr const char* kTypeName = #table "Cfg";                      \
    WF_CFG_##table(WF_CFG_DECLARE) void Init(const CfgFieldMap& info) override; \
    static const wf::TypeInfo& Type() { return CfgRowType<table##Cfg>(); }      \
    const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }        \
  };

}  // namespace game
