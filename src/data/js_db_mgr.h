// The config table store: every table of "Data/allcfgs", read once on the loader thread "LoadAllTable" into
// per-row blobs that are decoded only when a row is asked for (as joined text for scripts, or as a column map for
// the typed rows).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "data/byte_array.h"
#include "data/cs_cfg_base.h"

namespace game {

class ConfigBlobCache;

// The store's file is broken: a count or length that is negative or runs past the data, a repeated table or key.
class TableStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Column type codes of the file.
enum class CellType : std::int32_t { Int = 1, UInt = 2, Text = 3, Bool = 4, Float = 5 };

// Joins the cells of a row in its text form.
inline constexpr const char* kRowSeparator = "`|'";

class TabData {
 public:
  TabData() = default;
  void Init(std::int32_t col);

  // The row as one text, cells joined by kRowSeparator; empty when the key is unknown.
  std::string GetInfoNew(std::int32_t id);
  // The row as column name -> cell text: the store's one shared map, refilled by the next call on any table; null
  // when the key is unknown.
  CfgFieldMap* GetCsInfo(std::int32_t id);

  std::vector<std::string> fieldNameList;
  std::vector<std::int32_t> fieldTypeList;
  std::vector<std::int32_t> keys;
  std::vector<ByteReadArray> infos;
  std::int32_t colNum = 1;
  std::unordered_map<std::int32_t, std::int32_t> tabDic;

 private:
  std::string ReadField(std::int32_t index);
  ByteReadArray* curRow = nullptr;
};

using TableMap = std::unordered_map<std::string, std::unique_ptr<TabData>>;

class JsDBMgr {
 public:
  static bool inited();
  // The load failed: the cause is logged and kept in failure(); inited stays false.
  static bool failed();
  static std::string failure();
  static float progress();

  static std::int32_t GetCount(const std::string& tabName);
  static const std::vector<std::int32_t>* GetKeys(const std::string& tabName);
  static std::string GetInfo(const std::string& tabName, std::int32_t id);
  static CfgFieldMap* GetCsInfo(const std::string& tabName, std::int32_t id);
  static TabData* GetTable(const std::string& tabName);
  static void Clear();
  static std::vector<std::string> GetCsList() { return {}; }
  static void Load(const std::vector<std::string>& tabList) { (void)tabList; }

  // Blocks until the loader thread has ended (tools and tests; the game polls inited instead).
  static void WaitForLoad();

  // The loader's body: splits a whole file into tables. `progress` (may be null) follows the read position.
  static TableMap Parse(std::shared_ptr<const Bytes> file, std::atomic<float>* progress = nullptr);
};

// The store's state for one game; made by the first use of JsDBMgr, which starts the loader.
struct JsDBState {
  explicit JsDBState();
  ~JsDBState();
  void LoadBody(ConfigBlobCache& cache);

  TableMap allInfoDic;
  std::atomic<float> progress{0};
  std::atomic<bool> inited{false};
  std::atomic<bool> failed{false};
  std::string failure;
  std::string sb;
  CfgFieldMap infoDic;
  std::thread loader;
};

}  // namespace game
