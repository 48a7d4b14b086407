// The config table store ("Data/allcfgs"): split into tables, then every row decoded both ways.
#include <exception>
#include <memory>

#include "data/js_db_mgr.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FreshGame game;
  game::TableMap tables;
  try {
    tables = game::JsDBMgr::Parse(std::make_shared<const game::Bytes>(data, data + size));
  } catch (const std::exception&) {
    return 0;
  }
  for (auto& [name, table] : tables)
    for (std::int32_t key : table->keys) {
      try {
        table->GetInfoNew(key);
        table->GetCsInfo(key);
      } catch (const std::exception&) {
        // a short or odd row is a clean error
      }
    }
  return 0;
}
