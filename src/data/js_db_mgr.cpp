/*
 * Answers table queries from the game once the loader has set inited, and decodes a row's cells
 * only when that row is asked for. JsDBMgr finds the table by name, and TabData finds the row by
 * id, rewinds its blob and reads the cells in column order. The text buffer, the column map and
 * each table's row cursor are shared between calls, so row reads must not overlap.
 */
#include "data/js_db_mgr.h"

#include <exception>

#include "data/cell_parse.h"
#include "data/data_log.h"
#include "platform/base/application.h"

namespace game {

namespace {

// The first call builds the state and so starts the loader; even a mere inited() poll does that.
JsDBState& State() { return wf::Lazy<JsDBState>(); }

// Tables exist for readers only once the loader has finished; before that every table is unknown.
TabData* FindTable(const std::string& tabName) {
  JsDBState& state = State();
  // Has to precede the map lookup, since the loader may still be filling the map until the flag is
  // set.
  if (!state.inited.load(std::memory_order_acquire)) return nullptr;
  auto it = state.allInfoDic.find(tabName);
  return it == state.allInfoDic.end() ? nullptr : it->second.get();
}

void LogMissingTable(const std::string& tabName) { datalog::ErrorWithStack("没有" + tabName + "表的数据"); }

}  // namespace

void TabData::Init(std::int32_t col) {
  colNum = col;
  fieldNameList.clear();
  fieldTypeList.clear();
  fieldNameList.reserve(static_cast<std::size_t>(col));
  fieldTypeList.reserve(static_cast<std::size_t>(col));
}

// Reads at the cursor, not at a stored offset; index only selects the type. Columns must therefore
// be read in order from 0, with curRow set.
std::string TabData::ReadField(std::int32_t index) {
  switch (static_cast<CellType>(fieldTypeList[static_cast<std::size_t>(index)])) {
    case CellType::Int: return std::to_string(curRow->ReadInt());
    case CellType::UInt: return std::to_string(curRow->ReadUInt32());
    case CellType::Text: return curRow->ReadUTF();
    case CellType::Bool: return curRow->ReadBoolean() ? "True" : "False";
    case CellType::Float: return CellFloatText(curRow->ReadFloat());
  }
  return {};  // an unknown code reads nothing, and the next cell starts where this one would have
}

std::string TabData::GetInfoNew(std::int32_t id) {
  auto it = tabDic.find(id);
  if (it == tabDic.end()) return {};
  std::string& sb = State().sb;
  curRow = &infos[static_cast<std::size_t>(it->second)];
  // The blob remembers where the last read stopped, so each read starts by rewinding it.
  curRow->set_Postion(0);
  sb.clear();
  // A destructor resets the cursor, so it is also cleared when a cell read throws.
  struct Done {
    TabData* self;
    ~Done() { self->curRow = nullptr; }
  } done{this};
  // The first cell stands outside the loop so that separators fall only between cells: 7 and abc
  // give 7`|'abc.
  sb += ReadField(0);
  for (std::int32_t i = 1; i < colNum; ++i) {
    sb += kRowSeparator;
    sb += ReadField(i);
  }
  std::string text = std::move(sb);
  sb.clear();
  return text;
}

CfgFieldMap* TabData::GetCsInfo(std::int32_t id) {
  auto it = tabDic.find(id);
  if (it == tabDic.end()) return nullptr;
  CfgFieldMap& infoDic = State().infoDic;
  infoDic.clear();
  curRow = &infos[static_cast<std::size_t>(it->second)];
  curRow->set_Postion(0);
  struct Done {
    TabData* self;
    ~Done() { self->curRow = nullptr; }
  } done{this};
  // Outside the try block: a failure in the first column reaches the caller, while later ones are
  // logged and the loop goes on.
  infoDic.emplace(fieldNameList[0], ReadField(0));
  for (std::int32_t i = 1; i < colNum; ++i) {
    const std::string& name = fieldNameList[static_cast<std::size_t>(i)];
    try {
      // The cell is read before the insertion is tried, so a repeated name still moves the cursor
      // past its cell. The first value stays, and the throw is caught just below and logged.
      if (!infoDic.emplace(name, ReadField(i)).second) throw TableStoreError("column " + name + " repeats");
    } catch (const std::exception&) {
      datalog::ErrorWithStack("id:" + std::to_string(id) + " name:" + name);
    }
  }
  return &infoDic;
}

bool JsDBMgr::inited() { return State().inited.load(std::memory_order_acquire); }
bool JsDBMgr::failed() { return State().failed.load(std::memory_order_acquire); }
std::string JsDBMgr::failure() { return failed() ? State().failure : std::string(); }
// Relaxed is enough because no other data is read on the strength of this number.
float JsDBMgr::progress() { return State().progress.load(std::memory_order_relaxed); }

// 0 can mean an empty table, an unknown one, or a load that has not finished.
std::int32_t JsDBMgr::GetCount(const std::string& tabName) {
  TabData* table = FindTable(tabName);
  return table ? static_cast<std::int32_t>(table->keys.size()) : 0;
}

const std::vector<std::int32_t>* JsDBMgr::GetKeys(const std::string& tabName) {
  TabData* table = FindTable(tabName);
  return table ? &table->keys : nullptr;
}

TabData* JsDBMgr::GetTable(const std::string& tabName) { return FindTable(tabName); }

// An unknown table is logged, but an unknown id gives an empty text silently.
std::string JsDBMgr::GetInfo(const std::string& tabName, std::int32_t id) {
  TabData* table = FindTable(tabName);
  if (!table) {
    LogMissingTable(tabName);
    return {};
  }
  return table->GetInfoNew(id);
}

CfgFieldMap* JsDBMgr::GetCsInfo(const std::string& tabName, std::int32_t id) {
  TabData* table = FindTable(tabName);
  if (!table) {
    LogMissingTable(tabName);
    return nullptr;
  }
  return table->GetCsInfo(id);
}

// Does nothing before inited is set, leaving the loader's map alone. Afterwards inited stays true,
// tables count as unknown, and pointers from GetTable() or GetKeys() dangle.
void JsDBMgr::Clear() {
  JsDBState& state = State();
  if (state.inited.load(std::memory_order_acquire)) state.allInfoDic.clear();
}

// A thread can be joined only once; the test lets repeated calls return at once.
void JsDBMgr::WaitForLoad() {
  JsDBState& state = State();
  if (state.loader.joinable()) state.loader.join();
}

}  // namespace game
