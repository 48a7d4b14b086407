// The table store's load splits a file into rows; its baseline copies the same rows into a reserved hash map.
// A cached typed row is one map look-up; its baseline is a plain id-to-pointer map.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "../ratio.h"
#include "core/read_file_tool.h"
#include "data/byte_array.h"
#include "data/cs_datacfg_manager.h"
#include "data/js_db_mgr.h"
#include "data/skill_cfg.h"
#include "platform/base/application.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 30;

// Where a row's payload lies in the file: the offset counts from the file's first byte and points
// past the row's key and length.
struct RowSpan {
  std::int32_t key;
  std::size_t offset, size;
};

struct TableFile {
  std::shared_ptr<const game::Bytes> bytes;
  std::vector<RowSpan> rows;
};

// One table of kRows rows: an id, then ints, floats and short texts in turn.
const TableFile& BigTable() {
  // Built once on first use and kept for the whole run, so both load benchmarks work on the same
  // bytes and neither times the building.
  static const TableFile file = [] {
    game::ByteWriteArray out;
    out.WriteUTF("big");
    out.WriteInt(0);
    out.WriteInt(kColumns);
    for (int c = 0; c < kColumns; ++c) {
      out.WriteUTF(c == 0 ? "id" : "col" + std::to_string(c));
      // The type code follows c % 3: 0 gives 1, 1 gives 3 and 2 gives 5, so col1 is text, col2
      // float and col3 int. The cells written below choose by the same remainder and must stay in
      // step with it.
      out.WriteInt(c == 0 ? 1 : 1 + c % 3 * 2);  // int, text, float
    }
    out.WriteInt(kRows);
    TableFile result;
    for (int r = 0; r < kRows; ++r) {
      // The row is encoded on its own first because its length has to be written ahead of its
      // bytes.
      game::ByteWriteArray row;
      row.WriteInt(r);
      for (int c = 1; c < kColumns; ++c) {
        if (c % 3 == 0) row.WriteInt(r * c);
        if (c % 3 == 1) row.WriteUTF("cell" + std::to_string(c));
        if (c % 3 == 2) row.WriteFloat(static_cast<float>(r) * 0.5f);
      }
      out.WriteInt(r);
      out.WriteInt(row.Length());
      // Taken after the key and length are written and before the payload, so the current length
      // of the output is exactly the payload's offset. Moving this line would shift every span the
      // baseline copies.
      result.rows.push_back({r, static_cast<std::size_t>(out.Length()), static_cast<std::size_t>(row.Length())});
      out.WriteBytes(&row.bytes());
    }
    result.bytes = std::make_shared<const game::Bytes>(out.bytes());
    return result;
  }();
  return file;
}

// The parsed tables go out of scope inside the loop, so freeing them is timed too, as it is for
// the baseline's map.
void TableLoad(benchmark::State& state) {
  const TableFile& file = BigTable();
  for (auto _ : state) {
    game::TableMap tables = game::JsDBMgr::Parse(file.bytes);
    benchmark::DoNotOptimize(tables);
  }
}

void TableLoadBaseline(benchmark::State& state) {
  const TableFile& file = BigTable();
  const std::uint8_t* data = file.bytes->data();
  for (auto _ : state) {
    // Keys are the ids as text and each row gets its own copy of its bytes. Reserving for all
    // 100000 rows first keeps rehashing out of the time.
    std::unordered_map<std::string, std::vector<std::uint8_t>> rows;
    rows.reserve(file.rows.size());
    for (const RowSpan& row : file.rows)
      rows.emplace(std::to_string(row.key), std::vector<std::uint8_t>(data + row.offset, data + row.offset + row.size));
    benchmark::DoNotOptimize(rows);
  }
}

WF_BENCH_RATIO(table_load, TableLoad, TableLoadBaseline, 1.0);

constexpr int kLookupRows = 1000;

std::vector<std::int32_t> LookupOrder() {
  std::vector<std::int32_t> ids;
  // 7919 shares no factor with 1000, so each run of 1000 steps visits every id from 1 to 1000 once
  // in scattered order: 1, 920, 839 and so on. The list holds each id four times, and the largest
  // product, 3999 * 7919, still fits an int.
  for (int i = 0; i < kLookupRows * 4; ++i) ids.push_back(1 + (i * 7919) % kLookupRows);
  return ids;
}

// Times 4000 typed look-ups an iteration. The data is set and the load waited for before the cache
// is filled, and every id looked up has been added, so the loop measures hits only.
void RowLookup(benchmark::State& state) {
  wf::Application::Reset();
  game::ByteWriteArray out;
  out.WriteUTF("skill");
  out.WriteInt(0);
  out.WriteInt(1);
  out.WriteUTF("id");
  out.WriteInt(1);
  out.WriteInt(kLookupRows);
  for (int id = 1; id <= kLookupRows; ++id) {
    out.WriteInt(id);
    // The row's payload is its one int column, four bytes long.
    out.WriteInt(4);
    out.WriteInt(id);
  }
  game::ReadFileTool::SetData({{"Data/allcfgs.bytes", out.bytes()}});
  game::JsDBMgr::WaitForLoad();
  auto& cache = game::CSDatacfgManager::Instance();
  // Only the id column is in this store, so rows are made directly, as the cache would have parsed them.
  for (int id = 1; id <= kLookupRows; ++id) {
    auto row = std::make_shared<game::skillCfg>();
    row->id = id;
    cache.skillCfgDic.Add(id, row);
  }
  std::vector<std::int32_t> ids = LookupOrder();
  for (auto _ : state)
    for (std::int32_t id : ids) benchmark::DoNotOptimize(cache.GetskillCfg(id));
  wf::Application::Reset();
}

void RowLookupBaseline(benchmark::State& state) {
  std::vector<std::unique_ptr<game::skillCfg>> owned;
  std::unordered_map<int, game::skillCfg*> rows;
  for (int id = 1; id <= kLookupRows; ++id) {
    // The map holds raw pointers into these objects. When the vector grows it moves the
    // unique_ptrs but not the rows, so the pointers stay valid.
    owned.push_back(std::make_unique<game::skillCfg>());
    owned.back()->id = id;
    rows[id] = owned.back().get();
  }
  std::vector<std::int32_t> ids = LookupOrder();
  for (auto _ : state)
    for (std::int32_t id : ids) {
      auto it = rows.find(id);
      benchmark::DoNotOptimize(it == rows.end() ? nullptr : it->second);
    }
}

WF_BENCH_RATIO(row_lookup, RowLookup, RowLookupBaseline, 1.5);

}  // namespace
