// Reading "Data/allcfgs": the loader thread splits the file into tables and row blobs and indexes the keys; no
// cell is decoded here. Every count and length is checked against the bytes left before anything is reserved, so
// a hostile file fails the load instead of exhausting memory or passing as zero-filled rows.
#include <chrono>
#include <cmath>
#include <exception>
#include <string>

#include "core/read_file_tool.h"
#include "data/cell_parse.h"
#include "data/data_log.h"
#include "data/js_db_mgr.h"
#include "data/thread_name.h"
#include "platform/base/threads.h"

namespace game {

namespace {

constexpr std::size_t kMinColumnBytes = 2 + 4;  // an empty name and a type code
constexpr std::size_t kMinRowBytes = 4 + 4;     // a key and a length

std::int32_t ReadCount(ByteReadArray& reader, const std::string& table, const char* what, std::size_t minEach) {
  std::int32_t count = reader.ReadInt();
  if (count < 0 || static_cast<std::uint64_t>(count) * minEach > reader.Remaining())
    throw TableStoreError("table " + table + ": " + what + " count " + std::to_string(count) + " does not fit in the " +
                          std::to_string(reader.Remaining()) + " bytes left");
  return count;
}

void ReadTable(ByteReadArray& reader, const std::shared_ptr<const Bytes>& file, TabData& tab, const std::string& name,
               std::atomic<float>* progress) {
  std::int32_t columns = ReadCount(reader, name, "column", kMinColumnBytes);
  if (columns == 0) throw TableStoreError("table " + name + " has no columns");
  tab.Init(columns);
  for (std::int32_t c = 0; c < columns; ++c) {
    tab.fieldNameList.push_back(reader.ReadUTF());
    tab.fieldTypeList.push_back(reader.ReadInt());
  }
  std::int32_t rows = ReadCount(reader, name, "row", kMinRowBytes);
  tab.keys.reserve(static_cast<std::size_t>(rows));
  tab.infos.reserve(static_cast<std::size_t>(rows));
  tab.tabDic.reserve(static_cast<std::size_t>(rows));
  const float length = static_cast<float>(reader.Length());
  for (std::int32_t r = 0; r < rows; ++r) {
    std::int32_t key = reader.ReadInt();
    if (!tab.tabDic.emplace(key, r).second)
      throw TableStoreError("table " + name + ": key " + std::to_string(key) + " repeats");
    tab.keys.push_back(key);
    std::int32_t size = reader.ReadInt();
    if (size < 0 || static_cast<std::size_t>(size) > reader.Remaining())
      throw TableStoreError("table " + name + ": row " + std::to_string(key) + " declares " + std::to_string(size) +
                            " bytes but " + std::to_string(reader.Remaining()) + " are left");
    std::size_t offset = static_cast<std::size_t>(reader.Postion());
    tab.infos.emplace_back(file, offset, static_cast<std::size_t>(size));
    reader.set_Postion(reader.Postion() + size);
    if (progress) progress->store(static_cast<float>(reader.Postion()) / length, std::memory_order_relaxed);
  }
}

}  // namespace

TableMap JsDBMgr::Parse(std::shared_ptr<const Bytes> file, std::atomic<float>* progress) {
  if (!file) throw TableStoreError("no table store data");
  ByteReadArray reader(file);
  TableMap tables;
  // A single byte after the last table is ignored; two or more start another table.
  while (reader.Postion() < reader.Length() - 1) {
    std::string name = reader.ReadUTF();
    reader.ReadInt();  // reserved
    auto tab = std::make_unique<TabData>();
    ReadTable(reader, file, *tab, name, progress);
    if (!tables.emplace(name, std::move(tab)).second) throw TableStoreError("table " + name + " appears twice");
  }
  return tables;
}

JsDBState::JsDBState() {
  ConfigBlobCache& cache = ReadFileTool::Cache();  // lazy state is reached on the main thread only
  datalog::Prepare();
  loader = std::thread([this, &cache, held = wf::HeldWork::Take()] {
    SetCurrentThreadName("LoadAllTable");
    LoadBody(cache);
  });
}

JsDBState::~JsDBState() {
  if (loader.joinable()) loader.join();
}

void JsDBState::LoadBody(ConfigBlobCache& cache) {
  auto started = std::chrono::steady_clock::now();  // a stopwatch for the log line only
  try {
    allInfoDic = JsDBMgr::Parse(cache.Take("Data/allcfgs"), &progress);
  } catch (const std::exception& e) {
    allInfoDic.clear();
    failure = std::string("the config table store cannot be loaded: ") + e.what();
    datalog::Error(failure);
    failed.store(true, std::memory_order_release);
    return;
  }
  progress.store(1, std::memory_order_relaxed);
  inited.store(true, std::memory_order_release);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  datalog::Engine("load all cfg: " + CellFloatText(static_cast<float>(ms) * 0.001f));
}

}  // namespace game
